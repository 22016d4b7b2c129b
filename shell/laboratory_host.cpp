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
    return shell_.laboratoryWindow() == &window_ && !window_.disposed();
}

void LaboratoryHost::populationSettingsEnded()
{
    if (isOpenLaboratory()) shell_.enabling().populationSettingsEnded();
}

void LaboratoryHost::experimentOpened(int number)
{
    PopUpMenu list(qobject_cast<QComboBox*>(window_.control(ui::kExperimentList)));
    list.insertItem(0, QStringLiteral("no.%1").arg(number));
}

void LaboratoryHost::clearDisplays()
{
    const ScreenGeometry& g = shell_.geometry();
    PortCanvas& canvas = window_.canvas();
    canvas.setForeColour(curveBackground);
    canvas.paintRect(g.curveRect);
    setControlText(window_.control(ui::kDayCounter), QStringLiteral("0"));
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
    shell_.enabling().populationPlaced();
    window_.flushPort();
}

void LaboratoryHost::runStarting()
{
    window_.fieldRenderer().resetCountThrottle();
    if (isOpenLaboratory()) shell_.enabling().runStarting();
}

void LaboratoryHost::runEnded()
{
    window_.flushPort();
    // After the window was closed during the run, the menus belong to no
    // laboratory (or to the next one): leave them as the close set them.
    if (isOpenLaboratory()) shell_.enabling().runEnded();
}

void LaboratoryHost::dayTurn()
{
    window_.flushPort();
    shell_.eventTurn().giveTurn();
    if (shell_.runTurnObserver) shell_.runTurnObserver(false);
}

void LaboratoryHost::pauseTurn()
{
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
    // The change and remove items of the agent menu (N + 4 and N + 5).
    PopUpMenu agents(qobject_cast<QComboBox*>(window_.control(ui::kAgentPopUp)));
    const int n = window_.laboratory().agentCount;
    agents.disableItem(n + 4);
    agents.disableItem(n + 5);
    setControlValue(window_.control(ui::kAgentPopUp), window_.laboratory().currentAgent);
    shell_.agentPanel().refresh();
}

void LaboratoryHost::resetFinished()
{
    if (shell_.state.showMobility) showControl(window_.control(ui::kMobilityPopUp));
}

void LaboratoryHost::setParticleCountText(const std::string& decimal)
{
    setControlText(window_.control(ui::kParticleCount), QString::fromStdString(decimal));
}

void LaboratoryHost::setDayNumberText(const std::string& decimal)
{
    setControlText(window_.control(ui::kDayCounter), QString::fromStdString(decimal));
}

void LaboratoryHost::setScaleText(std::string_view text)
{
    setControlText(window_.control(ui::kScaleText), unicodeFromMacRoman(text));
}

void LaboratoryHost::setScrollValue(int value) { setControlValue(window_.control(ui::kGraphScroll), value); }

void LaboratoryHost::setScrollEnabled(bool enabled) { setControlEnabled(window_.control(ui::kGraphScroll), enabled); }

}  // namespace zym
