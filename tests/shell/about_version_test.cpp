// The about window shows the build's version, the one both programs'
// --version print, whatever the interface file says, and the licence; the
// desktop knows the program by its desktop entry and icon.

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

#include "shell/platform/application_identity.h"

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
    const auto* licence = about->findChild<QLabel*>(QStringLiteral("aboutLicence"));
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().contains(QStringLiteral("GPL version 3 ou ultérieure"))) << licence->text().toStdString();
    about->close();
}

// Task bars find the entry (and its icon) by the name the program gives;
// the windows show the icon even where no theme has it installed.
TEST(ApplicationIdentity, NamesItsDesktopEntryAndShowsItsIcon)
{
    setApplicationIdentity();
    QFile entry(QStringLiteral(ZYM_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const QRegularExpressionMatch icon = QRegularExpression(QStringLiteral("(?m)^Icon=(.*)$")).match(text);
    ASSERT_TRUE(icon.hasMatch());
    EXPECT_EQ(QGuiApplication::desktopFileName(), icon.captured(1));
    const QPixmap shown = QApplication::windowIcon().pixmap(48, 48);
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(shown.toImage().pixelColor(24, 24).alpha(), 0);
}

}  // namespace
}  // namespace zym::test
