/*
 * Implements the batch tool's command line and its three modes. parseArguments turns the words
 * into Options: each option at most once, each value in its range, and only the options a mode can
 * use. runBatch builds a fresh laboratory per run through RepeatedRuns and writes '#' lines, the
 * column line, each finished run's rows and, with --average, the averaged experiment.
 * exportDocument writes a document's stored experiments, and replayDocumentExperiment writes one
 * rerun from its kept random states. All three modes share columnLine and writeExperimentRows, so
 * Rows gives the same CSV shape in each; the file helpers return an error text, empty on success.
 */
#include "tools/batch/batch.h"
#include "tools/batch/setting_ranges.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "files/bounded_reading.h"
#include "files/whole_file_writer.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_replay.h"
#include "experiments/experiment_summary.h"
#include "experiments/repeated_runs.h"
#include "model/epidemic.h"
#include "model/mac_roman_text.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

namespace zym::batch {

// from_chars takes an optional minus and digits only, and the whole text must be consumed. For
// 1..1000, "12" gives 12; "12x" stops before x and "+5" or " 5" fail to parse, so each gives
// nullopt. A value beyond long sets result_out_of_range and also gives nullopt.
std::optional<long> wholeNumber(const std::string& text, long lo, long hi)
{
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

namespace {

// The field of a population's settings that a setting of the description sets.
int16_t& populationSetting(PopulationSettings& settings, const RunSetting& setting)
{
    // Any other name falls through to introduction, so callers pass only settings of the
    // Population group.
    if (setting.name == "density") return settings.density;
    if (setting.name == "coverage") return settings.coverage;
    if (setting.name == "mobility") return settings.mobility;
    return settings.introduction;
}

// The --help lines of the population settings, in the description's order.
std::string populationSettingsHelp()
{
    // The option lines of usage() come from here, so they follow the setting descriptions.
    std::string lines;
    for (const RunSetting& s : runSettings())
        if (s.group == RunSettingGroup::Population) lines += runSettingHelp(s);
    return lines;
}

// The column line that precedes the rows.
std::string columnLine(Rows rows)
{
    // There is no default: Days, and any value outside the three cases, get the plain day column
    // line.
    switch (rows) {
    case Rows::Days: break;
    case Rows::Band: return dayRowColumnLine(RowBand::Of);
    case Rows::Summary: return std::string(kSummaryColumns);
    }
    return dayRowColumnLine(RowBand::None);
}

// Days 0..lastDay of experiment k (1 = oldest) as `rows` asks: the day rows,
// with the band or without, or the one row that summarises them.
void writeExperimentRows(std::ostream& out, const ExperimentStore& s, int k, int lastDay, const std::string& run,
                         Rows rows)
{
    // Day rows and the summary read from the experiment's start in the store; the band form is
    // given the experiment number k.
    const int start = experimentStart(s, k);
    switch (rows) {
    case Rows::Days: writeDayRows(out, s, start, 0, lastDay, run); return;
    case Rows::Band: writeDayRows(out, s, k, 0, lastDay, run, RowBand::Of); return;
    case Rows::Summary:
        // An experiment with no summary writes no row, not an empty one.
        if (const std::optional<ExperimentSummary> summary = summarizeExperiment(s, start, lastDay))
            writeSummaryRow(out, *summary, run);
        return;
    }
}

}  // namespace

// Slots are 1 to 4 in the order of kBuiltInAgentNames, for example "rage" gives 3; any other name,
// a user agent's included, gives 0, which callers read as not built-in.
int builtInAgentSlot(const std::string& name)
{
    for (int k = 0; k < 4; ++k)
        if (name == kBuiltInAgentNames[k]) return k + 1;
    return 0;
}

std::string usage()
{
    return std::string("usage: zymotica-batch [--agent NAME] [--density D] [--coverage C] [--mobility M]\n"
           "                      [--introduce K] [--runs R] [--seed S] [--csv FILE] [--average]\n"
           "                      [--summary | --band] [--agents-from DOC] [--save DOC]\n"
           "       zymotica-batch --export DOC [--csv FILE] [--summary | --band]\n"
           "       zymotica-batch --replay DOC --experiment K [--csv FILE] [--summary | --band]\n"
           "       zymotica-batch --help | --version | --describe\n"
           "  --agent NAME   grippe, variole, rage or SIDA (default grippe)\n") +
           populationSettingsHelp() +
           "  --runs R       1 to 1000 (default 1)\n"
           "  --seed S       0 to 2147483647 (default: the clock; the seed used is written)\n"
           "  --csv FILE     write to FILE instead of standard output\n"
           "  --average      merge the runs as the graph view does and write the average\n"
           "                 after them (run 'avg', preceded by '# averaged W')\n"
           "  --summary      one row per run instead of its day rows: run,days,population,\n"
           "                 infected,attack_rate,peak_particles,peak_day\n"
           "  --band         add each count's low and high to the day rows: a run's own\n"
           "                 values, the lowest and highest of the runs for the average\n"
           "  --agents-from DOC  take the agents of a laboratory document: --agent may\n"
           "                 name one of its user agents\n"
           "  --save DOC     write the laboratory the runs leave as a document\n"
           "  --export DOC   write every experiment of a document instead of running\n"
           "  --replay DOC   run experiment K of a document again from the random states\n"
           "                 it kept, and write its rows as --export writes the stored ones\n"
           "  --experiment K the experiment --replay runs again, 1 (the oldest) to 15\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "  --describe     print the settings a run can vary and the CSVs' columns as\n"
           "                 JSON for scripts, and exit\n";
}

// Stops at the first error found, with result.error set and the options read up to that word; the
// checks between options come only after every word is read.
ParseResult parseArguments(const std::vector<std::string>& args)
{
    ParseResult result;
    Options& o = result.options;
    // Defaults come from the setting descriptions, so an option not given keeps its described
    // default.
    for (const RunSetting& s : runSettings())
        if (s.group == RunSettingGroup::Population) populationSetting(o.settings, s) = int16_t(s.defaultValue);
    // Holds option words only: a value is consumed by ++k below, so "--seed -1" never records "-1"
    // as an option.
    std::vector<std::string> given;  // each option once, in the order given
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // --help, --version and --describe end the command line: a word
        // after them is a mistake, not something to ignore.
        if (o.help || o.version || o.describe) {
            result.error = std::string(o.help ? "--help" : o.version ? "--version" : "--describe") +
                           " takes nothing after it: '" + arg + "'";
            return result;
        }
        // A word starting with "-" is recorded before it is known to be valid; an unknown one
        // fails right after. A word without "-" in an option's place reaches the unknown-argument
        // error.
        if (arg.starts_with("-")) {
            // -h and --help are one option; the last of two values would
            // silently win.
            const std::string name = arg == "-h" ? "--help" : arg;
            if (std::find(given.begin(), given.end(), name) != given.end()) {
                result.error = name + " is given twice; allowed: once";
                return result;
            }
            given.push_back(name);
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        if (arg == "--describe") {
            o.describe = true;
            continue;
        }
        if (arg == "--average") {
            o.average = true;
            continue;
        }
        // Both set rows, so the later of the two would win here; the check after the loop refuses
        // giving both.
        if (arg == "--summary" || arg == "--band") {
            o.rows = arg == "--summary" ? Rows::Summary : Rows::Band;
            continue;
        }
        const RunSetting* setting = runSettingByOption(arg);
        // Only Population settings have a value option of their own here; any other setting's
        // option is known only if it is listed below.
        if (setting && setting->group != RunSettingGroup::Population) setting = nullptr;
        const bool known = arg == "--agent" || setting || arg == "--runs" || arg == "--seed" || arg == "--csv" ||
                           arg == "--save" || arg == "--export" || arg == "--agents-from" || arg == "--replay" ||
                           arg == "--experiment";
        if (!known) {
            result.error = "unknown argument '" + arg +
                           "'; allowed: --agent, --density, --coverage, --mobility, --introduce, --runs, --seed, --csv, --average, "
                           "--summary, --band, --agents-from, --save, --export, --replay, --experiment, --help, --version, --describe";
            return result;
        }
        if (k + 1 >= args.size()) {
            result.error = arg + " needs a value";
            return result;
        }
        // The next word is taken as the value even if it starts with "-": "--csv --save" writes
        // the CSV to a file named "--save".
        const std::string& value = args[++k];
        if (arg == "--agent") {
            // A user agent's name is known once its document is read.
            o.agent = value;
            continue;
        }
        if (arg == "--csv" || arg == "--save" || arg == "--export" || arg == "--agents-from" || arg == "--replay") {
            if (value.empty()) {
                result.error = arg + " needs a file name";
                return result;
            }
            (arg == "--csv"      ? o.csvPath
             : arg == "--save"   ? o.savePath
             : arg == "--export" ? o.exportPath
             : arg == "--replay" ? o.replayPath
                                 : o.agentsFromPath) = value;
            continue;
        }
        // --experiment is the only known option left when no other range applies.
        const SettingRange n = setting ? SettingRange{setting->option.data(), setting->range.lo, setting->range.hi}
                               : arg == "--runs"   ? kRunsRange
                               : arg == "--seed"   ? kSeedRange
                                                   : kExperimentRange;
        const std::optional<long> v = wholeNumber(value, n.lo, n.hi);
        // takesValue can refuse a value inside the range; the message still gives only the range.
        if (!v || (setting && !takesValue(*setting, *v))) {
            result.error = arg + " '" + value + "' is not allowed; allowed: a whole number from " +
                           std::to_string(n.lo) + " to " + std::to_string(n.hi);
            return result;
        }
        if (setting) populationSetting(o.settings, *setting) = int16_t(*v);
        if (arg == "--runs") o.runs = int(*v);
        // The range check above keeps the value within what uint32_t and the int16_t fields can
        // hold.
        if (arg == "--seed") o.seed = uint32_t(*v);
        if (arg == "--experiment") o.experiment = int(*v);
    }
    // --replay runs what a document holds: an option about runs would do nothing.
    if (!o.replayPath.empty()) {
        std::string ignored;
        for (const std::string& name : given)
            if (name != "--replay" && name != "--experiment" && name != "--csv" && name != "--summary" &&
                name != "--band" && name != "--help" && name != "--version" && name != "--describe")
                ignored += (ignored.empty() ? "" : ", ") + name;
        if (!ignored.empty()) {
            result.error = "--replay takes no " + ignored + "; allowed with --replay: --experiment, --csv, --summary, --band";
            return result;
        }
        if (o.experiment == 0 && !o.help && !o.version && !o.describe) {
            result.error = "--replay needs --experiment K: the experiment to run again";
            return result;
        }
    } else if (o.experiment != 0) {
        result.error = "--experiment goes with --replay DOC only";
        return result;
    }
    // --export writes what a document holds: an option about runs would do nothing.
    if (!o.exportPath.empty()) {
        std::string ignored;
        for (const std::string& name : given)
            if (name != "--export" && name != "--csv" && name != "--summary" && name != "--band" && name != "--help" &&
                name != "--version" && name != "--describe")
                ignored += (ignored.empty() ? "" : ", ") + name;
        if (!ignored.empty()) {
            result.error = "--export takes no " + ignored + "; allowed with --export: --csv, --summary, --band";
            return result;
        }
    }
    // This uses the given list, so the pair is refused whichever of the two came last.
    if (std::find(given.begin(), given.end(), "--summary") != given.end() &&
        std::find(given.begin(), given.end(), "--band") != given.end()) {
        result.error = "--summary and --band do not go together: a summary row has no band; allowed: one of them";
        return result;
    }
    // The check is left for after --agents-from is read; the error is set without an early return
    // because it is the last check.
    if (o.agentsFromPath.empty() && !builtInAgentSlot(o.agent))
        result.error = "--agent '" + o.agent + "' is not a built-in agent; allowed: grippe, variole, rage, SIDA "
                       "(or a user agent with --agents-from)";
    return result;
}

// Walks slots 1 to agentCount+1, capped at kAgentSlots, skipping the divider slot just after the
// built-in agents. With 4 built-in agents and agentCount 6, it checks slots 1–4 and 6–7. Stored
// MacRoman names are converted to UTF-8 to compare with the command line. The first match wins; 0
// means none.
int agentSlotByName(const LaboratoryDocument& catalogue, const std::string& name)
{
    for (int k = 1; k <= catalogue.agentCount + 1 && k <= Laboratory::kAgentSlots; ++k) {
        if (k == catalogue.builtInAgentCount + 1) continue;  // the divider
        const std::string text = utf8FromMacRoman(agentNameText(catalogue.agentTable[size_t(k)].nameText()));
        if (text == name) return k;
    }
    return 0;
}

// The same walk and order as agentSlotByName, so the list matches what --agent can name.
std::string agentNames(const LaboratoryDocument& catalogue)
{
    std::string names;
    for (int k = 1; k <= catalogue.agentCount + 1 && k <= Laboratory::kAgentSlots; ++k) {
        if (k == catalogue.builtInAgentCount + 1) continue;
        const std::string text = utf8FromMacRoman(agentNameText(catalogue.agentTable[size_t(k)].nameText()));
        names += (names.empty() ? "" : ", ") + text;
    }
    return names;
}

std::unique_ptr<Laboratory> runBatch(const Options& options, uint32_t seed, std::ostream& out,
                                     const LaboratoryDocument* catalogue)
{
    // The seed decides the environment the runs draw from.
    const StandardEnvironment standard(seed);
    const Environment& env = standard.env;
    const ScreenGeometry& geometry = standard.geometry;
    RunHost host;  // draws nothing, never pauses
    // A name not found gives slot 0, which newLaboratory below turns into slot 1.
    const int agentSlot = catalogue ? agentSlotByName(*catalogue, options.agent) : builtInAgentSlot(options.agent);
    const PopulationSettings& settings = options.settings;

    // Factory handed to RepeatedRuns: each laboratory it builds starts from the settings and, with
    // a catalogue, takes the document's agent table and counts.
    auto newLaboratory = [&] {
        auto lab = std::make_unique<Laboratory>();
        resetLaboratory(*lab, settings);
        if (catalogue) {
            lab->agentTable = catalogue->agentTable;
            lab->agentCount = catalogue->agentCount;
            lab->builtInAgentCount = catalogue->builtInAgentCount;
        }
        lab->currentAgent = std::max(agentSlot, 1);
        return lab;
    };
    RepeatedRuns runs({settings, options.runs, options.average}, newLaboratory);

    // The header lines are written before any run, from the agent the laboratory selected.
    const InfectiousAgent& a = runs.laboratory().selectedAgent();
    const Rect& f = geometry.fieldRect;
    const Rect& r = geometry.fieldRegion.bounds();
    out << "# seed " << seed << '\n'
        << "# agent " << options.agent << ' ' << a.transmissibility << ' ' << a.propagation << ' '
        << a.contagiousStart << ' ' << a.contagiousLength << ' ' << a.infectionDenominator << ' '
        << a.vaccinatedInfectionDenominator << '\n'
        << "# settings " << settings.density << ' ' << settings.coverage << ' ' << settings.mobility << '\n';
    // Only runs that start otherwise than from one particle say how they start:
    // the default output stays what it always was.
    if (settings.introduction != 0) out << "# introduction " << settings.introduction << '\n';
    out << "# fieldRect " << f.top << ' ' << f.left << ' ' << f.bottom << ' ' << f.right << '\n'
        << "# fieldRegion " << r.top << ' ' << r.left << ' ' << r.bottom << ' ' << r.right << '\n'
        << columnLine(options.rows) << '\n';

    // The last day is liveSlot minus currentStart: for a current start of 1000 and a live slot of
    // 1457, days 0 to 457 are written.
    runs.run(env, host, [&](const RepeatedRuns::FinishedRun& finished) {
        // The run is the newest experiment; its rows run to the live slot.
        const ExperimentStore& s = finished.laboratory.store;
        writeExperimentRows(out, s, s.experimentCount, s.liveSlot - s.currentStart, std::to_string(finished.run),
                            options.rows);
    });
    // Taken only after run() returns; averagedPosition 0 means no averaged experiment was kept.
    std::unique_ptr<Laboratory> lab = runs.takeLaboratory();
    if (const int averaged = runs.averagedPosition(); averaged != 0) {
        const ExperimentStore& s = lab->store;
        const ConstExperimentHeader h = headerAt(s, experimentStart(s, averaged));
        out << "# averaged " << h.averagedCount() << '\n';
        // dayCount days run from 0 to dayCount-1.
        writeExperimentRows(out, s, averaged, h.dayCount() - 1, "avg", options.rows);
    }
    // The laboratory, with every run's experiments, goes to the caller.
    return lab;
}

namespace {

// The '#' line that introduces experiment k of a laboratory (which becomes
// its current experiment) in an export.
void writeExperimentLine(std::ostream& out, Laboratory& lab, int k)
{
    // The header is read through the experiment's located position; locateExperiment is called
    // first because it makes k the laboratory's current experiment.
    const ExperimentStore& s = lab.store;
    const int e = locateExperiment(lab, k);
    const ConstExperimentHeader h = headerAt(std::as_const(s), e);
    const std::string name = agentNameText(experimentAgentName(lab));
    out << "# experiment " << k << "; label " << utf8FromMacRoman(withoutPadding(experimentLabelText(lab)))
        << "; agent " << utf8FromMacRoman(name);
    // The agent's parameters follow its name on the same line, separated by spaces.
    for (int16_t p : h.parameters()) out << ' ' << p;
    const PopulationSettings settings = h.settings();
    out << "; settings " << settings.density << ' ' << settings.coverage << ' ' << settings.mobility
        << "; averaged " << (h.averagedCount() == 0 ? 1 : h.averagedCount());
    if (settings.introduction != 0) out << "; introduction " << settings.introduction;
    // A comment longer than its label ends the line, on that one line.
    if (const std::string* comment = commentAt(s, k)) out << "; comment " << utf8FromMacRoman(oneLine(*comment));
    out << '\n';
}

}  // namespace

// Only the agent table and store are copied: that is all writeExperimentLine and the rows read.
// Experiment k is numbered from 1, the oldest, and k is also the rows' run column.
void exportDocument(const LaboratoryDocument& document, std::ostream& out, Rows rows)
{
    auto lab = std::make_unique<Laboratory>();
    lab->agentTable = document.agentTable;
    lab->store = document.store;
    const ExperimentStore& s = lab->store;
    out << columnLine(rows) << '\n';
    for (int k = 1; k <= s.experimentCount; ++k) {
        writeExperimentLine(out, *lab, k);
        writeExperimentRows(out, s, k, lastExportedDay(s, experimentStart(s, k)), std::to_string(k), rows);
    }
}

// Returns an error text, empty on success. Nothing is written before every check passes, so a
// refused replay leaves out empty.
std::string replayDocumentExperiment(const LaboratoryDocument& document, const std::string& path, int k,
                                     std::ostream& out, Rows rows)
{
    const std::string named = "--replay '" + path + "' --experiment " + std::to_string(k);
    if (k < 1 || k > document.store.experimentCount)
        return "--experiment " + std::to_string(k) + " is not an experiment of '" + path + "'; allowed: 1 to " +
               std::to_string(document.store.experimentCount);
    // Keeps the document's store so the '#' line describes the experiment as stored, while the
    // rows below come from the fresh laboratory.
    auto stored = std::make_unique<Laboratory>();
    stored->agentTable = document.agentTable;
    stored->store = document.store;
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, PopulationSettings{});
    lab->agentTable = document.agentTable;
    lab->agentCount = document.agentCount;
    lab->builtInAgentCount = document.builtInAgentCount;
    // Each refusal becomes its own message, prefixed with the options that asked for it.
    switch (replayRefusal(*lab, document.store, k)) {
    case ReplayRefusal::None: break;
    case ReplayRefusal::NoStoredState:
        return named + ": the document keeps no random states for this experiment (it was made by an older "
                       "version, it is an average, or its run was stopped or went on), so it cannot be run again";
    case ReplayRefusal::AgentNotInCatalogue:
        return named + ": no agent of the document has the name and parameters this experiment ran with";
    case ReplayRefusal::NoRoom: return named + ": no room for the replayed experiment";
    }
    // Any seed would do here.
    const StandardEnvironment standard(1);  // the states kept decide every draw
    RunHost host;  // draws nothing, never pauses
    replayExperiment(*lab, document.store, k, standard.env, host);
    const ExperimentStore& s = lab->store;
    out << columnLine(rows) << '\n';
    writeExperimentLine(out, *stored, k);
    // The replay is the fresh laboratory's newest experiment, so its number is experimentCount,
    // while the run column shows k as in the document.
    writeExperimentRows(out, s, s.experimentCount, lastExportedDay(s, s.currentStart), std::to_string(k), rows);
    return {};
}

std::string readDocumentFile(const std::string& option, const std::string& path, LaboratoryDocument& into)
{
    // Never more than the longest document: what follows it is ignored.
    const FileReading file = readRegularFile(path, kLargestReadableDocument);
    // A file that cannot be read is reported with the option and path that named it.
    if (!file.ok()) return option + " '" + path + "': " + file.error.reason;
    const DocumentReading reading = decodeLaboratory(file.bytes, into);
    if (!reading.ok())
        return option + " '" + path + "': not a laboratory document: " + documentRefusalReason(reading) +
               " (check " + std::to_string(reading.status) + ")";
    return {};
}

std::string saveDocumentFile(const std::string& path, const Laboratory& lab)
{
    const WholeFileWrite written = writeWholeFile(path, encodeLaboratory(lab));
    // Empty on success, like the other file helpers.
    return written.ok() ? std::string() : "--save '" + path + "': " + written.error.reason;
}

std::string conflictingPaths(const Options& o)
{
    // Holds a reference to the option's string in o, not a copy.
    struct Path {
        const char* option;
        const std::string& path;
    };
    const Path inputs[] = {{"--export", o.exportPath}, {"--agents-from", o.agentsFromPath}, {"--replay", o.replayPath}};
    const Path outputs[] = {{"--csv", o.csvPath}, {"--save", o.savePath}};
    // Each output is checked against each input in the listed order; the first clash found is the
    // one reported.
    for (const Path& out : outputs) {
        if (out.path.empty()) continue;
        for (const Path& in : inputs)
            if (!in.path.empty() && sameRegularFile(in.path, out.path))
                return std::string(out.option) + " '" + out.path + "' is the file " + in.option +
                       " reads; allowed: another file";
    }
    // Checked last: two outputs writing one file would overwrite each other.
    if (!o.csvPath.empty() && !o.savePath.empty() && sameRegularFile(o.csvPath, o.savePath))
        return "--csv and --save name the same file '" + o.savePath + "'; allowed: two files";
    return {};
}

}  // namespace zym::batch
