#pragma once
// zymotica's command line, read before Qt sees any of it: the program's own
// options, the document, and the few arguments that are Qt's to read. Qt is
// given only those, so a document's name is never taken for a Qt option.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/app/interface_language.h"

namespace zym {

struct CommandLine {
    enum class Action {
        Open,     // the window, with `document` (none: an untitled laboratory)
        Report,   // --report: `document` printed into `pdf`, no window
        Help,     // the usage on standard output
        Version,  // the version on standard output
        Refused,  // a usage error: `error` is the line for standard error
    };
    Action action = Action::Open;
    bool hasDocument = false;  // an empty name is a document too
    std::string document;
    std::string pdf;
    // --compare K1,K2,...: the report is the page comparing these
    // experiments (1 = the oldest), K1 the one shown with its areas.
    std::vector<int> compare;
    // --seed S: the window's random sequence starts from S, not the clock.
    std::optional<uint32_t> seed;
    // --lang fr|en: the interface's language instead of the session's.
    std::optional<InterfaceLanguage> language;
    // What QApplication gets: the program's name, the Qt options given
    // before "--" (with their values), then a null pointer. The pointers
    // are argv's.
    std::vector<char*> qtArguments;
    std::string error;  // without the "zymotica: " prefix
};

CommandLine readCommandLine(int argc, char* argv[]);

// The most experiments --compare names.
inline constexpr int kMostComparedInReport = 3;

// The text of --help, ending with a newline.
std::string commandLineUsage();

}  // namespace zym
