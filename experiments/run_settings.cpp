/*
 * Describes every numeric setting a batch run takes: its name, command-line options, group, valid
 * range and step or fixed choices, default and meaning. Lookups find a setting by option, list
 * option or name. takesValue checks a value against a setting, runSettingHelp writes its --help
 * entry, and describeRunSettings writes all settings, a built-in agent setting first, as JSON
 * together with the export's column lists.
 */
#include "experiments/run_settings.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <iterator>
#include <string>

#include "agents/agent_parameters.h"
#include "experiments/experiment_csv.h"
#include "model/built_in_agents.h"
#include "model/laboratory.h"

namespace zym {

namespace {

// The denominators of the probabilities of infection an agent can have.
constexpr std::array<int16_t, 6> kDenominators{kProbabilityChoices[1], kProbabilityChoices[2], kProbabilityChoices[3],
                                               kProbabilityChoices[4], kProbabilityChoices[5], kProbabilityChoices[6]};

// --help's lines: their width, and where the values start.
constexpr size_t kHelpWidth = 80;
// The column where a help entry's values start, and where its continuation lines are indented to.
constexpr size_t kHelpIndent = 17;

// Scales a range counted in steps to real values: steps {1, 5} with step 2 give {2, 10}.
constexpr ValueRange stepped(ValueRange steps, int step) { return {steps.lo * step, steps.hi * step}; }

// Settings with choices are validated and described by them instead of range and step. The two
// probability denominators take the choices kProbabilityChoices[1..6]. Transmissibility and the
// later agent settings use one string as both option and list option, so both lookups find them.
constexpr RunSetting kSettings[] = {
    {"density", "--density", "--densities", "D", RunSettingGroup::Population, kDensityRange, 1, {}, 5, "200 individuals",
     "200 x D individuals", ""},
    {"coverage", "--coverage", "--coverages", "C", RunSettingGroup::Population, kCoverageRange, 1, {}, 0, "5 % vaccinated",
     "5 x C percent vaccinated", ""},
    {"mobility", "--mobility", "--mobilities", "M", RunSettingGroup::Population, kMobilityRange, 1, {}, 1, "", "", ""},
    {"introduction", "--introduce", "--introductions", "K", RunSettingGroup::Population, kIntroductionRange, 1, {}, 0,
     "individuals infected at day 0",
     "infect K unvaccinated individuals at day 0 instead of releasing one particle",
     "the particle"},
    {"transmissibility", "--transmissibility", "--transmissibility", "T", RunSettingGroup::Agent, kTransmissibilityQuarters, 1, {}, 0,
     "1/4 particle", "particles emitted by an infected individual, in quarters", "", 0},
    {"propagation", "--propagation", "--propagation", "P", RunSettingGroup::Agent, stepped(kPropagationSteps, kPropagationStep),
     kPropagationStep, {}, 0, "pixel", "distance a particle travels", "", 1},
    {"contagious_start", "--contagious-start", "--contagious-start", "S", RunSettingGroup::Agent,
     stepped(kContagiousSteps, kContagiousStep), kContagiousStep, {}, 0, "day", "first contagious day after infection", "", 2},
    {"contagious_length", "--contagious-length", "--contagious-length", "L", RunSettingGroup::Agent, {0, kLatestContagiousEnd},
     kContagiousStep, {}, 0, "day", "days contagious", "", 3},
    {"infection_denominator", "--infection", "--infection", "X", RunSettingGroup::Agent, {2, 100}, 1, kDenominators, 0,
     "contact", "an unvaccinated individual is infected by 1 contact in X", "", 4},
    {"vaccinated_infection_denominator", "--vaccinated-infection", "--vaccinated-infection", "X", RunSettingGroup::Agent, {2, 100}, 1,
     kDenominators, 0, "contact", "a vaccinated individual is infected by 1 contact in X", "", 5},
};

// A JSON string of plain ASCII text.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash and a newline becomes \n; any other byte is
        // copied unchanged.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// A column line as a JSON list.
std::string columnList(std::string_view line)
{
    std::string out = "[";
    // Runs while from is at most the size, so an empty line gives [""] and a trailing comma gives
    // a final "". For "a,b", "a" is cut at 1, "b" at 3, and from = 4 ends the loop.
    for (size_t from = 0; from <= line.size();) {
        const size_t end = std::min(line.find(',', from), line.size());
        out += (from ? ", " : "") + quoted(line.substr(from, end - from));
        from = end + 1;
    }
    return out + "]";
}

}  // namespace

std::span<const RunSetting> runSettings() { return kSettings; }

const RunSetting* runSettingByOption(std::string_view option)
{
    // The first setting whose option matches is returned.
    for (const RunSetting& s : kSettings)
        if (s.option == option) return &s;
    return nullptr;
}

const RunSetting* runSettingByListOption(std::string_view option)
{
    for (const RunSetting& s : kSettings)
        if (s.listOption == option) return &s;
    return nullptr;
}

const RunSetting& runSetting(std::string_view name)
{
    for (const RunSetting& s : kSettings)
        if (s.name == name) return s;
    // An unknown name can only come from code, not from user input, so it throws instead of
    // returning null.
    throw std::logic_error("no run setting named " + std::string(name));
}

bool takesValue(const RunSetting& s, long value)
{
    // Fixed choices, when present, replace the range and step check.
    if (!s.choices.empty()) return std::ranges::find(s.choices, value) != s.choices.end();
    // The value must also sit on a step from the low end: with lo 2 and step 2, 6 passes and 7
    // fails.
    return value >= s.range.lo && value <= s.range.hi && (value - s.range.lo) % s.step == 0;
}

std::string runSettingHelp(const RunSetting& s)
{
    std::string line = "  " + std::string(s.option) + " " + std::string(s.metavar);
    // Pads to column 17, or adds a single space when the option and metavar already reach it: "
    // --density D" is 13 characters and is padded to 17.
    line.resize(std::max(line.size() + 1, kHelpIndent), ' ');
    line += std::to_string(s.range.lo) + " to " + std::to_string(s.range.hi);
    if (!s.meaning.empty()) line += ": " + std::string(s.meaning);
    line += " (default " + std::to_string(s.defaultValue);
    if (!s.defaultMeaning.empty()) line += ", " + std::string(s.defaultMeaning);
    line += ")";
    // Lines of at most 80 characters, cut between words, the rest under the values.
    std::string out;
    while (line.size() > kHelpWidth) {
        const size_t cut = line.rfind(' ', kHelpWidth);
        // A word that runs from the indent past column 80 has no space to cut at, so the line is
        // left long.
        if (cut == std::string::npos || cut <= kHelpIndent) break;
        out += line.substr(0, cut) + '\n';
        // Continuation lines start under the values column.
        line = std::string(kHelpIndent, ' ') + line.substr(cut + 1);
    }
    return out + line + '\n';
}

void describeRunSettings(std::ostream& out)
{
    out << "{\n  \"settings\": [\n";
    // The agent setting comes first; it is not in kSettings and is described by hand, with the
    // built-in agent names as choices and the first name as default.
    out << "    {\"name\": \"agent\", \"option\": \"--agent\", \"group\": \"population\", \"choices\": [";
    for (size_t k = 0; k < std::size(kBuiltInAgentNames); ++k) out << (k ? ", " : "") << quoted(kBuiltInAgentNames[k]);
    out << "], \"default\": " << quoted(kBuiltInAgentNames[0])
        << ", \"meaning\": \"a built-in agent, or a user agent of a document given by --agents-from\"}";
    for (const RunSetting& s : kSettings) {
        const bool population = s.group == RunSettingGroup::Population;
        out << ",\n    {\"name\": " << quoted(s.name) << ", \"option\": " << quoted(s.option)
            << ", \"list_option\": " << quoted(s.listOption)
            << ", \"group\": " << (population ? "\"population\"" : "\"agent\"") << ", \"minimum\": " << s.range.lo
            << ", \"maximum\": " << s.range.hi;
        if (s.choices.empty()) {
            out << ", \"step\": " << s.step;
        } else {
            out << ", \"choices\": [";
            for (size_t k = 0; k < s.choices.size(); ++k) out << (k ? ", " : "") << s.choices[k];
            out << "]";
        }
        // Only population settings write a default.
        if (population) out << ", \"default\": " << s.defaultValue;
        out << ", \"unit\": " << quoted(s.unit) << ", \"meaning\": " << quoted(s.meaning) << "}";
    }
    out << "\n  ],\n  \"columns\": {\n";
    // The column lists are read from the export code, so the description follows any change to the
    // exported columns.
    out << "    \"days\": " << columnList(dayRowColumnLine(RowBand::None)) << ",\n";
    out << "    \"band\": " << columnList(dayRowColumnLine(RowBand::Of)) << ",\n";
    out << "    \"summary\": " << columnList(kSummaryColumns) << ",\n";
    out << "    \"study\": " << columnList(kStudyColumns) << "\n  }\n}\n";
}

}  // namespace zym
