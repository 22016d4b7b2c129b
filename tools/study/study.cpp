/*
 * Parses and checks the study's command line into a Design and its run options, and renders a
 * Design back into arguments and words. parseStudyArguments reads each option in turn, checks
 * lists through numberList and single numbers through wholeNumber, then sorts the agent axes and
 * runs the checks that need the whole design. shardRows builds an agent table with a shard's
 * parameter values through variantCatalogue, runs it through batch::runBatch into a string, and
 * keeps only the data rows, each wrapped in the shard's own fields. variantFault checks every
 * variant before any run, and provenance writes the comment lines that precede the rows.
 */
#include "tools/study/study.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "agents/agent_parameters.h"
#include "experiments/run_settings.h"
#include "model/built_in_agents.h"
#include "model/laboratory.h"
#include "tools/batch/batch.h"

namespace zym::study {

namespace {

// The study's own numbers.
constexpr long kMostRuns = 1000000;
// Caps for --runs, --shard-runs and --jobs; the seed cap is one below the 2147483647 that the help
// text's global seed scheme reduces modulo.
constexpr long kMostShardRuns = 1000;
constexpr long kMostJobs = 1000;
constexpr long kMostSeed = 2147483646;
// --shard-runs auto: about a second of runs a shard, whatever the machine.
constexpr int kAutoShardRuns = 200;

using batch::wholeNumber;

// Splits on commas and keeps empty items, so "a,,b" gives "a", "", "b" and "" gives one empty
// item; callers reject empty items themselves. Trace of "a,b": the comma at 1 gives "a" and from
// becomes 2; find then returns npos, which is clamped to 3, giving "b", and from becomes 4, which
// ends the loop.
std::vector<std::string> items(const std::string& list)
{
    std::vector<std::string> out;
    for (size_t from = 0; from <= list.size();) {
        // std::min turns npos into the list's end, so the last item runs to the end of the string.
        const size_t end = std::min(list.find(',', from), list.size());
        out.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// What a setting takes, in words.
std::string allowed(const RunSetting& s)
{
    // A setting with fixed choices lists them in their stored order; the range and step are used
    // only when there are no choices.
    if (!s.choices.empty()) {
        std::string out;
        for (int16_t c : s.choices) out += (out.empty() ? "" : ", ") + std::to_string(c);
        return out;
    }
    std::string out = "whole numbers from " + std::to_string(s.range.lo) + " to " + std::to_string(s.range.hi);
    if (s.step > 1) out += " in steps of " + std::to_string(s.step);
    return out;
}

// The options of lists of a setting's values, for an error message.
std::string listOptions()
{
    std::string out;
    // Builds the list options from the settings' description, so the unknown-argument message
    // stays in step with the options the parser takes.
    for (const RunSetting& s : runSettings()) out += (out.empty() ? "" : ", ") + std::string(s.listOption);
    return out;
}

// A list of a setting's values; a coverage also as a percentage ("40%").
std::string numberList(const std::string& option, const std::string& list, const RunSetting& setting,
                       std::vector<int>& into)
{
    // An empty list fails here; items() would otherwise yield one empty item, which fails with a
    // less clear message.
    if (list.empty()) return option + " is empty";
    // Cleared first, so a list replaces the setting's values instead of adding to them.
    into.clear();
    for (const std::string& item : items(list)) {
        std::optional<long> v;
        // Coverage is stored in fifths of a percent step: "40%" becomes 8. "42%" fails the % 5
        // test and leaves v empty, and the stored value must also pass takesValue.
        if (setting.name == "coverage" && item.ends_with('%')) {
            const std::optional<long> percent = wholeNumber(item.substr(0, item.size() - 1), 0, 100);
            if (percent && *percent % 5 == 0) v = *percent / 5;
            if (!v || !takesValue(setting, *v))
                return option + " item '" + item + "' is not allowed; allowed: percentages from " +
                       std::to_string(5 * setting.range.lo) + "% to " + std::to_string(5 * setting.range.hi) +
                       "% in steps of 5";
        } else {
            // Any other item must be a whole number within the setting's range, and takesValue
            // must also accept it.
            v = wholeNumber(item, setting.range.lo, setting.range.hi);
            if (!v || !takesValue(setting, *v)) return option + " item '" + item + "' is not allowed; allowed: " + allowed(setting);
        }
        // The same value twice would run the same runs twice, counted as others.
        if (std::ranges::find(into, int(*v)) != into.end())
            return option + " names " + item + " twice, or a value equal to it; allowed: each value once";
        into.push_back(int(*v));
    }
    return {};
}

// --help's lines of the agent parameters, from the settings' description.
std::string agentParameterHelp()
{
    // Built from the settings marked Agent, so a new agent parameter in the description appears in
    // --help without edits here.
    std::string lines = "  An agent parameter varied over a list of values makes each agent one agent a\n"
                        "  combination, named and run as agent/name=value:\n";
    for (const RunSetting& s : runSettings()) {
        if (s.group != RunSettingGroup::Agent) continue;
        std::string range = allowed(s);
        // Drops the 19-character "whole numbers from " prefix, leaving for example "1 to 9".
        if (range.starts_with("whole numbers from ")) range = range.substr(19);
        const std::string meaning = std::string(6, ' ') + std::string(s.meaning) + ':';
        // When meaning, space and range together pass 80 characters, the range moves to its own
        // line, indented six like the meaning.
        lines += "  " + std::string(s.option) + " LIST\n" + meaning +
                 (meaning.size() + 1 + range.size() > 80 ? "\n" + std::string(6, ' ') : " ") + range + "\n";
    }
    return lines;
}

// A --help entry: the option in its column, the text after it in lines of
// at most 80 characters.
std::string helpEntry(const std::string& option, const std::string& text)
{
    constexpr size_t kIndent = 23, kWidth = 80;
    std::string line = "  " + option;
    // Pads the option out to column 23; a longer option still gets one space before its text.
    line.resize(std::max(line.size() + 1, kIndent), ' ');
    std::string out;
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word; first = false) {
        // Wraps before a word that would pass column 80. A single word longer than the line's
        // remaining width still goes on a line of its own.
        if (!first && line.size() + 1 + word.size() > kWidth) {
            out += line + '\n';
            line = std::string(kIndent, ' ');
            // Marks the new line as empty so its first word gets no space after the indent; the
            // loop's step clears the flag once that word is added.
            first = true;
        }
        line += (first ? "" : " ") + word;
    }
    return out + line + '\n';
}

// --help's lines of the population settings' lists, from the description.
std::string populationAxisHelp()
{
    std::string lines;
    for (const RunSetting& s : runSettings()) {
        if (s.group != RunSettingGroup::Population) continue;
        std::string range = allowed(s);
        if (range.starts_with("whole numbers from ")) range = range.substr(19);
        // Generated for each Population setting, with the same prefix stripping as
        // agentParameterHelp.
        std::string text = "values of " + std::string(s.option) + ", each once: " + range;
        if (s.name == "coverage")
            text += ", or percentages " + std::to_string(5 * s.range.lo) + "% to " + std::to_string(5 * s.range.hi) +
                    "% in steps of 5";
        text += " (default " + std::to_string(s.defaultValue) +
                (s.defaultMeaning.empty() ? "" : ", " + std::string(s.defaultMeaning)) + ")";
        // Only introduction gets this note, since it is the population setting that has no values
        // unless given.
        if (s.name == "introduction") text += "; given, a column of its own";
        lines += helpEntry(std::string(s.listOption) + " LIST", text);
    }
    return lines;
}

// Joins with bare commas, the form numberList and items() read back.
std::string joined(const std::vector<int>& values)
{
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

}  // namespace

// The agent and population lines are generated from the settings' description; the other lines are
// fixed text, and their limits must match the k-constants above.
std::string studyUsage()
{
    return std::string("usage: zymotica-study [--agents LIST] [--agents-from DOC] [--densities LIST]\n"
           "                      [--transmissibility LIST] [--propagation LIST] ...\n"
           "                      [--coverages LIST] [--mobilities LIST]\n"
           "                      [--introductions LIST] [--runs R] [--shard-runs N|auto]\n"
           "                      [--seed S]\n"
           "                      [--seeds global|per-combination] [--summary] [--out FILE]\n"
           "                      [--jobs J] [--quiet] [--tasks N] [--task K | --gather]\n"
           "                      [--sshloginfile FILE]\n"
           "                      [--list | --count | --task-count | --header | --shard K]\n"
           "       zymotica-study --help | --version\n"
           "Runs every combination of the settings' values, each --runs times, in shards\n"
           "of at most --shard-runs runs with a seed of their own, on --jobs threads, and\n"
           "writes every row of every shard, in the plan's order, whole or not at all.\n"
           "The plan, the seeds and the bytes depend on the design and the seed alone.\n"
           "  --agents LIST        comma-separated agents (default grippe): built in, or\n"
           "                       with --agents-from, also a document's\n"
           "  --agents-from DOC    take the agents of a laboratory document\n")
           + agentParameterHelp() + populationAxisHelp() +
           "  --runs R             runs of each combination, 1 to 1000000 (default 10)\n"
           "  --shard-runs N       at most N runs a shard, 1 to 1000 (default 10); auto:\n"
           "                       200, about a second of runs\n"
           "  --seed S             base seed 0 to 2147483646 (default 1)\n"
           "  --seeds SCHEME       global (default): shard k runs with seed\n"
           "                       (S + 104729 k) mod 2147483647; per-combination: from\n"
           "                       S, the combination and the shard's index within it\n"
           "  --summary            one row per run instead of its day rows, after lines\n"
           "                       saying where they come from\n"
           "  --out FILE           write to FILE instead of standard output; each task\n"
           "                       made is kept in FILE.tasks until FILE is written, and\n"
           "                       the same command started again reuses them\n"
           "  --jobs J             shards at once, 1 to 1000 (default: one a core); with\n"
           "                       --sshloginfile, tasks at once on each machine\n"
           "  --quiet              no progress on standard error\n"
           "  --tasks N            cut the study into N tasks (default: one a 15000\n"
           "                       runs, about a minute); the bytes do not depend on it\n"
           "  --task K             make task K alone (0 to N-1, a job array's index) and\n"
           "                       keep it in FILE.tasks; without --out, print its text\n"
           "  --gather             write FILE from the tasks kept in FILE.tasks, making\n"
           "                       none: status 1 naming those missing\n"
           "  --sshloginfile FILE  make the tasks through GNU parallel on the machines\n"
           "                       listed in FILE (zymotica-study at the same path)\n"
           "  --list               print the shards, one a line, and stop\n"
           "  --count              print how many shards and runs, and stop\n"
           "  --task-count         print how many tasks, and stop\n"
           "  --header             print the column line and stop\n"
           "  --shard K            run shard K alone and print its rows without header\n"
           "  -h, --help           print this help and exit\n"
           "  --version            print the version and exit\n";
}

// The default task count is capped by the shard count, so a study never has more tasks than
// shards: --tasks 1000 on a 12-shard plan gives 12.
long taskCount(const StudyOptions& o)
{
    return std::min(o.tasks.value_or(defaultTaskCount(o.design)), shardCount(o.design));
}

// Returns a member pointer so callers can read or set an axis by name. Every name other than the
// first three maps to introductions, so callers pass only Population settings' names.
std::vector<int> Design::*populationAxis(std::string_view name)
{
    if (name == "density") return &Design::densities;
    if (name == "coverage") return &Design::coverages;
    if (name == "mobility") return &Design::mobilities;
    return &Design::introductions;
}

// Arguments are checked in order and the first error ends the parse; checks that need the whole
// design run after the loop.
StudyParse parseStudyArguments(const std::vector<std::string>& args)
{
    StudyParse result;
    StudyOptions& o = result.options;
    Design& d = o.design;
    std::vector<std::string> given;
    // The returned copy holds whatever options were read before the error, along with the message.
    const auto fail = [&](std::string error) {
        result.error = std::move(error);
        return result;
    };
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // --help and --version must come last: any argument after them is an error.
        if (o.help || o.version)
            return fail(std::string(o.help ? "--help" : "--version") + " takes nothing after it: '" + arg + "'");
        // -h is renamed before the duplicate check, so "-h --help" counts as the same option given
        // twice.
        const std::string name = arg == "-h" ? "--help" : arg;
        if (name.starts_with("-")) {
            // Only arguments starting with a dash are recorded; values are consumed through ++k
            // and never reach this check.
            if (std::ranges::find(given, name) != given.end()) return fail(name + " is given twice; allowed: once");
            given.push_back(name);
        }
        if (name == "--help") { o.help = true; continue; }
        if (name == "--version") { o.version = true; continue; }
        if (name == "--summary") { d.summary = true; continue; }
        if (name == "--quiet") { o.quiet = true; continue; }
        // The listing flags and --shard and --task all write o.mode; since each may appear only
        // once, the last different one wins.
        if (name == "--list") { o.mode = Mode::List; continue; }
        if (name == "--count") { o.mode = Mode::Count; continue; }
        if (name == "--header") { o.mode = Mode::Header; continue; }
        if (name == "--task-count") { o.mode = Mode::TaskCount; continue; }
        if (name == "--gather") { o.gather = true; continue; }
        // A setting of the description, over a list of values: a population
        // setting's axis, or an agent parameter varied.
        if (const RunSetting* setting = runSettingByListOption(name)) {
            if (k + 1 >= args.size()) return fail(name + " needs a value");
            std::vector<int> values;
            if (const std::string error = numberList(name, args[++k], *setting, values); !error.empty())
                return fail(error);
            // Agent axes are added in command-line order and sorted into the description's order
            // after the loop.
            if (setting->group == RunSettingGroup::Agent) d.agentAxes.push_back({std::string(setting->name), values});
            else d.*populationAxis(setting->name) = values;
            continue;
        }
        static const std::string valued[] = {"--agents", "--agents-from", "--runs", "--shard-runs", "--seed", "--seeds",
                                             "--out", "--jobs", "--shard", "--tasks", "--task", "--sshloginfile"};
        if (std::ranges::find(valued, name) == std::end(valued))
            return fail("unknown argument '" + arg + "'; allowed: --agents, --agents-from, " + listOptions() +
                        ", --runs, --shard-runs, --seed, --seeds, --summary, --out, --jobs, --quiet, --list, --count, "
                        "--header, --shard, --tasks, --task, --task-count, --gather, --sshloginfile, --help, "
                        "--version");
        // Every valued option takes the next argument whatever it looks like, including one that
        // starts with a dash.
        if (k + 1 >= args.size()) return fail(name + " needs a value");
        const std::string& value = args[++k];
        std::string error;
        if (name == "--agents") {
            if (value.empty()) return fail("--agents is empty");
            d.agents.clear();
            for (const std::string& agent : items(value)) {
                // A row's agent field is the name as it stands.
                if (agent.empty() || agent.find_first_of("\"\n\r") != std::string::npos)
                    return fail("--agents item '" + agent + "' cannot be a CSV field; allowed: a name without quotes");
                if (std::ranges::find(d.agents, agent) != d.agents.end())
                    return fail("--agents names " + agent + " twice; allowed: each agent once");
                d.agents.push_back(agent);
            }
        } else if (name == "--seeds") {
            if (value == "global") d.seeds = SeedScheme::Global;
            else if (value == "per-combination") d.seeds = SeedScheme::PerCombination;
            else error = "--seeds '" + value + "' is not allowed; allowed: global, per-combination";
        } else if (name == "--out" || name == "--agents-from" || name == "--sshloginfile") {
            // An empty file name records an error but still assigns; the error is returned after
            // the branches.
            if (value.empty()) error = name + " needs a file name";
            (name == "--out" ? o.outPath : name == "--agents-from" ? o.agentsFrom : o.sshLoginFile) = value;
        } else if (name == "--shard-runs" && value == "auto") {
            o.shardRunsAuto = true;
        } else {
            // Seeds, shard indices and task indices may be 0; every other count starts at 1.
            // --shard, --task and --tasks are capped only by int, then bounded against the plan
            // after the loop.
            const long lo = name == "--seed" || name == "--shard" || name == "--task" ? 0 : 1;
            const long hi = name == "--runs" ? kMostRuns
                            : name == "--shard-runs" ? kMostShardRuns
                            : name == "--jobs"       ? kMostJobs
                            : name == "--seed"       ? kMostSeed
                                                     : std::numeric_limits<int>::max();
            const std::optional<long> v = wholeNumber(value, lo, hi);
            if (!v)
                return fail(name + " '" + value + "' is not allowed; allowed: a whole number from " + std::to_string(lo) +
                            " to " + std::to_string(hi) + (name == "--shard-runs" ? ", or auto" : ""));
            if (name == "--runs") d.runs = int(*v);
            if (name == "--shard-runs") d.shardRuns = int(*v);
            // The seed cap keeps the value within uint32_t.
            if (name == "--seed") d.seed = uint32_t(*v);
            if (name == "--jobs") o.jobs = int(*v);
            if (name == "--shard") {
                o.mode = Mode::Shard;
                o.shard = *v;
            }
            if (name == "--tasks") o.tasks = *v;
            if (name == "--task") {
                o.mode = Mode::Task;
                o.task = *v;
            }
        }
        if (!error.empty()) return fail(error);
    }
    // The axes in the description's order, whatever the command line's.
    std::ranges::stable_sort(d.agentAxes, {}, [](const AgentAxis& a) { return runSetting(a.name).agentParameter; });
    // Agent names are checked against the built-ins only without --agents-from, since a document's
    // names are not known here.
    if (o.agentsFrom.empty())
        if (const std::string unknown = unknownAgent(d, nullptr, {}); !unknown.empty()) return fail(unknown);
    // auto means 200 runs a shard, but never more than the runs: --runs 50 gives shards of 50, and
    // --runs 1000 gives shards of 200.
    if (o.shardRunsAuto) d.shardRuns = std::min(d.runs, kAutoShardRuns);
    // Help and version skip the bounds checks that follow.
    if (o.help || o.version) return result;
    // The shard count depends on the whole design, so --shard is bounded here. A 12-shard plan
    // allows 0 to 11.
    if (o.mode == Mode::Shard && o.shard >= shardCount(d))
        return fail("--shard '" + std::to_string(o.shard) + "' is not allowed; allowed: a whole number from 0 to " +
                    std::to_string(shardCount(d) - 1));
    // Bounded by taskCount, which already caps --tasks by the shard count.
    if (o.mode == Mode::Task && o.task >= taskCount(o))
        return fail("--task '" + std::to_string(o.task) + "' is not allowed; allowed: a whole number from 0 to " +
                    std::to_string(taskCount(o) - 1) + " (the study's tasks)");
    if (o.gather && o.outPath.empty()) return fail("--gather needs --out: the tasks are kept beside it");
    // --gather only writes from existing tasks, so it is refused together with any mode other than
    // Study and with --sshloginfile.
    if (o.gather && (o.mode != Mode::Study || !o.sshLoginFile.empty()))
        return fail("--gather makes nothing: it goes without --task, --shard, --sshloginfile and the listings");
    return result;
}

// Renders only the options that shape the design; --out, --jobs, --tasks and the modes are left
// out. Agent axes come in the stored order, and population axes in the description's order.
std::vector<std::string> designArguments(const Design& d)
{
    std::string agents;
    for (const std::string& a : d.agents) agents += (agents.empty() ? "" : ",") + a;
    // The agents are always written, even when they are the default.
    std::vector<std::string> args{"--agents", agents};
    for (const AgentAxis& axis : d.agentAxes) {
        args.emplace_back(runSetting(axis.name).option);
        args.push_back(joined(axis.values));
    }
    for (const RunSetting& s : runSettings()) {
        if (s.group != RunSettingGroup::Population) continue;
        const std::vector<int>& values = d.*populationAxis(s.name);
        if (values.empty()) continue;  // introductions, when not an axis
        args.emplace_back(s.listOption);
        args.push_back(joined(values));
    }
    // Runs, shard runs, seed and scheme are always written, so a design read back from these
    // arguments does not rely on defaults.
    args.insert(args.end(), {"--runs", std::to_string(d.runs), "--shard-runs", std::to_string(d.shardRuns), "--seed",
                             std::to_string(d.seed), "--seeds",
                             d.seeds == SeedScheme::Global ? "global" : "per-combination"});
    if (d.summary) args.emplace_back("--summary");
    return args;
}

// Joins the arguments with single spaces for the design line in provenance().
std::string designWords(const Design& d)
{
    std::string words;
    for (const std::string& a : designArguments(d)) words += (words.empty() ? "" : " ") + a;
    return words;
}

// Returns the message for the first agent that fails, or an empty string when all pass. Without a
// catalogue, names are checked against the built-ins; with one, against that document's agents.
std::string unknownAgent(const Design& d, const LaboratoryDocument* catalogue, const std::string& path)
{
    for (const std::string& agent : d.agents) {
        if (!catalogue && !batch::builtInAgentSlot(agent))
            return "--agents item '" + agent +
                   "' is not a built-in agent; allowed: grippe, variole, rage, SIDA (or the agents of a document "
                   "with --agents-from)";
        if (catalogue && !batch::agentSlotByName(*catalogue, agent))
            return "--agents item '" + agent + "' is not an agent of '" + path +
                   "'; allowed: " + batch::agentNames(*catalogue);
    }
    return {};
}

// Returns nothing when the shard varies no agent parameter, so callers keep the catalogue they
// have. Otherwise it copies an agent table and overwrites the base agent's varied parameters.
std::optional<LaboratoryDocument> variantCatalogue(const Design& d, const Shard& s,
                                                   const LaboratoryDocument* catalogue)
{
    if (s.parameters.empty()) return std::nullopt;
    LaboratoryDocument variant;
    if (catalogue) {
        variant.agentTable = catalogue->agentTable;
        variant.agentCount = catalogue->agentCount;
        variant.builtInAgentCount = catalogue->builtInAgentCount;
    } else {
        Laboratory lab;
        resetLaboratory(lab, PopulationSettings{0, 0, 1});
        variant.agentTable = lab.agentTable;
        variant.agentCount = lab.agentCount;
        variant.builtInAgentCount = lab.builtInAgentCount;
    }
    // The slot is used as an index without a check, so the base agent must be in the table; the
    // name checks in parseStudyArguments and unknownAgent come first.
    InfectiousAgent& agent = variant.agentTable[size_t(batch::agentSlotByName(variant, s.baseAgent))];
    // The shard's k-th value belongs to the k-th agent axis, so both must keep the same sorted
    // order.
    for (size_t k = 0; k < d.agentAxes.size() && k < s.parameters.size(); ++k)
        agentParameter(agent, HeaderParameter(runSetting(d.agentAxes[k].name).agentParameter)) =
            int16_t(s.parameters[k]);
    return variant;
}

// Plans a one-run copy of the design, so each shard there stands for one combination. Each variant
// is built and checked, and the first out-of-range parameter is reported before any run starts.
std::string variantFault(const Design& d, const LaboratoryDocument* catalogue)
{
    Design one = d;
    one.runs = one.shardRuns = 1;
    for (const Shard& s : planShards(one)) {
        const std::optional<LaboratoryDocument> variant = variantCatalogue(d, s, catalogue);
        if (!variant) continue;
        const InfectiousAgent& agent = variant->agentTable[size_t(batch::agentSlotByName(*variant, s.baseAgent))];
        if (const std::optional<ParameterFault> fault = agentParameterFault(agentParameters(agent))) {
            const RunSetting* setting = nullptr;
            for (const RunSetting& r : runSettings())
                if (r.agentParameter == int(fault->parameter)) setting = &r;
            return "agent " + s.agent + ": " + std::string(setting->name) + ' ' + std::to_string(fault->value) +
                   " is not " + std::to_string(fault->allowed.lo) + " to " + std::to_string(fault->allowed.hi) +
                   (fault->parameter == HeaderParameter::ContagiousLength
                        ? " (the contagious period ends by day " + std::to_string(kLatestContagiousEnd) + ")"
                        : "");
        }
    }
    return {};
}

std::string shardRows(const Design& d, const Shard& s, const LaboratoryDocument* catalogue)
{
    const std::optional<LaboratoryDocument> variant = variantCatalogue(d, s, catalogue);
    // The variant is local and outlives the runBatch call below, so the pointer stays valid while
    // it is used.
    if (variant) catalogue = &*variant;
    batch::Options options;
    options.agent = s.baseAgent;
    options.settings =
        PopulationSettings{int16_t(s.density), int16_t(s.coverage), int16_t(s.mobility), int16_t(s.introduction)};
    options.runs = s.runs;
    options.seed = s.seed;
    // The batch runs with the shard's own seed and run count; only the row kind comes from the
    // design.
    options.rows = d.summary ? batch::Rows::Summary : batch::Rows::Days;
    std::ostringstream made;
    batch::runBatch(options, s.seed, made, catalogue);
    // The rows alone, after the shard's own fields.
    const std::string prefix = shardPrefix(d, s), suffix = shardSuffix(d, s);
    std::string rows;
    std::istringstream lines(made.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with('#') && !line.starts_with("run,")) rows += prefix + line + suffix + '\n';
    return rows;
}

// Writes the version, the design as arguments, one "# agent" line for each agent as the rows name
// it, and the seed scheme line.
std::string provenance(const Design& d, const std::string& version, const LaboratoryDocument* catalogue)
{
    std::string out = "# zymotica-study " + version + "\n# design: " + designWords(d) + '\n';
    // Each agent as the rows name it, with its parameters as it ran.
    Design one = d;
    // Population axes are cut to one value each and runs to one, so planShards yields one shard
    // per agent and agent-parameter combination.
    one.densities = {0};
    one.coverages = {0};
    one.mobilities = {1};
    one.introductions.clear();
    one.runs = one.shardRuns = 1;
    for (const Shard& s : planShards(one)) {
        const std::optional<LaboratoryDocument> variant = variantCatalogue(d, s, catalogue);
        batch::Options options;
        options.agent = s.baseAgent;
        options.settings = PopulationSettings{0, 0, 1};
        options.rows = batch::Rows::Summary;
        std::ostringstream made;
        // A summary batch of that agent, with its variant if it has one, is run only for its "#
        // agent" lines.
        batch::runBatch(options, 0, made, variant ? &*variant : catalogue);
        std::istringstream lines(made.str());
        const std::string named = "# agent " + s.baseAgent + ' ';
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(named)) out += "# agent " + s.agent + ' ' + line.substr(named.size()) + '\n';
    }
    return out + seedSchemeLine(d) + '\n';
}

}  // namespace zym::study
