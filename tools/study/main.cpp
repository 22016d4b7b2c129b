// zymotica-study: a study of every combination of the settings' values, on
// the cores of this machine. Status 0 when everything was written, 1 when the
// output could not be written, 2 for a usage error.

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "files/whole_file_writer.h"
#include "tools/batch/batch.h"
#include "tools/study/study.h"

namespace {

int fail(int status, const std::string& line)
{
    std::cerr << "zymotica-study: " << line << '\n';
    return status;
}

std::string outputName(const std::string& path) { return path.empty() ? "standard output" : "--out '" + path + "'"; }

// Writes the text to standard output or the file, whole or not at all.
int write(const std::string& path, const std::string& text)
{
    if (path.empty()) {
        zym::WholeFileWriter out(STDOUT_FILENO);
        out.write(text);
        if (!out.commit()) return fail(1, "standard output: " + out.error().reason);
        return 0;
    }
    const zym::WholeFileWrite written =
        zym::writeWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written.ok()) return fail(1, outputName(path) + ": " + written.error.reason);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace zym::study;
    const StudyParse parsed = parseStudyArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(2, parsed.error);
    const StudyOptions& o = parsed.options;
    const Design& d = o.design;
    if (o.help) return write({}, studyUsage());
    if (o.version) return write({}, "zymotica-study " ZYM_VERSION "\n");

    // The agents of a document, read once for every shard.
    std::unique_ptr<zym::LaboratoryDocument> catalogue;
    if (!o.agentsFrom.empty()) {
        catalogue = std::make_unique<zym::LaboratoryDocument>();
        if (const std::string error = zym::batch::readDocumentFile("--agents-from", o.agentsFrom, *catalogue);
            !error.empty())
            return fail(1, error);
        if (const std::string unknown = unknownAgent(d, catalogue.get(), o.agentsFrom); !unknown.empty())
            return fail(2, unknown);
    }

    if (const std::string fault = variantFault(d, catalogue.get()); !fault.empty()) return fail(2, fault);

    switch (o.mode) {
    case Mode::Header: return write(o.outPath, studyColumnLine(d) + '\n');
    case Mode::Count:
        return write(o.outPath, std::to_string(shardCount(d)) + " shards, " + std::to_string(runCount(d)) + " runs\n");
    case Mode::List: {
        std::string text = "shard agent density coverage mobility runs seed\n";
        for (const Shard& s : planShards(d))
            text += std::to_string(s.index) + ' ' + s.agent + ' ' + std::to_string(s.density) + ' ' +
                    std::to_string(s.coverage) + ' ' + std::to_string(s.mobility) + ' ' + std::to_string(s.runs) + ' ' +
                    std::to_string(s.seed) + '\n';
        return write(o.outPath, text);
    }
    case Mode::Shard: return write(o.outPath, shardRows(d, planShards(d)[size_t(o.shard)], catalogue.get()));
    case Mode::Study: break;
    }

    // The output is checked now, so that a long study is not made for nothing.
    if (!o.outPath.empty())
        if (const zym::FileError error = zym::WholeFileWriter::check(o.outPath); error.failed())
            return fail(1, outputName(o.outPath) + ": " + error.reason);
    const std::vector<Shard> shards = planShards(d);
    std::vector<std::string> rows(shards.size());
    const int jobs = std::max(1, std::min<int>(o.jobs.value_or(int(std::thread::hardware_concurrency())), int(shards.size())));
    if (!o.quiet)
        std::cerr << "zymotica-study: " << shards.size() << " shards of at most " << d.shardRuns << " runs on " << jobs
                  << (jobs == 1 ? " thread\n" : " threads\n");
    std::atomic<size_t> next{0}, done{0};
    std::mutex progress;
    const bool terminal = isatty(STDERR_FILENO) && !o.quiet;
    const auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < shards.size();) {
            rows[k] = shardRows(d, shards[k], catalogue.get());
            const size_t finished = done.fetch_add(1) + 1;
            if (o.quiet) continue;
            const std::lock_guard lock(progress);
            const Shard& s = shards[k];
            if (terminal)
                std::cerr << "\rzymotica-study: " << finished << " / " << shards.size() << " shards" << std::flush;
            else
                std::cerr << "zymotica-study: shard " << s.index << " done, of " << shards.size() << " (" << s.agent
                          << ", density " << s.density << ", coverage " << s.coverage << ", mobility " << s.mobility
                          << ", runs " << s.runs << ", seed " << s.seed << ")\n";
        }
    };
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    if (terminal) std::cerr << '\n';

    std::string text;
    if (d.summary) text += provenance(d, ZYM_VERSION, catalogue.get());
    text += studyColumnLine(d) + '\n';
    for (const std::string& r : rows) text += r;
    return write(o.outPath, text);
}
