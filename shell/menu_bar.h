#pragma once
// The seven menus of the menu bar (1, 128, 129, 130, 131, 133, 132). One set of menus
// serves the small menu window and every laboratory window's bar. Items are
// addressed by number or by name (shell/control_ids.h).

#include <array>
#include <cstdint>

#include "shell/control_ids.h"
#include "shell/platform/menus.h"

class QMainWindow;
class QMenuBar;

namespace zym {

class MenuBar {
public:
    // Takes the menus named menu_N from the loaded menu bar window; a
    // missing menu stays empty (every item operation does nothing).
    void takeMenus(QMainWindow* menuWindow);
    // Puts the menus into a window's own bar.
    void addTo(QMenuBar* bar) const;
    // Every menu, for wiring its actions.
    const std::array<BarMenu, 7>& all() const { return menus_; }

    MenuRef& menu(int number);  // 1, 128, 129, 130, 131, 133, 132; any other is 131
    void setEnabled(MenuItemId id, bool enabled) { menu(id.menu).setItemEnabled(id.item, enabled); }
    void setChecked(MenuItemId id, bool checked) { menu(id.menu).setItemChecked(id.item, checked); }
    bool isEnabled(MenuItemId id) { return menu(id.menu).isItemEnabled(id.item); }
    bool isChecked(MenuItemId id) { return menu(id.menu).isItemChecked(id.item); }

private:
    std::array<BarMenu, 7> menus_;  // 1, 128, 129, 130, 131, 133, 132
};

}  // namespace zym
