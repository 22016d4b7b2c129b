#include "shell/app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace zym {
namespace {

// The options Qt's applications read (QGuiApplication, QApplication and the
// X11 platform), each also written with two dashes, as Qt allows.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session",        "display",       "geometry", "style",          "stylesheet"};
constexpr std::array<std::string_view, 2> kQtFlags = {"reverse", "widgetcount"};
// Written -name=value, in one argument.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {"style", "stylesheet", "qmljsdebugger"};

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

CommandLine refused(std::string line) { return ending(CommandLine::Action::Refused, std::move(line)); }

const char* const kReportUsage = "usage: zymotica --report OUT.pdf DOCUMENT";

// The largest seed: the random sequence's states run below 2^31 - 1.
constexpr uint32_t kLargestSeed = 2147483646;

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
           "       zymotica --seed S [--] [DOCUMENT]\n"
           "       zymotica --report OUT.pdf DOCUMENT\n"
           "       zymotica --help | --version\n"
           "Opens the laboratory document DOCUMENT (*.zym), or an untitled laboratory.\n"
           "  --report OUT.pdf DOCUMENT  print the newest experiment of DOCUMENT into\n"
           "                 OUT.pdf, with no window and no display, and exit\n"
           "  --seed S       0 to 2147483646: the populations and runs start from S instead\n"
           "                 of the clock, so the same actions replay the same epidemics\n"
           "  --             what follows is the document, even if its name begins with '-'\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "Qt's options go before '--': -style NAME, -stylesheet FILE, -platform NAME,\n"
           "-reverse, -qwindowgeometry WxH+X+Y, -display DISPLAY... (see zymotica(1)).\n";
}

CommandLine readCommandLine(int argc, char* argv[])
{
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    // --report is only ever the first argument, followed by exactly its two files.
    if (!args.empty() && args[0] == "--report") {
        if (args.size() != 3 || args[1].empty() || args[2].empty()) return refused(kReportUsage);
        CommandLine result;
        result.action = CommandLine::Action::Report;
        result.pdf = args[1];
        result.document = args[2];
        result.qtArguments = {argv[0], nullptr};
        return result;
    }

    CommandLine result;
    result.qtArguments.push_back(argv[0]);
    bool onlyDocuments = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        const bool option = !onlyDocuments && arg.size() > 1 && arg[0] == '-';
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
        if (arg == "--seed") {
            const std::optional<uint32_t> seed = k + 1 < args.size() ? seedValue(args[k + 1]) : std::nullopt;
            if (!seed) return refused("--seed needs a whole number from 0 to 2147483646");
            result.seed = seed;
            ++k;
            continue;
        }

        const std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        const size_t equals = name.find('=');
        if (among(kQtFlags, name) ||
            (equals != std::string_view::npos && among(kQtOptionsWithEquals, name.substr(0, equals)))) {
            result.qtArguments.push_back(argv[k + 1]);
            continue;
        }
        if (among(kQtOptionsWithValue, name)) {
            if (k + 1 >= args.size()) return refused(std::string(arg) + " needs a value");
            result.qtArguments.push_back(argv[k + 1]);
            result.qtArguments.push_back(argv[k + 2]);
            ++k;
            continue;
        }
        return refused("unknown option '" + std::string(arg) +
                       "' (zymotica --help lists the options; a document whose name begins with '-' goes after --)");
    }
    result.qtArguments.push_back(nullptr);
    return result;
}

}  // namespace zym
