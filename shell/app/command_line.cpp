/*
 * Reads argv into a CommandLine before QApplication exists. readCommandLine strips a leading
 * --lang and reads the rest again, hands a first --report to reportCommandLine, and otherwise
 * walks the words once. That walk takes one document, the program's own options and the listed Qt
 * options, whose argv pointers are copied into qtArguments. Each usage error stops reading at the
 * first fault and comes back as a Refused line built by refused; help and version come back
 * through ending with no other field set.
 */
#include "shell/app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <variant>

namespace zym {
namespace {

// The options Qt's applications read (QGuiApplication, QApplication and the
// X11 platform), each also written with two dashes, as Qt allows.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session",        "display",       "geometry", "style",          "stylesheet"};
// Qt options taken alone, with no value after them.
constexpr std::array<std::string_view, 2> kQtFlags = {"reverse", "widgetcount"};
// Written -name=value, in one argument.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {"style", "stylesheet", "qmljsdebugger"};

// An exact, case-sensitive match: "-Style" is no Qt option.
template <size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A command line that opens nothing: help, version, or a usage error.
CommandLine ending(CommandLine::Action action, std::string error = {})
{
    CommandLine result;
    result.action = action;
    result.error = std::move(error);
    return result;
}

// Each usage error goes through here, its line kept in error.
CommandLine refused(std::string line) { return ending(CommandLine::Action::Refused, std::move(line)); }

// The report's usage line: the words scripts have always seen first.
const char* const kReportUsage = "usage: zymotica --report OUT.pdf DOCUMENT [--compare K1,K2,K3]";
const char* const kReportCompareUsage = "usage: zymotica --report OUT.pdf DOCUMENT --compare K1,K2,K3";
const char* const kCompareUsage = "--compare needs 1 to 3 experiment positions separated by commas, 1 = the oldest "
                                  "(as in --compare 1,3)";
// Positions beyond any laboratory's experiments are refused at once.
constexpr int kLargestPosition = 15;

// "1,3,2": the positions, or the line that says what is wrong with them.
std::variant<std::vector<int>, std::string> comparePositions(std::string_view list)
{
    std::vector<int> positions;
    const std::string named = "--compare '" + std::string(list) + "': ";
    size_t at = 0;
    for (int n = 1;; ++n) {
        // find gives npos on the last item, clamped to the list's size. In "1,3" the first pass
        // takes "1" (comma at 1) and the second takes "3" (comma at 3, the end), which ends the
        // loop.
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string_view item = list.substr(at, comma - at);
        const std::string which = "'" + std::string(item) + "' is not a position: ";
        int k = 0;
        // from_chars reports an overflowing number as result_out_of_range but still moves end past
        // its digits, so "99999999999" counts as a number and is refused as out of range. A
        // leading '-' is read, so "-1" parses to -1 and is out of range; "+1" and "1a" are not
        // whole numbers.
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), k);
        const bool number = !item.empty() && end == item.data() + item.size() &&
                            (error == std::errc() || error == std::errc::result_out_of_range);
        // Checked before the number test, so "" and "1,,2" name the empty item: the whole list, or
        // item 2.
        if (item.empty())
            return named + which + (list.empty() ? "the list is empty" : "item " + std::to_string(n) + " is empty") +
                   "; " + kCompareUsage;
        if (!number) return named + which + "not a whole number; " + kCompareUsage;
        if (error != std::errc() || k < 1 || k > kLargestPosition)
            return named + which + "out of range; allowed: 1 to " + std::to_string(kLargestPosition) + ", 1 = the oldest";
        // Duplicates are refused: "1,1" names experiment 1 twice.
        if (std::find(positions.begin(), positions.end(), k) != positions.end())
            return named + "names experiment " + std::to_string(k) + " twice; allowed: each once";
        positions.push_back(k);
        if (comma == list.size()) break;
        at = comma + 1;
    }
    // Counted only after every item passed, so "1,2,3,4" is refused for its length alone.
    if (int(positions.size()) > kMostComparedInReport)
        return named + "names " + std::to_string(positions.size()) + " experiments; at most " +
               std::to_string(kMostComparedInReport) + " go on one page";
    return positions;
}

