#pragma once
// The command-line batch tool: many runs without a window, reproducible by
// seed. Parsing and running are separate so tests drive both.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "documents/laboratory_document.h"
#include "model/laboratory.h"

namespace zym::batch {

// What is written for each run or experiment.
enum class Rows {
    Days,     // one row per day: run,day and the three counts
    Band,     // the day rows with each count's low and high after the counts
    Summary,  // one row: days, population, infected, attack rate, peak
};

struct Options {
    std::string agent = "grippe";
    PopulationSettings settings{5, 0, 1};
    int runs = 1;
    std::optional<uint32_t> seed;  // none: taken from the clock
    std::string csvPath;           // empty: standard output
    bool average = false;          // merge each laboratory's runs, and write the average
    std::string savePath;          // the final laboratory as a document; empty: not saved
    std::string exportPath;        // a document whose experiments are written instead of running
    std::string agentsFromPath;    // a document whose agent catalogue --agent names
    std::string replayPath;        // a document one of whose experiments is run again
    int experiment = 0;            // --experiment: the one --replay runs again (1 = oldest)
    Rows rows = Rows::Days;        // --band, --summary
    bool help = false;
    bool version = false;
    bool describe = false;  // the settings and columns as JSON
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the argument and what is allowed; empty when fine
};

ParseResult parseArguments(const std::vector<std::string>& args);

// A whole decimal number within [lo, hi], nothing else.
std::optional<long> wholeNumber(const std::string& text, long lo, long hi);

std::string usage();

// The built-in agent's slot (1..4), or 0 for an unknown name.
int builtInAgentSlot(const std::string& name);

// The slot of the agent named `name` (UTF-8, as typed) in a catalogue,
// the divider excepted; 0 when none has that name.
int agentSlotByName(const LaboratoryDocument& catalogue, const std::string& name);

// The agents the option names allow, for an error message.
std::string agentNames(const LaboratoryDocument& catalogue);

// Runs the batch as a user would in a new laboratory seeded with `seed`:
// select the agent, then for each run set the population, generate it and run
// the epidemic to its end. A full laboratory is replaced by a new one; the
// random sequence goes on. Writes the header lines and one row per day slot.
// With average, a full laboratory merges its runs into one averaged
// experiment instead and goes on; after the last run the runs are merged
// again and the average's rows follow ("# averaged W", run "avg").
// With a catalogue, every laboratory starts with its agents and --agent
// names one of them. Rows Band adds each count's low and high to the day
// rows (a run's own values, the average's band); Summary writes one row per
// run, and for the average, over the very days its day rows would hold.
// Returns the laboratory as the runs leave it.
std::unique_ptr<Laboratory> runBatch(const Options& options, uint32_t seed, std::ostream& out,
                                     const LaboratoryDocument* catalogue = nullptr);

// Every experiment of a document: the column line, then for each
// experiment a '#' line (position, label, agent and parameters, settings,
// averaged count) and one row per day it owns (0 to dayCount - 1), with
// run set to its position. Rows Band and Summary as for runBatch: an
// averaged experiment stored without its band has empty band fields, and a
// summary covers the days 0 to dayCount - 1 the day rows hold.
void exportDocument(const LaboratoryDocument& document, std::ostream& out, Rows rows = Rows::Days);

// Experiment k (1 = oldest) of a document run again from the random states
// it kept, in a laboratory of the document's agents: the column line, the
// experiment's '#' line as exportDocument writes it, and the replayed run's
// rows as exportDocument writes the stored ones. Nothing is written when it
// cannot be run again; the error (one line naming the options and why) is
// empty on success.
std::string replayDocumentExperiment(const LaboratoryDocument& document, const std::string& path, int k,
                                     std::ostream& out, Rows rows = Rows::Days);

// Reads and checks a document file (a regular file, read no further than the
// longest document); the error (one line naming the option, the file and the
// reason) is empty on success.
std::string readDocumentFile(const std::string& option, const std::string& path, LaboratoryDocument& into);

// Writes a laboratory as a document, whole or not at all (a device or FIFO
// directly, a link's target in its folder). The error is empty on success.
std::string saveDocumentFile(const std::string& path, const Laboratory& lab);

// An output that is one of the inputs, or both outputs one file: the usage
// error naming them, empty when the files are apart. An input is never
// overwritten by its own output.
std::string conflictingPaths(const Options& options);

}  // namespace zym::batch
