// Aide › Premiers pas: the guide opens inside the program in the
// interface's language, with every picture and every link it names.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>

#include <set>

#include "shell/command_codes.h"
#include "shell/help/guide_window.h"
#include "shell/platform/interface_translation.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

// The pictures a page shows and the places it links to, by kind.
struct PageParts {
    // Sets, so a name repeated on a page counts once and two pages compare regardless of order.
    std::set<QString> pictures, anchors, links;
};

// Scans the raw HTML with regular expressions, keeping capture group 1 of every match; only
// attributes written exactly as in the patterns, with double quotes and directly after the tag
// name, are found.
PageParts partsOf(const QString& html)
{
    PageParts parts;
    const auto all = [&](const char* pattern, std::set<QString>& into) {
        QRegularExpressionMatchIterator it = QRegularExpression(QLatin1String(pattern)).globalMatch(html);
        while (it.hasNext()) into.insert(it.next().captured(1));
    };
    all(R"re(<img src="([^"]+)")re", parts.pictures);
    all(R"re(<a name="([^"]+)")re", parts.anchors);
    // Only in-page links starting with '#' are collected, so links to other pages are not checked
    // against anchors.
    all(R"re(<a href="#([^"]+)")re", parts.links);
    return parts;
}

TEST_F(ShellTest, TheGuideOpensOnceInTheInterfacesLanguageWithAllItsPictures)
{
    // The destructor also runs when an ASSERT returns early, so later tests start without the
    // translation.
    struct FrenchAtTheEnd {
        ~FrenchAtTheEnd() { removeInterfaceTranslation(); }
    } french;
    std::vector<PageParts> pages;
    // French first, then English, so pages[0] is French and pages[1] is English.
    for (InterfaceLanguage language : {InterfaceLanguage::French, InterfaceLanguage::English}) {
        SCOPED_TRACE(interfaceLanguageCode(language));
        ASSERT_TRUE(installInterfaceLanguage(language, QStringLiteral(ZYM_TRANSLATIONS_FOLDER)));
        // The shell is rebuilt after each install so its menus and windows are created in the
        // newly installed language.
        shell.reset();
        start();
        // Aide › Premiers pas, on F1.
        QAction* item = shell->menus().all().back().menu()->actions().value(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
        // The guide is requested twice, by the F1 item and by the command, so finding one window
        // named "guide" shows the second request reused the first window.
        item->trigger();
        command(cmd::kGuide);
        QPointer<GuideWindow> guide = shell->guideWindow();
        ASSERT_FALSE(guide.isNull());
        EXPECT_TRUE(guide->isVisible());
        int guides = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) guides += w->objectName() == QLatin1String("guide");
        EXPECT_EQ(guides, 1) << "asked again, the same window comes forward";

        QTextBrowser* browser = guide->browser();
        EXPECT_EQ(browser->source(), QUrl(guidePage(language)));
        const QString text = browser->toPlainText();
        EXPECT_TRUE(text.contains(language == InterfaceLanguage::French ? QStringLiteral("Premiers pas avec Zymotica")
                                                                        : QStringLiteral("Getting started with Zymotica")));
        // The agent's numbers are said in words.
        EXPECT_TRUE(text.contains(language == InterfaceLanguage::French ? QStringLiteral("une chance sur cinq")
                                                                        : QStringLiteral("one chance in five")));

        // Parses the page from resources by language code, not the browser's contents.
        QFile page(QStringLiteral(":/guide/%1/index.html").arg(QLatin1String(interfaceLanguageCode(language))));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const PageParts parts = partsOf(QString::fromUtf8(page.readAll()));
        EXPECT_GE(parts.pictures.size(), 4u);
        for (const QString& picture : parts.pictures) {
            // Asks the browser's document for the image at that URL; a null QImage means the
            // picture did not load.
            const QVariant image = browser->document()->resource(QTextDocument::ImageResource, QUrl(picture));
            EXPECT_FALSE(image.value<QImage>().isNull()) << picture.toStdString();
        }
        for (const QString& link : parts.links) EXPECT_TRUE(parts.anchors.count(link)) << link.toStdString();
        pages.push_back(parts);

        guide->close();
        // Flushes pending deferred deletions so the QPointer reports whether closing destroyed the
        // window before the next language starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guide.isNull());
    }
    // The two languages tell the same guide: the same pictures, as many sections.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].pictures, pages[1].pictures);
    // Anchor names may differ between languages, so only their counts are compared.
    EXPECT_EQ(pages[0].anchors.size(), pages[1].anchors.size());
}

}  // namespace
}  // namespace zym::test
