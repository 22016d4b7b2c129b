#pragma once
// What the batch tool accepts for a run's settings: its option parsing
// reads these, and so does every reader of its rows that checks them (the
// sweep report). A run setting's option and values are declared once in
// the settings' description; the tool's own numbers here.

#include <string_view>

#include "experiments/run_settings.h"
#include "model/built_in_agents.h"
#include "model/laboratory.h"

namespace zym::batch {

struct SettingRange {
    const char* option;
    long lo, hi;
    bool holds(long v) const { return v >= lo && v <= hi; }
};

// A run setting's option and values, as the settings' description declares them.
inline SettingRange settingRange(std::string_view name)
{
    const RunSetting& s = runSetting(name);
    return {s.option.data(), s.range.lo, s.range.hi};
}

// The tool's own numbers.
inline constexpr SettingRange kRunsRange{"--runs", 1, 1000};
inline constexpr SettingRange kSeedRange{"--seed", 0, 2147483647L};
// Within a document's experiments, which may be fewer.
inline constexpr SettingRange kExperimentRange{"--experiment", 1, ExperimentStore::kMaxExperiments};

// The built-in agents --agent names, in slot order (slot 1 first).
inline constexpr const auto& kBuiltInAgentNames = zym::kBuiltInAgentNames;

}  // namespace zym::batch
