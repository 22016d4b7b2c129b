#include "shell/menu_bar.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace zym {

namespace {
constexpr int kMenuNumbers[] = {ui::kApplicationMenu, ui::kFileMenu, ui::kLaboratoryMenu, ui::kPopulationMenu,
                                ui::kExperimentsMenu};
}  // namespace

void MenuBar::takeMenus(QMainWindow* menuWindow)
{
    for (size_t i = 0; i < menus_.size(); ++i)
        menus_[i] = BarMenu(menuWindow ? menuWindow->findChild<QMenu*>(QStringLiteral("menu_%1").arg(kMenuNumbers[i]))
                                       : nullptr);
}

void MenuBar::addTo(QMenuBar* bar) const
{
    for (const BarMenu& m : menus_)
        if (m.menu()) bar->addMenu(m.menu());
}

MenuRef& MenuBar::menu(int number)
{
    for (size_t i = 0; i + 1 < menus_.size(); ++i)
        if (kMenuNumbers[i] == number) return menus_[i];
    return menus_.back();
}

void MenuBar::suspend()
{
    for (size_t k = 0; k < suspended_.size(); ++k) suspended_[k] = saveMenuState(menus_[k + 1]);
}

void MenuBar::resume()
{
    for (size_t k = 0; k < suspended_.size(); ++k) restoreMenuState(menus_[k + 1], suspended_[k]);
}

uint32_t saveMenuState(MenuRef& menu)
{
    uint32_t mask = 0;
    const int count = menu.itemCount();
    for (int i = 1; i <= count; ++i) mask = (mask << 1) | (menu.isItemEnabled(i) ? 1u : 0u);
    menu.disableAllItems();
    return mask;
}

void restoreMenuState(MenuRef& menu, uint32_t mask)
{
    for (int i = menu.itemCount(); i >= 1; --i) {
        if (mask & 1u) menu.enableItem(i);
        mask >>= 1;
    }
}

}  // namespace zym
