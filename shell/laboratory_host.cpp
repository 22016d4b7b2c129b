/*
 * Answers the model's calls during population generation, resets and runs by acting on one
 * laboratory window and the shell. Counters and texts go into the window's controls, and drawing
 * goes to its field renderer and curve graph. Each turn flushes the port, reapplies the enabling
 * and yields to the platform through the shell's event turn. At the maximum run speed the counters
 * are written only when a frame is due, so the texts keep pace with the drawing.
 */
#include "shell/laboratory_host.h"

#include <QString>

#include "shell/control_ids.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/mac_roman.h"
#include "shell/shell.h"

namespace zym {

bool LaboratoryHost::isOpenLaboratory() const
{
    // Both tests are needed: the shell may already hold another laboratory window, and a disposed
    // window stays alive while its long operation unwinds.
    return shell_.laboratoryWindow() == &window_ && !window_.disposed();
}

void LaboratoryHost::populationSettingsEnded()
{
    // A window closed mid-generation leaves the shell's edit mode and enabling to whichever
    // laboratory replaced it.
    if (!isOpenLaboratory()) return;
    shell_.state.editMode = EditMode::None;
    shell_.enabling().apply();
}

void LaboratoryHost::experimentOpened(int number)
{
    PopUpMenu list(qobject_cast<QComboBox*>(window_.control(ui::kExperimentList)));
    // Each new entry goes to the top of the list, so the newest experiment is item 0; number 7
    // shows as "no.7".
    list.insertItem(0, QStringLiteral("no.%1").arg(number));
}

void LaboratoryHost::clearDisplays()
{
    const ScreenGeometry& g = shell_.geometry();
    PortCanvas& canvas = window_.canvas();
    // Both areas are wiped to their background colours and both counters set to 0 before anything
    // of the new population is drawn.
    canvas.setForeColour(curveBackground);
    canvas.paintRect(g.curveRect);
    setControlText(window_.control(ui::kDayCounter), QStringLiteral("0"));
    setControlText(window_.control(ui::kParticleCount), QStringLiteral("0"));
    window_.applyLiveNumbers();
    canvas.setForeColour(fieldBackground);
    canvas.paintRect(g.fieldRect);
}

void LaboratoryHost::populationTurn()
{
    window_.flushPort();
    shell_.eventTurn().giveQuietTurn();
}

void LaboratoryHost::populationPlaced()
{
    if (!isOpenLaboratory()) return;
    shell_.enabling().apply();
    window_.flushPort();
}

void LaboratoryHost::runStarting() { window_.fieldRenderer().resetCountThrottle(); }

void LaboratoryHost::runEnded()
{
    // At the maximum speed the last days may not have reached a frame, so the counters are set
    // once, exactly, from the store.
    if (shell_.state.runSpeed == RunSpeed::Maximum) showExactCounters();
    window_.applyLiveNumbers();
    window_.flushPort();
    shell_.enabling().apply();
}

void LaboratoryHost::dayTurn()
{
    const bool maximum = shell_.state.runSpeed == RunSpeed::Maximum;
    // At the maximum speed every day is computed and drawn into the port,
    // and the window shows the newest of them once a tick, with no wait.
    if (maximum && !shell_.eventTurn().frameDue()) return;
    if (maximum) showExactCounters();
    window_.applyLiveNumbers();
    window_.flushPort();
    shell_.enabling().apply();
    if (maximum) {
        shell_.eventTurn().giveTurnWithoutWait();
        shell_.eventTurn().frameShown();
    } else {
        shell_.eventTurn().giveTurn();
    }
    // The observer gets false here and true from pauseTurn, telling it whether the turn came from
    // a paused run.
    if (shell_.runTurnObserver) shell_.runTurnObserver(false);
}

void LaboratoryHost::showExactCounters()
{
    const ExperimentStore& store = window_.laboratory().store;
    // A liveSlot outside the store's slots means no live day. The day shown is the slot's distance
    // from the experiment's first slot: slot 130 with currentStart 100 shows day 30.
    if (store.liveSlot < 0 || store.liveSlot > ExperimentStore::kLastSlot) return;
    setControlText(window_.control(ui::kParticleCount), QString::number(store.particles[size_t(store.liveSlot)]));
    setControlText(window_.control(ui::kDayCounter), QString::number(store.liveSlot - store.currentStart));
}

void LaboratoryHost::pauseTurn()
{
    shell_.enabling().apply();
    shell_.eventTurn().giveTurn();
    if (shell_.runTurnObserver) shell_.runTurnObserver(true);
}

void LaboratoryHost::paintIndividual(int i) { window_.fieldRenderer().paintIndividual(i); }
void LaboratoryHost::eraseIndividual(int i) { window_.fieldRenderer().eraseIndividual(i); }
void LaboratoryHost::eraseParticle(int j) { window_.fieldRenderer().eraseParticle(j); }
void LaboratoryHost::drawParticle(int j) { window_.fieldRenderer().drawParticle(j); }
void LaboratoryHost::showParticleCount() { window_.fieldRenderer().showParticleCount(); }
void LaboratoryHost::showDayNumber(int n) { window_.fieldRenderer().showDayNumber(n); }
void LaboratoryHost::dayRecorded(int day) { window_.curveGraph().drawLiveCurve(day); }

void LaboratoryHost::builtInAgentsInstalled()
{
    setControlValue(window_.control(ui::kAgentPopUp), window_.laboratory().currentAgent);
    shell_.agentPanel().refresh();
}

void LaboratoryHost::resetFinished()
{
    window_.applyMobilityDisplay();
}

void LaboratoryHost::setParticleCountText(const std::string& decimal)
{
    // At the maximum speed only a frame shows the counters: they are
    // written then, exact, and not between.
    if (shell_.state.runSpeed == RunSpeed::Maximum && window_.laboratory().runActive) return;
    setControlText(window_.control(ui::kParticleCount), QString::fromStdString(decimal));
}

void LaboratoryHost::setDayNumberText(const std::string& decimal)
{
    if (shell_.state.runSpeed == RunSpeed::Maximum && window_.laboratory().runActive) return;
    setControlText(window_.control(ui::kDayCounter), QString::fromStdString(decimal));
}

void LaboratoryHost::setScaleText(std::string_view text)
{
    // The model hands the scale text over as Mac Roman bytes, converted here before it reaches the
    // control.
    setControlText(window_.control(ui::kScaleText), unicodeFromMacRoman(text));
}

void LaboratoryHost::setScrollValue(int value) { setControlValue(window_.control(ui::kGraphScroll), value); }

void LaboratoryHost::setScrollEnabled(bool enabled) { setControlEnabled(window_.control(ui::kGraphScroll), enabled); }

}  // namespace zym
