#pragma once
// zymotica-study: a study's command line, and the rows of its shards made
// in this process with the batch tool's own runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/laboratory_document.h"
#include "tools/study/study_plan.h"

namespace zym::study {

enum class Mode {
    Study,   // every shard, gathered in order
    List,    // the shards, a line each
    Count,   // how many shards and runs
    Header,  // the column line
    Shard,   // one shard's rows, without header
    Task,    // one task's shards, kept beside the output or as a task's text
    TaskCount,  // how many tasks
};

struct StudyOptions {
    Design design;
    bool shardRunsAuto = false;
    Mode mode = Mode::Study;
    long shard = -1;           // Mode::Shard
    std::string outPath;       // empty: standard output
    std::string agentsFrom;    // a document whose agents --agents may name
    std::optional<int> jobs;   // none: one a core
    std::optional<long> tasks; // none: defaultTaskCount
    long task = -1;            // Mode::Task
    bool gather = false;       // only gather the tasks kept beside the output
    std::string sshLoginFile;  // the tasks made through GNU parallel on these machines
    bool quiet = false;
    bool help = false;
    bool version = false;
};

struct StudyParse {
    StudyOptions options;
    std::string error;  // one line naming the argument and what is allowed; empty when fine
};

StudyParse parseStudyArguments(const std::vector<std::string>& args);
// The tasks the study is cut into: --tasks, at most one a shard.
long taskCount(const StudyOptions& options);
std::string studyUsage();

// The agents of the design that are neither built in nor, with a
// catalogue, its agents: the usage error naming the first, empty when all are.
std::string unknownAgent(const Design& design, const LaboratoryDocument* catalogue, const std::string& path);

// A varied agent that no agent of the program can be (a contagious period
// ending past the last day an agent reaches): the usage error naming it and
// the parameter, empty when every one can be.
std::string variantFault(const Design& design, const LaboratoryDocument* catalogue);

// The lines that say where the rows come from (a summary's, before its
// column line): the program, the design and seed scheme, each agent's
// parameters. Never a file's path, the jobs or the verbosity.
std::string provenance(const Design& design, const std::string& version,
                       const LaboratoryDocument* catalogue = nullptr);

// The rows of one shard, each after its prefix; with a catalogue, in
// laboratories of its agents, as the batch tool's --agents-from runs them.
std::string shardRows(const Design& design, const Shard& shard, const LaboratoryDocument* catalogue = nullptr);

// Where a design keeps the list of a population setting's values, by the
// setting's name.
std::vector<int> Design::*populationAxis(std::string_view name);

// The canonical arguments of a design, as its options would give it, and
// the same as one line.
std::vector<std::string> designArguments(const Design& design);
std::string designWords(const Design& design);

}  // namespace zym::study
