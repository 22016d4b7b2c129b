// The operations that enable, disable and check commands as the laboratory
// moves between its states.

#include <QPushButton>

#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/shell.h"

namespace zym {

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

void Shell::suspendMenus()
{
    savedMenuState_[0] = saveMenuState(menu(128));
    savedMenuState_[1] = saveMenuState(menu(129));
    savedMenuState_[2] = saveMenuState(menu(130));
}

void Shell::resumeMenus()
{
    restoreMenuState(menu(128), savedMenuState_[0]);
    restoreMenuState(menu(129), savedMenuState_[1]);
    restoreMenuState(menu(130), savedMenuState_[2]);
}

namespace {

QWidget* labControl(LaboratoryWindow* window, int number)
{
    return window ? window->control("labo", number) : nullptr;
}

}  // namespace

void Shell::enableEpidemicCommands()
{
    enableControl(labControl(laboratory_, 303));
    enableControl(labControl(laboratory_, 304));
    menu(129).enableItem(1);
}

void Shell::disableEpidemicCommands()
{
    disableControl(labControl(laboratory_, 303));
    disableControl(labControl(laboratory_, 304));
    menu(129).disableItem(1);
}

void Shell::enablePopulationCommand()
{
    enableControl(labControl(laboratory_, 101));
    menu(130).enableItem(1);
}

void Shell::disablePopulationCommand()
{
    disableControl(labControl(laboratory_, 101));
    menu(130).disableItem(1);
}

void Shell::beginPopulationSettings()
{
    disablePopulationCommand();
    disableEpidemicCommands();
    disableControl(labControl(laboratory_, 204));
    disableControl(labControl(laboratory_, 301));
    for (int n : {102, 103, 104, 105, 106, 107}) enableControl(labControl(laboratory_, n));
    state.editMode = EditMode::PopulationEditing;
    if (auto* ok = qobject_cast<QPushButton*>(labControl(laboratory_, 107))) {
        ok->setDefault(true);
        ok->setFocus();
    }
}

void Shell::endPopulationSettings()
{
    for (int n : {102, 104, 103, 105, 106, 107}) disableControl(labControl(laboratory_, n));
    if (auto* ok = qobject_cast<QPushButton*>(labControl(laboratory_, 107))) ok->setDefault(false);
    state.editMode = EditMode::None;
}

void Shell::toggleHideParticles()
{
    if (!laboratory_) return;
    Laboratory& lab = laboratory_->laboratory();
    lab.hideParticles = !lab.hideParticles;
    menu(129).setItemChecked(3, lab.hideParticles);
}

}  // namespace zym
