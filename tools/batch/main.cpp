// zymotica-batch: epidemic runs without a window, reproducible by seed.
// Status 0 when everything was written, 1 when a file could not be read or
// written, 2 for a usage error.

#include <unistd.h>

#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "experiments/run_settings.h"
#include "files/whole_file_writer.h"
#include "tools/batch/batch.h"

namespace {

int fail(int status, const std::string& line)
{
    std::cerr << "zymotica-batch: " << line << '\n';
    return status;
}

std::string outputName(const std::string& csvPath) { return csvPath.empty() ? "standard output" : "--csv '" + csvPath + "'"; }

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const zym::batch::ParseResult parsed = zym::batch::parseArguments(args);
    if (!parsed.error.empty()) return fail(2, parsed.error);
    const zym::batch::Options& options = parsed.options;
    if (options.help || options.version || options.describe) {
        zym::WholeFileWriter out(STDOUT_FILENO);
        std::ostringstream description;
        if (options.describe) zym::describeRunSettings(description);
        out.write(options.help      ? zym::batch::usage()
                  : options.version ? std::string("zymotica-batch " ZYM_VERSION "\n")
                                    : description.str());
        if (!out.commit()) return fail(1, "standard output: " + out.error().reason);
        return 0;
    }
    if (const std::string conflict = zym::batch::conflictingPaths(options); !conflict.empty()) return fail(2, conflict);

    std::unique_ptr<zym::LaboratoryDocument> document;
    const std::string& documentPath = !options.exportPath.empty()   ? options.exportPath
                                      : !options.replayPath.empty() ? options.replayPath
                                                                    : options.agentsFromPath;
    const char* documentOption = !options.exportPath.empty()   ? "--export"
                                 : !options.replayPath.empty() ? "--replay"
                                                               : "--agents-from";
    if (!documentPath.empty()) {
        document = std::make_unique<zym::LaboratoryDocument>();
        const std::string error = zym::batch::readDocumentFile(documentOption, documentPath, *document);
        if (!error.empty()) return fail(1, error);
    }
    if (options.exportPath.empty() && options.replayPath.empty() && document && !zym::batch::agentSlotByName(*document, options.agent))
        return fail(2, "--agent '" + options.agent + "' is not an agent of '" + documentPath +
                           "'; allowed: " + zym::batch::agentNames(*document));
    const uint32_t seed = options.seed ? *options.seed : uint32_t(std::time(nullptr)) & 0x7FFFFFFFu;

    // The files are checked now, so that a long run is not made for nothing,
    // but made only once the rows are all there: until then no temporary
    // file waits beside them for the run to end.
    for (const auto& [path, name] : {std::pair{&options.csvPath, outputName(options.csvPath)},
                                     std::pair{&options.savePath, "--save '" + options.savePath + "'"}})
        if (!path->empty())
            if (const zym::FileError error = zym::WholeFileWriter::check(*path); error.failed())
                return fail(1, name + ": " + error.reason);
    // Standard output takes the rows as they come; a file takes them whole.
    std::optional<zym::WholeFileWriter> standardOutput;
    std::ostringstream rows;
    if (options.csvPath.empty()) standardOutput.emplace(STDOUT_FILENO);
    std::ostream& out = standardOutput ? standardOutput->stream() : rows;
    if (!options.exportPath.empty()) {
        zym::batch::exportDocument(*document, out, options.rows);
    } else if (!options.replayPath.empty()) {
        const std::string error =
            zym::batch::replayDocumentExperiment(*document, options.replayPath, options.experiment, out, options.rows);
        if (!error.empty()) return fail(1, error);
    } else {
        const std::unique_ptr<zym::Laboratory> lab = zym::batch::runBatch(options, seed, out, document.get());
        // A failed save leaves the CSV file as it was too: the command did nothing.
        if (!options.savePath.empty()) {
            out.flush();
            if (const std::string error = zym::batch::saveDocumentFile(options.savePath, *lab); !error.empty())
                return fail(1, error);
        }
    }
    out.flush();
    if (standardOutput) {
        if (!standardOutput->commit()) return fail(1, outputName(options.csvPath) + ": " + standardOutput->error().reason);
    } else {
        const std::string text = std::move(rows).str();
        const zym::WholeFileWrite written = zym::writeWholeFile(
            options.csvPath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        if (!written.ok()) return fail(1, outputName(options.csvPath) + ": " + written.error.reason);
    }
    return 0;
}
