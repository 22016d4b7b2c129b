// zymotica-sweep-report OUT SUMMARY.csv: a sweep's summary rows reduced to
// one row per combination (OUT.csv) and drawn (OUT.png, OUT.svg).

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/bounded_reading.h"
#include "files/whole_file_writer.h"
#include "shell/sweep_report/sweep_plot.h"
#include "tools/sweep_report/sweep_statistics.h"

namespace {

int fail(const std::string& message, int status = 1)
{
    std::fprintf(stderr, "zymotica-sweep-report: %s\n", message.c_str());
    return status;
}

bool write(const std::string& path, const QByteArray& bytes, std::string& error)
{
    const zym::WholeFileWrite written = zym::writeWholeFile(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    if (!written.ok()) error = "'" + path + "': " + written.error.reason;
    return written.ok();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string usage = "usage: zymotica-sweep-report OUT SUMMARY.csv\n"
                              "  writes OUT.csv (one row per combination), OUT.png and OUT.svg\n"
                              "  (-- OUT SUMMARY.csv when OUT begins with '-')\n";
    std::vector<std::string> words(argv + 1, argv + argc);
    const bool help = !words.empty() && (words[0] == "--help" || words[0] == "-h");
    if ((help || (!words.empty() && words[0] == "--version")) && words.size() > 1)
        return fail(words[0] + " takes nothing after it: '" + words[1] + "'", 2);
    if (help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (words.size() == 1 && words[0] == "--version") {
        std::printf("zymotica-sweep-report %s\n", ZYM_VERSION);
        return 0;
    }
    // "--" before OUT when its name begins with '-'.
    if (words.size() == 3 && words[0] == "--") words.erase(words.begin());
    if (words.size() != 2 || words[0].empty()) return fail("needs OUT and SUMMARY.csv\n" + usage, 2);
    const std::string out = words[0];
    const std::string summaryPath = words[1];

    // The summary a report reads is never one of the files it writes.
    for (const char* suffix : {".csv", ".png", ".svg"})
        if (zym::sameRegularFile(out + suffix, summaryPath))
            return fail("'" + out + suffix + "' is the summary it reads; allowed: another OUT", 2);
    std::ifstream in(summaryPath);
    if (!in) return fail("'" + summaryPath + "' cannot be read");
    const zym::sweep::SummaryFile summary = zym::sweep::readSummary(in);
    if (!summary.error.empty()) return fail("'" + summaryPath + "': " + summary.error);
    if (summary.rows.empty()) return fail("'" + summaryPath + "' has no summary row");
    const std::vector<zym::sweep::CombinationReport> reports = zym::sweep::reduce(summary.rows);

    std::vector<std::string> provenance = summary.provenance;
    provenance.push_back(std::string("report zymotica-sweep-report ") + ZYM_VERSION + " from " + summaryPath);
    std::ostringstream csv;
    zym::sweep::writeReport(csv, provenance, reports);

    // Drawing needs fonts, not a screen, nor a runtime folder of the session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QString title = QStringLiteral("Attack rate against vaccination coverage");
    std::string error;
    if (!write(out + ".csv", QByteArray::fromStdString(csv.str()), error) ||
        !write(out + ".png", zym::sweep::plotPng(reports, title), error) ||
        !write(out + ".svg", zym::sweep::plotSvg(reports, title), error))
        return fail(error);
    return 0;
}
