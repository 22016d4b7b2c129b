#pragma once
// The command-line batch tool: many runs without a window, reproducible by
// seed. Parsing and running are separate so tests drive both.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/laboratory.h"

namespace zym::batch {

struct Options {
    std::string agent = "grippe";
    PopulationSettings settings{5, 0, 1};
    int runs = 1;
    std::optional<uint32_t> seed;  // none: taken from the clock
    std::string csvPath;           // empty: standard output
    bool average = false;          // merge each laboratory's runs, and write the average
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the argument and what is allowed; empty when fine
};

ParseResult parseArguments(const std::vector<std::string>& args);

std::string usage();

// The built-in agent's slot (1..4), or 0 for an unknown name.
int builtInAgentSlot(const std::string& name);

// Runs the batch as a user would in a new laboratory seeded with `seed`:
// select the agent, then for each run set the population, generate it and run
// the epidemic to its end. A full laboratory is replaced by a new one; the
// random sequence goes on. Writes the header lines and one row per day slot.
// With average, a full laboratory merges its runs into one averaged
// experiment instead and goes on; after the last run the runs are merged
// again and the average's rows follow ("# averaged W", run "avg").
void runBatch(const Options& options, uint32_t seed, std::ostream& out);

}  // namespace zym::batch
