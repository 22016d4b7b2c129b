#pragma once
// A study: every combination of the settings' values, each run a number of
// times, cut into shards of at most a number of runs, each shard with a seed
// of its own. The plan depends on the design and the seed alone, never on
// the machine, the jobs or how the shards are spread, so a shard replays
// exactly on its own and the study gives the same bytes wherever it runs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "experiments/run_settings.h"

namespace zym::study {

enum class SeedScheme {
    Global,          // shard k runs with seed (S + 104729 k) mod 2147483647
    PerCombination,  // from S, the combination and the shard's index within it
};

// An agent parameter the study varies, by its name in the settings'
// description ("contagious_length"), over these values.
struct AgentAxis {
    std::string name;
    std::vector<int> values;
};

struct Design {
    std::vector<std::string> agents{"grippe"};
    std::vector<AgentAxis> agentAxes;  // in the description's order
    // A population setting's values; by default the description's default.
    std::vector<int> densities{runSetting("density").defaultValue};
    std::vector<int> coverages{runSetting("coverage").defaultValue};  // in steps of 5 %
    std::vector<int> mobilities{runSetting("mobility").defaultValue};
    std::vector<int> introductions;  // individuals infected at day 0; empty:
                                     // not an axis (a particle, no column)
    int runs = 10;                  // of each combination
    int shardRuns = 10;             // at most, a shard
    uint32_t seed = 1;
    SeedScheme seeds = SeedScheme::Global;
    bool summary = false;           // one row per run instead of its days
};

// The runs of one combination a shard makes, and its seed.
struct Shard {
    int index = 0;   // in the plan's order
    std::string agent;       // as the rows and the seeds name it: the base
                             // agent, then each varied parameter ("grippe/contagious_length=30")
    std::string baseAgent;   // the agent whose parameters are varied
    std::vector<int> parameters;  // the varied parameters' values, as the design's axes
    int density = 0;
    int coverage = 0;
    int mobility = 0;
    int introduction = 0;
    int runs = 0;
    int within = 0;  // its index among its combination's shards
    uint32_t seed = 0;
};

// The shards in order: agents, then the varied parameters of the agent
// (the first axis outermost), densities, coverages, mobilities, then the
// runs of the combination in chunks of shardRuns.
std::vector<Shard> planShards(const Design& design);
// How many shards and how many runs the plan has, without making them.
long shardCount(const Design& design);
long runCount(const Design& design);

// The seed of a shard (its index k, its combination, its index i within it).
uint32_t shardSeed(const Design& design, long k, const std::string& agent, int density, int coverage, int mobility,
                   int i, int introduction = 0);

// A task: shards that follow each other, the unit one process of a job
// array makes, that a study keeps beside its output as it goes and reuses
// when started again. How the shards are cut into tasks changes no byte of
// the rows.
struct Task {
    long index = 0;
    long first = 0;  // its shards, [first, end)
    long end = 0;
    long runs = 0;
};

// Runs a task holds by default: about a minute of the heaviest runs (a
// population of 1000) on one core, whatever the machine.
inline constexpr long kTaskRuns = 15000;
// The tasks a study is cut into without --tasks: a task each kTaskRuns
// runs, and never more than its shards.
long defaultTaskCount(const Design& design);
// The shards cut into `count` tasks of about as many shards each, in order.
std::vector<Task> planTasks(const std::vector<Shard>& shards, long count);

// What names a study's rows: a hash of the lines that say where they come
// from (the program's version, the design, the agents' parameters), 16
// hexadecimal digits. Tasks kept beside an output are reused only by a
// study of the same key.
std::string designKey(const std::string& provenance);

// The column line of the study's rows: the shard's fields, the batch tool's
// own, then each varied parameter's.
std::string studyColumnLine(const Design& design);
// What a shard's rows end with: a comma and each varied parameter's value.
std::string shardSuffix(const Design& design, const Shard& shard);
// The first fields of a shard's rows, before the batch tool's own: the
// shard column (its index, or its index within its combination when the
// seeds are per combination), the agent, the settings and the seed.
std::string shardPrefix(const Design& design, const Shard& shard);

// The line --list starts with, and a shard's line of it.
std::string shardListHeader(const Design& design);
std::string shardListLine(const Design& design, const Shard& shard);

// What the seeds line of the provenance says of the scheme.
std::string seedSchemeLine(const Design& design);

// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace zym::study
