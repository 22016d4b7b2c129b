/*
 * Builds the guide window: it registers the guide's compiled-in resources, points a text browser
 * at the page for the interface language, and fills the window with that browser.
 */
#include "shell/help/guide_window.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Outside any namespace, as Qt's resource initialisers are declared.
static void initGuideResources() { Q_INIT_RESOURCE(zym_guide); }

namespace zym {

QString guidePage(InterfaceLanguage language)
{
    return QStringLiteral("qrc:/guide/%1/index.html").arg(QLatin1String(interfaceLanguageCode(language)));
}

GuideWindow::GuideWindow(InterfaceLanguage language) : browser_(new QTextBrowser)
{
    // Must run before setSource below, so that the qrc: page exists when the browser loads it.
    initGuideResources();
    setObjectName(QStringLiteral("guide"));
    setWindowTitle(QCoreApplication::translate("GuideWindow", "Zymotica — Premiers pas"));
    browser_->setOpenLinks(true);
    // Links are followed inside this browser, external ones included, and are never passed to a
    // desktop browser.
    browser_->setOpenExternalLinks(false);
    browser_->setSource(QUrl(guidePage(language)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(820, 700);
    // Closed as the about window is: its close key or Escape.
    for (const QKeySequence& key : {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)}) {
        // Parented to the window, so each shortcut lives and dies with it.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

}  // namespace zym