// zymotica --report OUT.pdf ...: the word after --report is always the PDF,
// and the rest is the document with --compare LIST before or after it, a
// "--" before a document whose name begins with '-'. The forms scripts have
// always used read as they did: a lone word after the PDF is the document
// whatever it is (--compare included), and so is the word before a trailing
// --compare LIST.
CommandLine reportCommandLine(char* argv0, const std::vector<std::string_view>& args)
{
    CommandLine result;
    // rest is everything after --report and the PDF; min keeps it empty when the PDF is missing.
    const std::vector<std::string_view> rest(args.begin() + std::min<size_t>(args.size(), 2), args.end());
    // Whenever --compare appears anywhere in rest, the usage shown is the one with --compare
    // required.
    const char* const usage =
        std::find(rest.begin(), rest.end(), "--compare") == rest.end() ? kReportUsage : kReportCompareUsage;
    if (args.size() < 2 || args[1].empty()) return refused(usage);
    result.pdf = args[1];
    std::optional<std::string_view> document, list;
    // The old forms are matched by their shape before any option is read. "a --compare 1,3" is
    // document a with list 1,3, and a lone word is the document even when it is "--compare" or
    // begins with '-'.
    if (rest.size() == 1 || (rest.size() == 3 && rest[1] == "--compare")) {
        document = rest[0];
        if (rest.size() == 3) list = rest[2];
    } else {
        bool onlyDocuments = false;
        for (size_t k = 0; k < rest.size(); ++k) {
            const std::string_view arg = rest[k];
            // After "--" every word, "--compare" included, is a document name.
            if (!onlyDocuments && arg == "--") {
                onlyDocuments = true;
            } else if (!onlyDocuments && arg == "--compare") {
                if (list) return refused("--compare is given twice; allowed: once");
                // A --compare given as the last word has no list.
                if (k + 1 >= rest.size()) return refused(kCompareUsage);
                list = rest[++k];
            } else if (!onlyDocuments && arg == "--report") {
                return refused("--report is given twice; allowed: once");
            } else if (!onlyDocuments && arg.size() > 1 && arg[0] == '-') {
                return refused("unknown option '" + std::string(arg) + "' after --report; " + usage +
                               " (a document whose name begins with '-' goes after --)");
            } else if (document) {
                return refused("one document at a time: '" + std::string(arg) + "' is one too many; " + usage);
            } else {
                document = arg;
            }
        }
    }
    // The list is checked only after every word was read, so an unknown option or a second
    // document is reported before a bad list.
    if (list) {
        auto positions = comparePositions(*list);
        if (auto* line = std::get_if<std::string>(&positions)) return refused(*line);
        result.compare = std::get<std::vector<int>>(positions);
    }
    // No document, or an empty name, is refused: unlike the window's line, a report always needs a
    // document.
    if (!document || document->empty()) return refused(usage);
    result.action = CommandLine::Action::Report;
    result.document = *document;
    // A report passes no Qt option: QApplication gets the program's name and the closing null
    // pointer.
    result.qtArguments = {argv0, nullptr};
    return result;
}

// The largest seed: the random sequence's states run below 2^31 - 1.
constexpr uint32_t kLargestSeed = 2147483646;

// from_chars into an unsigned type refuses a leading '-', so "-1" is no seed. "12x" is refused
// because end stops before the 'x'. Text above 4294967295 overflows and is refused, as is any
// value past kLargestSeed.
std::optional<uint32_t> seedValue(std::string_view text)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > kLargestSeed)
        return std::nullopt;
    return value;
}

}  // namespace

std::string commandLineUsage()
{
    return "usage: zymotica [QT-OPTION...] [--] [DOCUMENT]\n"
           "       zymotica [--lang fr|en] [--seed S] [--] [DOCUMENT]\n"
           "       zymotica [--lang fr|en] --report OUT.pdf [--compare K1,K2,K3] [--] DOCUMENT\n"
           "       zymotica [--lang fr|en] --report OUT.pdf DOCUMENT [--compare K1,K2,K3]\n"
           "       zymotica --help | --version\n"
           "Opens the laboratory document DOCUMENT (*.zym), or an untitled laboratory.\n"
           "  --report OUT.pdf DOCUMENT  print the newest experiment of DOCUMENT that was\n"
           "                 run into OUT.pdf, with no window and no display, and exit\n"
           "  --compare K1,K2,K3  with --report: instead, one page comparing 1 to 3\n"
           "                 experiments of DOCUMENT by position (1 = the oldest), each\n"
           "                 from its day 0, K1 drawn with its areas, the others in outline;\n"
           "                 before or after DOCUMENT\n"
           "  --lang fr|en   the interface's language (French or English), instead of\n"
           "                 the one the session's locale asks for\n"
           "  --seed S       0 to 2147483646: the populations and runs start from S instead\n"
           "                 of the clock, so the same actions replay the same epidemics\n"
           "  --             what follows is the document, even if its name begins with '-'\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "An option is given once; nothing follows --help or --version. This help is\n"
           "in English whatever the locale, as the command line's messages are.\n"
           "Qt's options go before '--': -style NAME, -stylesheet FILE, -platform NAME,\n"
           "-reverse, -qwindowgeometry WxH+X+Y, -display DISPLAY... (see zymotica(1)).\n";
}

