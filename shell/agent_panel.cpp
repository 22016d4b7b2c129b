// The display options and the agent panel of the laboratory window.

#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/shell.h"

namespace zym {
namespace {

// Quarters as the panel writes them: 27 gives 6.75, 40 gives 10.
QString quarterText(int quarters)
{
    static const char* const fractions[] = {"", ".25", ".5", ".75"};
    // A negative count is written whole, because quarters % 4 would be negative and fall outside
    // the fractions table.
    if (quarters < 0) return QString::number(quarters);
    return QString::number(quarters / 4) + QLatin1String(fractions[quarters % 4]);
}

}  // namespace

void Shell::applyContagiousPeriodDisplay()
{
    // The menu check mark follows the state even when no laboratory window is open; the window's
    // controls are touched only when one is.
    menu(129).setItemChecked(7, state.showContagiousPeriod);
    LaboratoryWindow* window = laboratory_.data();
    if (!window) return;
    if (state.showContagiousPeriod) {
        showControl(window->control("labo", 317));
        showControl(window->control("labo", 324));
        // This control appears only while an agent is edited, but hiding covers all four whatever
        // the mode.
        if (state.editMode == EditMode::AgentEditing) showControl(window->control("labo", 312));
        showControl(window->control("labo", 326));
        // refreshAgentPanel moves the period bar only while the display is on, so the bar may be
        // stale from when it was hidden; the refresh places it again.
        refreshAgentPanel();
    } else {
        for (int n : {312, 317, 324, 326}) hideControl(window->control("labo", n));
    }
}

void Shell::applyInfectionProbabilityDisplay()
{
    menu(129).setItemChecked(8, state.showInfectionProbability);
    LaboratoryWindow* window = laboratory_.data();
    if (!window) return;
    if (state.showInfectionProbability) {
        showControl(window->control("labo", 314));
        showControl(window->control("labo", 315));
        showControl(window->control("labo", 323));
        if (state.editMode == EditMode::AgentEditing) showControl(window->control("labo", 313));
        showControl(window->control("labo", 325));
        // The two probability texts are set only while the display is on, so they are refreshed as
        // they reappear.
        refreshAgentPanel();
    } else {
        for (int n : {313, 314, 315, 323, 325}) hideControl(window->control("labo", n));
    }
}

void Shell::toggleMobilityDisplay()
{
    // Unlike the two apply functions, each call flips the state itself before showing or hiding
    // the one control.
    state.showMobility = !state.showMobility;
    menu(130).setItemChecked(3, state.showMobility);
    if (LaboratoryWindow* window = laboratory_.data()) {
        if (state.showMobility) showControl(window->control("labo", 106));
        else hideControl(window->control("labo", 106));
    }
}

void Shell::refreshAgentPanel()
{
    LaboratoryWindow* window = laboratory_.data();
    if (!window) return;
    const Laboratory& lab = window->laboratory();
    // An out-of-range current agent leaves the panel unchanged rather than read past the slots
    // through selectedAgent.
    if (lab.currentAgent < 1 || lab.currentAgent > Laboratory::kAgentSlots) return;
    const InfectiousAgent& a = lab.selectedAgent();

    setControlText(window->control("labo", 316), quarterText(a.transmissibility));
    QWidget* propagationBar = window->control("labo", 321);
    Rect bar = controlBounds(propagationBar);
    // The bar is as many pixels wide as the propagation: with 40, right becomes left + 40.
    bar.right = bar.left + a.propagation;
    setControlBounds(propagationBar, bar);
    // The marker sits on the bar's end, from 4 pixels left of it to 3 right, and from 3 above the
    // bar's top to 4 below.
    setControlBounds(window->control("labo", 318), Rect{bar.top - 3, bar.right - 4, bar.top + 4, bar.right + 3});
    if (state.showContagiousPeriod) {
        QWidget* period = window->control("labo", 317);
        Rect r = controlBounds(period);
        // The period starts contagiousStart pixels right of 395, as the printed report draws it:
        // start 10 and length 30 give 405 to 435.
        r.left = 395 + a.contagiousStart;
        r.right = r.left + a.contagiousLength;
        setControlBounds(period, r);
    }
    if (state.showInfectionProbability) {
        setControlText(window->control("labo", 314), QStringLiteral("1/%1").arg(a.infectionDenominator));
        setControlText(window->control("labo", 315), QStringLiteral("1/%1").arg(a.vaccinatedInfectionDenominator));
    }
}

}  // namespace zym
