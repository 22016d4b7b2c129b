#pragma once
// An agent's parameters as the agent panel shows them and as the agent
// editor sets them: transmissibility in quarters, propagation in steps of
// 10 pixels, the two probabilities of infection as radio choices, the
// contagious period in steps of 15 days.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/basic_types.h"
#include "model/experiment_header.h"
#include "model/infectious_agent.h"

namespace zym {

// Quarters as decimal text: 27 gives "6.75", 40 gives "10", 2 gives "0.5".
std::string quarterText(int quarters);

// The denominators x of the probabilities 1/x the editor offers, indexed 1 to 6.
inline constexpr std::array<int16_t, 7> kProbabilityChoices{0, 2, 5, 8, 10, 25, 100};
// Choices of the unvaccinated group (1/8, 1/5, 1/2) and the vaccinated one
// (1/100, 1/25, 1/10, 1/8, 1/5, 1/2).
inline constexpr int kInfectionChoiceCount = 3;
inline constexpr int kVaccinatedInfectionChoiceCount = 6;

// The editor's sliders, which the window sets from these: propagation in
// 0..15 steps of 10 pixels, transmissibility 0..40 quarters, the contagious
// period's first and last day in 0..13 steps of 15 days.
inline constexpr int kPropagationStep = 10;
inline constexpr ValueRange kPropagationSteps{0, 15};
inline constexpr ValueRange kTransmissibilityQuarters{0, 40};
inline constexpr int kContagiousStep = 15;
inline constexpr ValueRange kContagiousSteps{0, 13};

// The values an agent's parameter can hold: what the editor and the
// built-in agents give it (the denominators: the editor's choices, from 1/2
// to 1/100). The contagious period also ends by the last day the editor
// reaches: contagiousStart + contagiousLength <= kLatestContagiousEnd.
ValueRange agentParameterRange(HeaderParameter parameter);
inline constexpr int kLatestContagiousEnd = (kContagiousSteps.hi + 1) * kContagiousStep;

// An agent parameter outside its range: which, its value and the range it
// had to lie in (for the contagious length, the one its start leaves).
struct ParameterFault {
    HeaderParameter parameter;
    int value;
    ValueRange allowed;
};
// The first parameter of these six (in HeaderParameter order) that no agent
// of the program can have; none when all can.
std::optional<ParameterFault> agentParameterFault(const std::array<int16_t, 6>& parameters);
std::array<int16_t, 6> agentParameters(const InfectiousAgent& agent);
// One of an agent's six parameters, to set.
int16_t& agentParameter(InfectiousAgent& agent, HeaderParameter parameter);

// The editor's control values for one agent. A radio choice of 0 is no
// choice: the field keeps its stored value.
struct EditorSettings {
    int propagationSteps = 0;    // propagation div 10
    int transmissibility = 0;    // in quarters
    int infectionChoice = 0;     // 1..3, or 0
    int vaccinatedChoice = 0;    // 1..6, or 0
    int contagiousStartStep = 0; // first day div 15, rounded
    int contagiousEndStep = 0;   // last day div 15, rounded
    friend bool operator==(const EditorSettings&, const EditorSettings&) = default;
};

// What the editor shows when it opens on an agent. The unvaccinated choice
// only knows 8, 5 and 2; the vaccinated one only 100, 25 and 10 when it
// opens, so that other values survive an editing that leaves it alone.
EditorSettings editorSettingsOf(const InfectiousAgent& agent);

// Stores the editor's values into the agent's parameter fields (the name
// aside), in steps: propagation x 10, periods x 15.
void applyEditorSettings(InfectiousAgent& agent, const EditorSettings& settings);

// The contagious-period figure of the editor for slider values s and e: the
// first day's edge at x1, the last day's at x2, one pixel a day.
struct PeriodFigure {
    int x1 = 0;
    int x2 = 0;
    // Left edge of a label of width w centred over the span, never left of 143.
    int labelLeft(int w) const;
};
PeriodFigure contagiousPeriodFigure(int s, int e);

// The editor's propagation line and marker for slider value v, from the
// top-left corners they had in the interface file.
Rect propagationLine(Point corner, int v);
Rect propagationMarker(Point corner, int v);

}  // namespace zym
