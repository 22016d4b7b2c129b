/*
 * Converts an agent's six parameter fields to the editor's control values and back, gives each
 * parameter the range the editor and built-in agents keep it in, and checks a set of six against
 * those ranges. editorSettingsOf and applyEditorSettings invert each other on values the editor
 * itself writes: slider steps times 10 or 15, and radio choices that index kProbabilityChoices
 * counted backwards. agentParameterFault takes its ranges from agentParameterRange and narrows the
 * contagious length by the start. The last few functions place the editor's period figure and
 * propagation line.
 */
#include "agents/agent_parameters.h"

#include <algorithm>

namespace zym {

namespace {

// a / b to the nearest integer, halves away from zero (b > 0).
int roundedQuotient(int a, int b)
{
    // Doubling both sides rounds without floating point: 22/15 gives (44+15)/30 = 1, 23/15 gives
    // 61/30 = 2, and -23/15 mirrors the positive case to -2.
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

}  // namespace

std::string quarterText(int quarters)
{
    // Negative values are shown whole, since quarters % 4 would be negative there and index
    // outside fractions.
    if (quarters < 0) return std::to_string(quarters);
    static const char* const fractions[] = {"", ".25", ".5", ".75"};
    // 27 quarters gives 27 / 4 = 6 and 27 % 4 = 3, so "6" + ".75".
    return std::to_string(quarters / 4) + fractions[quarters % 4];
}

EditorSettings editorSettingsOf(const InfectiousAgent& a)
{
    EditorSettings s;
    s.propagationSteps = a.propagation / kPropagationStep;
    s.transmissibility = a.transmissibility;
    // Choices count down the table: denominator 8 (index 3) is choice 1, 5 is 2, 2 is 3. Any other
    // denominator leaves 0, and the loop stops at the first match.
    for (int k = 1; k <= 3 && s.infectionChoice == 0; ++k)
        if (kProbabilityChoices[size_t(k)] == a.infectionDenominator) s.infectionChoice = 4 - k;
    // Only indices 4 to 6 are scanned: 10 is choice 3, 25 is 2, 100 is 1. A vaccinated denominator
    // of 2, 5 or 8 opens as 0 and is kept.
    for (int k = 4; k <= 6 && s.vaccinatedChoice == 0; ++k)
        if (kProbabilityChoices[size_t(k)] == a.vaccinatedInfectionDenominator) s.vaccinatedChoice = 7 - k;
    // A start of 20 days gives (40+15)/30 = step 1.
    s.contagiousStartStep = roundedQuotient(a.contagiousStart, kContagiousStep);
    // The end step is the step holding the last day: start 15 and length 30 end at day 45, step 3,
    // so the last step is 2.
    s.contagiousEndStep = roundedQuotient(a.contagiousStart + a.contagiousLength, kContagiousStep) - 1;
    return s;
}

void applyEditorSettings(InfectiousAgent& a, const EditorSettings& s)
{
    a.propagation = int16_t(s.propagationSteps * kPropagationStep);
    a.transmissibility = int16_t(s.transmissibility);
    // Choice 0 or any value past the count leaves the stored denominator unchanged.
    if (s.infectionChoice >= 1 && s.infectionChoice <= kInfectionChoiceCount)
        a.infectionDenominator = kProbabilityChoices[size_t(4 - s.infectionChoice)];
    if (s.vaccinatedChoice >= 1 && s.vaccinatedChoice <= kVaccinatedInfectionChoiceCount)
        a.vaccinatedInfectionDenominator = kProbabilityChoices[size_t(7 - s.vaccinatedChoice)];
    a.contagiousStart = int16_t(s.contagiousStartStep * kContagiousStep);
    // The length runs from the first step to one step past the last: steps 1 and 2 give start 15
    // and length 30 - 15 + 15 = 30, which editorSettingsOf reads back as end step 2.
    a.contagiousLength = int16_t(s.contagiousEndStep * kContagiousStep - a.contagiousStart + kContagiousStep);
}

ValueRange agentParameterRange(HeaderParameter parameter)
{
    switch (parameter) {
    case HeaderParameter::Transmissibility: return kTransmissibilityQuarters;
    case HeaderParameter::Propagation:
        // Slider ranges times their steps: propagation 0 to 150, contagious start 0 to 195.
        return {kPropagationSteps.lo * kPropagationStep, kPropagationSteps.hi * kPropagationStep};
    case HeaderParameter::ContagiousStart:
        return {kContagiousSteps.lo * kContagiousStep, kContagiousSteps.hi * kContagiousStep};
    case HeaderParameter::ContagiousLength: return {0, kLatestContagiousEnd};
    case HeaderParameter::InfectionDenominator:
    case HeaderParameter::VaccinatedInfectionDenominator: {
        // Index 0 of the table is skipped, so both denominators range from 2 to 100.
        const auto [lowest, highest] = std::minmax_element(kProbabilityChoices.begin() + 1, kProbabilityChoices.end());
        return {*lowest, *highest};
    }
    }
    return {0, 0};
}

std::optional<ParameterFault> agentParameterFault(const std::array<int16_t, 6>& parameters)
{
    for (int k = 0; k < 6; ++k) {
        const auto parameter = HeaderParameter(k);
        ValueRange allowed = agentParameterRange(parameter);
        // The period ends by the last day the editor reaches.
        if (parameter == HeaderParameter::ContagiousLength)
            allowed.hi = kLatestContagiousEnd - parameters[size_t(HeaderParameter::ContagiousStart)];
        const int value = parameters[size_t(k)];
        if (!allowed.holds(value)) return ParameterFault{parameter, value, allowed};
    }
    return std::nullopt;
}

int16_t& agentParameter(InfectiousAgent& a, HeaderParameter parameter)
{
    switch (parameter) {
    case HeaderParameter::Transmissibility: return a.transmissibility;
    case HeaderParameter::Propagation: return a.propagation;
    case HeaderParameter::ContagiousStart: return a.contagiousStart;
    case HeaderParameter::ContagiousLength: return a.contagiousLength;
    case HeaderParameter::InfectionDenominator: return a.infectionDenominator;
    // Breaking here lets the final return serve this case and any value outside the enumeration.
    case HeaderParameter::VaccinatedInfectionDenominator: break;
    }
    return a.vaccinatedInfectionDenominator;
}

std::array<int16_t, 6> agentParameters(const InfectiousAgent& a)
{
    // agentParameter takes a non-const agent, so the values are read through a copy.
    InfectiousAgent copy = a;
    std::array<int16_t, 6> values{};
    for (int k = 0; k < 6; ++k) values[size_t(k)] = agentParameter(copy, HeaderParameter(k));
    return values;
}

// Centres a label of width w: x1 155, x2 200, w 30 gives (355 - 30) / 2 = 162.
int PeriodFigure::labelLeft(int w) const { return std::max((x1 + x2 - w) / 2, 143); }

// Each step is 15 pixels from x = 140: s = e = 0 gives x1 140 and x2 155.
PeriodFigure contagiousPeriodFigure(int s, int e) { return PeriodFigure{15 * s + 140, 15 * e + 155}; }

// The line grows 10 pixels a slider step from the corner: v = 3 reaches corner.h + 30.
Rect propagationLine(Point corner, int v) { return Rect{corner.v, corner.h, corner.v + 1, corner.h + 10 * v}; }

Rect propagationMarker(Point corner, int v)
{
    // The marker sits at the line's end, 7 pixels across and 3 short of it: v = 3 spans corner.h +
    // 20 to corner.h + 27.
    return Rect{corner.v, corner.h + 10 * v - 10, corner.v + 7, corner.h + 10 * v - 3};
}

}  // namespace zym
