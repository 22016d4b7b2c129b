// The main loop, quitting and closing the laboratory.

#include <QApplication>
#include <QMainWindow>

#include "shell/laboratory_window.h"
#include "shell/shell.h"

namespace zym {

int Shell::mainLoop()
{
    for (;;) {
        QApplication::exec();
        // A quit with the laboratory still open closes it first; a refused
        // close keeps the application going.
        if (state.laboratoryOpen) closeLaboratory();
        if (!state.laboratoryOpen) break;
        quitAccepted_ = false;
    }
    return 0;
}

void Shell::requestQuit()
{
    if (state.laboratoryOpen && closeLaboratory() != kEventHandled) return;
    quitAccepted_ = true;
    QCoreApplication::exit(0);
}

int Shell::closeLaboratory() { return documents_.closeLaboratory(); }

void Shell::disposeLaboratory()
{
    LaboratoryWindow* window = laboratory_.data();
    if (!window) {
        state.laboratoryOpen = false;
        return;
    }
    Laboratory& lab = window->laboratory();
    // A run in progress ends after its current day, also when it is paused.
    lab.runControl.requestStop();

    agentEditor_.laboratoryClosing();
    // Population settings and a comment being edited go with their window:
    // the next laboratory starts with nothing to confirm.
    if (lecture_) lecture_->hide();
    state.editMode = EditMode::None;
    laboratory_ = nullptr;
    state.laboratoryOpen = false;
    rememberLaboratoryPlace(window);
    window->dispose();
    enabling_.apply();
    showMenuWindow(true);
}

void Shell::newLaboratory()
{
    if (state.laboratoryOpen) return;
    documents_.forgetDocument();
    openLaboratoryWindow(untitledTitle(), true);
    if (laboratory_) laboratory_->paintEmptyPort();
    agentPanel_.refresh();
}

}  // namespace zym
