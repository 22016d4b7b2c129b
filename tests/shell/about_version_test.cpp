// The about window shows the build's version, the one both programs'
// --version print, whatever the interface file says.

#include <QLabel>

#include "shell_fixture.h"

namespace zym::test {
namespace {

TEST_F(ShellTest, AboutWindowShowsTheProjectVersion)
{
    start();
    shell->seedRandom(123456);
    command(cmd::kAbout);
    QWidget* about = shell->aboutWindow();
    ASSERT_NE(about, nullptr);
    const auto* version = about->findChild<QLabel*>(QStringLiteral("aboutVersion"));
    ASSERT_NE(version, nullptr);
    // The seed the laboratory's chance started from, to replay it.
    EXPECT_EQ(version->text(), QStringLiteral("version " ZYM_VERSION " · graine 123456"));
    about->close();
}

}  // namespace
}  // namespace zym::test
