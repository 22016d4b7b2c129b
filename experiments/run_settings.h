#pragma once
// What a run can be varied by, each declared once: the settings of a
// population (density, coverage, mobility, introduction) and the agent's
// parameters. For each, the name of its option and of its CSV column, the
// values it takes, its step and unit, and what a value means. The batch
// tool parses, checks and explains its options from these; `--describe`
// hands them, with the columns of every kind of CSV, to outside scripts.

#include <optional>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "model/basic_types.h"

namespace zym {

enum class RunSettingGroup {
    Population,  // a laboratory's settings for a new population
    Agent,       // an infectious agent's parameter
};

struct RunSetting {
    std::string_view name;      // its CSV column
    std::string_view option;    // the command line's option
    std::string_view listOption;  // a study's option of a list of its values
    std::string_view metavar;   // the value's letter in --help
    RunSettingGroup group;
    ValueRange range;           // in the stored unit
    int step;                   // the values are range.lo + k x step ...
    std::span<const int16_t> choices;  // ... or, when there are choices, these
    int defaultValue;           // a population setting's, without an option
    std::string_view unit;      // what one stored unit is
    std::string_view meaning;   // what a value means, for --help; may be empty
    std::string_view defaultMeaning;  // what the default means, for --help; may be empty
    int agentParameter = -1;    // an agent's: its HeaderParameter
};

// Every setting, population settings first, in their CSV columns' order.
std::span<const RunSetting> runSettings();
// The setting an option names ("--density"); none for another word.
const RunSetting* runSettingByOption(std::string_view option);
// The setting a study's option of a list names ("--densities"); none for another word.
const RunSetting* runSettingByListOption(std::string_view option);
// The setting of that name ("density"); none for another.
const RunSetting& runSetting(std::string_view name);

// Its lines of --help: the option and its letter, its values, what they
// mean and its default.
std::string runSettingHelp(const RunSetting& setting);

// Whether a value is one the setting takes: within its range, on a step
// or one of its choices.
bool takesValue(const RunSetting& setting, long value);

// The settings and the columns of the batch tool's CSVs, as JSON: an object
// with "settings" (the agent, with the built-in agents' names, then each
// setting with its name, option, a study's option of a list of its values,
// group, minimum, maximum, step or choices,
// default, unit and meaning) and "columns" (the column lists of day rows,
// band rows and summary rows, and the columns a study's rows start with).
void describeRunSettings(std::ostream& out);

}  // namespace zym
