#pragma once
// Aide › Premiers pas: the guide for a newcomer, in the interface's
// language, read inside the program from its resources (text and
// pictures), so that it needs no browser and no network.

#include <QWidget>

#include "shell/app/interface_language.h"

class QTextBrowser;

namespace zym {

// The guide's page in the resources for a language ("qrc:/guide/fr/index.html").
QString guidePage(InterfaceLanguage language);

class GuideWindow final : public QWidget {
public:
    explicit GuideWindow(InterfaceLanguage language);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace zym