const char* const kLangUsage = "--lang needs fr or en";

CommandLine readCommandLine(int argc, char* argv[])
{
    // --lang L may come before everything, --report included.
    if (argc >= 2 && std::string_view(argv[1]) == "--lang") {
        // A --lang with no word after it, or with a word other than fr or en, is refused before
        // the rest is read.
        const std::optional<InterfaceLanguage> language =
            argc >= 3 ? interfaceLanguageNamed(argv[2]) : std::nullopt;
        if (!language) return refused(kLangUsage);
        // The rest is read as a command line of its own, with argv[0] first, so --report may still
        // come right after "--lang L".
        std::vector<char*> rest{argv[0]};
        rest.insert(rest.end(), argv + 3, argv + argc);
        CommandLine result = readCommandLine(int(rest.size()), rest.data());
        // A second --lang in the rest is refused, unless the rest was already refused for
        // something else; that earlier line is then kept.
        if (result.action != CommandLine::Action::Refused && result.language)
            return refused("--lang is given twice; allowed: once");
        // reportCommandLine leaves language unset, so a leading --lang applies to reports too.
        if (!result.language) result.language = language;
        return result;
    }
    // args skips argv[0] (and is empty when argc is 0), so args[k] is argv[k + 1].
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    // --report is only ever the first argument.
    if (!args.empty() && args[0] == "--report") return reportCommandLine(argv[0], args);

    CommandLine result;
    result.qtArguments.push_back(argv[0]);
    bool onlyDocuments = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // After "--" nothing is an option, and a lone "-" never is: both are taken as the
        // document.
        const bool option = !onlyDocuments && arg.size() > 1 && arg[0] == '-';
        // Help and the version end the command line: a word after them is
        // a mistake, not something to ignore.
        if (option && (arg == "--help" || arg == "-h" || arg == "--version") && k + 1 < args.size())
            return refused(std::string(arg) + " takes nothing after it: '" + std::string(args[k + 1]) + "'");
        // An empty argument is a document too: hasDocument, not the name, records that one was
        // given.
        if (!option) {
            if (result.hasDocument)
                return refused("one document at a time: '" + std::string(arg) + "' is one too many");
            result.hasDocument = true;
            result.document = arg;
            continue;
        }
        if (arg == "--") {
            onlyDocuments = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return ending(CommandLine::Action::Help);
        if (arg == "--version") return ending(CommandLine::Action::Version);
        if (arg == "--report") return refused(std::string("--report comes first: ") + kReportUsage);
        // Checked before the value is read, so "--seed 1 --seed x" is refused for the repetition,
        // not for the bad value.
        if ((arg == "--lang" && result.language) || (arg == "--seed" && result.seed))
            return refused(std::string(arg) + " is given twice; allowed: once");
        if (arg == "--lang") {
            const std::optional<InterfaceLanguage> language =
                k + 1 < args.size() ? interfaceLanguageNamed(args[k + 1]) : std::nullopt;
            if (!language) return refused(kLangUsage);
            result.language = language;
            ++k;
            continue;
        }
        if (arg == "--seed") {
            const std::optional<uint32_t> seed = k + 1 < args.size() ? seedValue(args[k + 1]) : std::nullopt;
            if (!seed) return refused("--seed needs a whole number from 0 to 2147483646");
            result.seed = seed;
            ++k;
            continue;
        }

        // Qt accepts one or two dashes: "-style" and "--style" both give the name "style".
        // "-style=X" gives "style=X", which is matched by its part before '='.
        const std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        const size_t equals = name.find('=');
        if (among(kQtFlags, name) ||
            (equals != std::string_view::npos && among(kQtOptionsWithEquals, name.substr(0, equals)))) {
            // argv[k + 1] is this very word, because args starts one after argv. It is copied as
            // given, with its dashes and any "=value".
            result.qtArguments.push_back(argv[k + 1]);
            continue;
        }
        if (among(kQtOptionsWithValue, name)) {
            // A Qt option such as "-platform" given as the last word has no value.
            if (k + 1 >= args.size()) return refused(std::string(arg) + " needs a value");
            // The option word and its value are argv[k + 1] and argv[k + 2]; ++k then skips the
            // value.
            result.qtArguments.push_back(argv[k + 1]);
            result.qtArguments.push_back(argv[k + 2]);
            ++k;
            continue;
        }
        return refused("unknown option '" + std::string(arg) +
                       "' (zymotica --help lists the options; a document whose name begins with '-' goes after --)");
    }
    // QApplication's argv ends with a null pointer, which main leaves out of the count it passes.
    result.qtArguments.push_back(nullptr);
    return result;
}

}  // namespace zym
