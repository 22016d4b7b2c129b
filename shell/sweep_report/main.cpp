// zymotica-sweep-report [options] OUT SUMMARY.csv: a sweep's summary rows
// reduced to one row per combination (OUT.csv) and drawn (OUT.png, OUT.svg,
// OUT.pdf); with --threshold, the answer in one sentence per line.

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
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

// Prints to standard error under the program's name and returns status, so callers can write
// "return fail(...)". Usage mistakes use 2; failures to read or write use the default 1.
int fail(const std::string& message, int status = 1)
{
    std::fprintf(stderr, "zymotica-sweep-report: %s\n", message.c_str());
    return status;
}

// error is filled with the quoted path and the writer's reason only on failure.
bool write(const std::string& path, const QByteArray& bytes, std::string& error)
{
    const zym::WholeFileWrite written = zym::writeWholeFile(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    if (!written.ok()) error = "'" + path + "': " + written.error.reason;
    return written.ok();
}

// A decimal number, all of the text, with an optional unit after it.
std::optional<double> decimalOf(const std::string& text, const std::string& unit = "")
{
    // The unit is cut only when it ends the text, so "85mm" and "85" give 85 while "85 mm" fails
    // on the space. The fixed format takes no exponent. Empty text, a bare unit, leftover
    // characters and any non-finite value all give nullopt.
    std::string digits = text;
    if (!unit.empty() && digits.ends_with(unit)) digits.resize(digits.size() - unit.size());
    double value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string usage =
        "usage: zymotica-sweep-report [--threshold T] [--took-off-above F] [--figure-width W] OUT SUMMARY.csv\n"
        "  writes OUT.csv (one row per combination) and its figure OUT.png (300 dpi), OUT.svg and OUT.pdf\n"
        "  --threshold T       a share of the population, above 0 and at most 1: for each agent, density and\n"
        "                      mobility, the coverage where the mean attack rate goes under it, with its 95 %\n"
        "                      interval, and the lowest from which the mean's whole interval is under it\n"
        "                      (a sentence on standard output, columns in OUT.csv, a line in the figure)\n"
        "  --took-off-above F  a run took off when its attack rate is above F (0 to 1; default: when anyone\n"
        "                      was infected)\n"
        "  --figure-width W    the figure's width in millimetres, 40 to 300 (85mm: a column, 180mm: a page;\n"
        "                      default 85mm); its text is 7 and 8 pt at that width\n"
        "  (-- before OUT when its name begins with '-')\n";
    std::vector<std::string> positional;
    std::optional<double> threshold;
    zym::sweep::TookOffRule rule;
    double widthMm = zym::sweep::kFigureWidthDefault;
    // Repeating an option is rejected rather than letting the last one win.
    std::vector<std::string> given;  // each option once
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        // After "--" every word is positional, even one that begins with '-'.
        if (optionsEnded) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Accepted only as the last word; they exit with 0 before any file is read.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            // Nothing goes with them: a word after them is a mistake, not something to ignore.
            if (k + 1 < argc) return fail(arg + " takes nothing after it: '" + argv[k + 1] + "'", 2);
            if (arg == "--version") {
                std::printf("zymotica-sweep-report %s\n", ZYM_VERSION);
                return 0;
            }
            std::fputs(usage.c_str(), stdout);
            return 0;
        }
        if (arg == "--threshold" || arg == "--took-off-above" || arg == "--figure-width") {
            if (std::find(given.begin(), given.end(), arg) != given.end())
                return fail(arg + " is given twice; allowed: once", 2);
            given.push_back(arg);
            // The next word is always taken as the value, so "--threshold --x" fails on parsing
            // "--x".
            if (k + 1 >= argc) return fail(arg + " needs a value\n" + usage, 2);
            const std::string value = argv[++k];
            if (arg == "--threshold") {
                threshold = decimalOf(value);
                if (!threshold || *threshold <= 0 || *threshold > 1)
                    return fail("--threshold '" + value + "' is not allowed; allowed: a number above 0 and at most 1",
                                2);
            } else if (arg == "--took-off-above") {
                rule.above = decimalOf(value);
                // Left unset when not given, which keeps the rule's default.
                if (!rule.above || *rule.above < 0 || *rule.above >= 1)
                    return fail("--took-off-above '" + value + "' is not allowed; allowed: a number from 0 to below 1",
                                2);
            } else {
                const std::optional<double> w = decimalOf(value, "mm");
                if (!w || *w < zym::sweep::kFigureWidthMin || *w > zym::sweep::kFigureWidthMax)
                    return fail("--figure-width '" + value + "' is not allowed; allowed: millimetres from 40 to 300, "
                                "as 85 or 85mm", 2);
                widthMm = *w;
            }
            continue;
        }
        // Only words beginning "--" are options here; "-x" becomes a positional.
        if (arg.starts_with("--")) return fail("unknown option '" + arg + "'\n" + usage, 2);
        positional.push_back(arg);
    }
    // OUT is a prefix that gets the four suffixes appended.
    if (positional.size() != 2 || positional[0].empty()) return fail("needs OUT and SUMMARY.csv\n" + usage, 2);
    const std::string out = positional[0];
    const std::string summaryPath = positional[1];
    // The order must match the order of files at the writing step; k pairs them.
    const char* const suffixes[] = {".csv", ".png", ".svg", ".pdf"};

    // The summary a report reads is never one of the files it writes.
    for (const char* suffix : suffixes)
        if (zym::sameRegularFile(out + suffix, summaryPath))
            return fail("'" + out + suffix + "' is the summary it reads; allowed: another OUT", 2);
    std::ifstream in(summaryPath);
    if (!in) return fail("'" + summaryPath + "' cannot be read");
    const zym::sweep::SummaryFile summary = zym::sweep::readSummary(in);
    // An errorLine of 0 means no line number is shown.
    if (!summary.error.empty())
        return fail(summaryPath + (summary.errorLine ? ":" + std::to_string(summary.errorLine) : std::string()) +
                    ": " + summary.error);
    if (summary.rows.empty()) return fail(summaryPath + ": no summary row");
    // Reports are reduced under the took-off rule. The threshold goes into the figure for its
    // dashed line.
    zym::sweep::FigureData figure{zym::sweep::reduce(summary.rows, rule), threshold};
    std::vector<zym::sweep::ThresholdAnswer> answers;
    // With no threshold, answers stay empty: no CSV columns filled from them and nothing printed.
    if (threshold) answers = zym::sweep::answerThreshold(figure.reports, *threshold);

    // The summary's own provenance lines, then this report and its source, then the method lines
    // for the rule and threshold.
    std::vector<std::string> provenance = summary.provenance;
    provenance.push_back(std::string("report zymotica-sweep-report ") + ZYM_VERSION + " from " + summaryPath);
    for (const std::string& line : zym::sweep::methodLines(rule, threshold)) provenance.push_back(line);
    std::ostringstream csv;
    zym::sweep::writeReport(csv, provenance, figure.reports, answers);

    // Drawing needs fonts, not a screen, nor a runtime folder of the session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folder is used only when XDG_RUNTIME_DIR is unset or empty. It is made owner-only and
    // lives until main returns.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // Qt sees only the program name, so the report's options never reach it. qtArgc is declared
    // before app, so it outlives it.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Everything is made before anything is written.
    const QByteArray files[] = {QByteArray::fromStdString(csv.str()), zym::sweep::plotPng(figure, widthMm),
                                zym::sweep::plotSvg(figure, widthMm), zym::sweep::plotPdf(figure, widthMm)};
    std::string error;
    // Files are written in suffix order; on a failure the ones before it stay written.
    for (size_t k = 0; k < std::size(files); ++k)
        if (!write(out + suffixes[k], files[k], error)) return fail(error);
    // The sentences are printed only after every file is written.
    for (const zym::sweep::ThresholdAnswer& a : answers) std::printf("%s\n", zym::sweep::thresholdSentence(a).c_str());
    return 0;
}
