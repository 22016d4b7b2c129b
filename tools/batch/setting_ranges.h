#pragma once
// What the batch tool accepts for a run's settings: its option parsing
// reads these, and so does every reader of its rows that checks them (the
// sweep report). A setting's values are the laboratory's own, declared
// once beside its records; here they only get their option's name.

#include <string_view>

#include "model/built_in_agents.h"
#include "model/laboratory.h"

namespace zym::batch {

struct SettingRange {
    const char* option;
    long lo, hi;
    bool holds(long v) const { return v >= lo && v <= hi; }
};

inline constexpr SettingRange kDensityRange{"--density", zym::kDensityRange.lo, zym::kDensityRange.hi};
inline constexpr SettingRange kCoverageRange{"--coverage", zym::kCoverageRange.lo, zym::kCoverageRange.hi};  // steps of 5 %
inline constexpr SettingRange kMobilityRange{"--mobility", zym::kMobilityRange.lo, zym::kMobilityRange.hi};
inline constexpr SettingRange kIntroduceRange{"--introduce", zym::kIntroductionRange.lo,
                                               zym::kIntroductionRange.hi};
inline constexpr SettingRange kRunsRange{"--runs", 1, 1000};
inline constexpr SettingRange kSeedRange{"--seed", 0, 2147483647L};
// Within a document's experiments, which may be fewer.
inline constexpr SettingRange kExperimentRange{"--experiment", 1, ExperimentStore::kMaxExperiments};

// The built-in agents --agent names, in slot order (slot 1 first).
inline constexpr const auto& kBuiltInAgentNames = zym::kBuiltInAgentNames;

}  // namespace zym::batch
