#pragma once
// What the batch tool accepts for a run's settings, declared once: its
// option parsing reads these, and so does every reader of its rows that
// checks them (the sweep report).

#include <string_view>

namespace zym::batch {

struct SettingRange {
    const char* option;
    long lo, hi;
    bool holds(long v) const { return v >= lo && v <= hi; }
};

inline constexpr SettingRange kDensityRange{"--density", 0, 5};
inline constexpr SettingRange kCoverageRange{"--coverage", 0, 20};  // steps of 5 %
inline constexpr SettingRange kMobilityRange{"--mobility", 1, 3};
inline constexpr SettingRange kIntroduceRange{"--introduce", 0, 1000};
inline constexpr SettingRange kRunsRange{"--runs", 1, 1000};
inline constexpr SettingRange kSeedRange{"--seed", 0, 2147483647L};

// The built-in agents --agent names, in slot order (slot 1 first).
inline constexpr const char* kBuiltInAgentNames[] = {"grippe", "variole", "rage", "SIDA"};

}  // namespace zym::batch
