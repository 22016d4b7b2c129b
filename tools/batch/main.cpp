// zymotica-batch: epidemic runs without a window, reproducible by seed.

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

#include "tools/batch/batch.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const zym::batch::ParseResult parsed = zym::batch::parseArguments(args);
    if (!parsed.error.empty()) {
        std::cerr << "zymotica-batch: " << parsed.error << '\n';
        return 2;
    }
    const zym::batch::Options& options = parsed.options;
    if (options.help) {
        std::cout << zym::batch::usage();
        return 0;
    }
    std::unique_ptr<zym::LaboratoryDocument> document;
    const std::string& documentPath = !options.exportPath.empty() ? options.exportPath : options.agentsFromPath;
    if (!documentPath.empty()) {
        document = std::make_unique<zym::LaboratoryDocument>();
        const std::string error = zym::batch::readDocumentFile(
            !options.exportPath.empty() ? "--export" : "--agents-from", documentPath, *document);
        if (!error.empty()) {
            std::cerr << "zymotica-batch: " << error << '\n';
            return 1;
        }
    }
    if (options.exportPath.empty() && document && !zym::batch::agentSlotByName(*document, options.agent)) {
        std::cerr << "zymotica-batch: --agent '" << options.agent << "' is not an agent of '" << documentPath
                  << "'; allowed: " << zym::batch::agentNames(*document) << '\n';
        return 2;
    }
    const uint32_t seed = options.seed ? *options.seed : uint32_t(std::time(nullptr)) & 0x7FFFFFFFu;

    std::ofstream file;
    if (!options.csvPath.empty()) {
        file.open(options.csvPath, std::ios::out | std::ios::trunc);
        if (!file) {
            std::cerr << "zymotica-batch: --csv '" << options.csvPath << "' cannot be written; allowed: a writable file\n";
            return 2;
        }
    }
    std::ostream& out = options.csvPath.empty() ? std::cout : file;
    std::ios::sync_with_stdio(false);
    if (!options.exportPath.empty()) {
        zym::batch::exportDocument(*document, out);
    } else {
        const std::unique_ptr<zym::Laboratory> lab = zym::batch::runBatch(options, seed, out, document.get());
        if (!options.savePath.empty()) {
            const std::string error = zym::batch::saveDocumentFile(options.savePath, *lab);
            if (!error.empty()) {
                std::cerr << "zymotica-batch: " << error << '\n';
                return 1;
            }
        }
    }
    out.flush();
    if (!out) {
        std::cerr << "zymotica-batch: writing the output failed\n";
        return 1;
    }
    return 0;
}
