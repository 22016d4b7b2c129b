/*
 * Binds the seven bar slots to menus found by object name in the loaded menu window, then hands
 * them out by number. takeMenus must run first. kMenuNumbers and menus_ share one order, so slot i
 * holds the menu numbered kMenuNumbers[i].
 */
#include "shell/menu_bar.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace zym {

namespace {
constexpr int kMenuNumbers[] = {ui::kApplicationMenu, ui::kFileMenu, ui::kLaboratoryMenu, ui::kPopulationMenu,
                                ui::kExperimentsMenu, ui::kViewMenu,        ui::kHelpMenu};
}  // namespace

void MenuBar::takeMenus(QMainWindow* menuWindow)
{
    for (size_t i = 0; i < menus_.size(); ++i) {
        // With no window, or no child named menu_N, the slot gets a null menu, and addTo then
        // skips it.
        QMenu* menu = menuWindow ? menuWindow->findChild<QMenu*>(QStringLiteral("menu_%1").arg(kMenuNumbers[i])) : nullptr;
        // Items whose words do not say it all carry a tooltip in the interface file.
        if (menu) menu->setToolTipsVisible(true);
        menus_[i] = BarMenu(menu);
    }
}

void MenuBar::addTo(QMenuBar* bar) const
{
    for (const BarMenu& m : menus_)
        if (m.menu()) bar->addMenu(m.menu());
}

MenuRef& MenuBar::menu(int number)
{
    for (size_t i = 0; i < menus_.size(); ++i)
        if (kMenuNumbers[i] == number) return menus_[i];
    // An unknown number falls back to the experiments menu's slot. The loop above finds that
    // number, so the recursion ends after one extra call.
    return menu(ui::kExperimentsMenu);
}

}  // namespace zym
