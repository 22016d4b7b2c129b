#pragma once
// The agent panel of the laboratory window: the current agent's parameters
// as texts and bars, and the two display options that show or hide the
// contagious period and the probability of infection. The display flags
// live in the shell's state and outlast each laboratory; the panel acts on
// the open laboratory window, if any.

#include <QString>

#include "model/infectious_agent.h"

namespace zym {

class Shell;

class AgentPanel {
public:
    explicit AgentPanel(Shell& shell) : shell_(shell) {}

    // Redraws the panel from the agent it shows: the shown experiment's in
    // the graph view, the current agent otherwise.
    void refresh();
    // Draws an agent's parameters, without selecting it.
    void show(const InfectiousAgent& agent);
    // Check marks and visibility after 'afpc' or 'afpi' changed their flag,
    // and for a new laboratory window.
    void applyContagiousPeriodDisplay();
    void applyInfectionProbabilityDisplay();

private:
    Shell& shell_;
};

}  // namespace zym
