// zymotica's command line: what the program does with each form, and what
// argv Qt is given (a document's name never, the Qt options always).

#include "shell/app/command_line.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

using Action = zym::CommandLine::Action;

// Checks how zym::readCommandLine sorts a process's arguments into an action (open, report, help,
// version or refused), one optional document, report settings, a seed and an interface language,
// and which words it passes on as Qt's argv. read() builds a real argv for each case, and
// qtArguments() turns the returned null-terminated list back into strings, so every check compares
// plain vectors. The tables pin the word-by-word rules: "--" makes the next word the document
// whatever it looks like, a Qt option that takes a value keeps it even when the value starts with
// a dash, and every refusal is one line naming the argument at fault. The last test checks
// sessionInterfaceLanguage through a lookup function instead of the process environment.
zym::CommandLine read(std::vector<std::string> args)
{
    // argv's strings live as long as the test, as a process's do.
    static std::list<std::string> kept;
    // The strings live in a std::list because adding to it never moves earlier elements, so each
    // data() pointer handed out by earlier calls stays valid; element zero is the program name.
    std::vector<char*> argv{kept.emplace_back("zymotica").data()};
    for (const std::string& a : args) argv.push_back(kept.emplace_back(a).data());
    // The trailing null follows the C convention for argv but is not counted: with two arguments
    // argv holds four entries and argc is 4 - 1 = 3.
    argv.push_back(nullptr);
    return zym::readCommandLine(int(argv.size()) - 1, argv.data());
}

std::vector<std::string> qtArguments(const zym::CommandLine& c)
{
    std::vector<std::string> result;
    // An empty list returns at once, so the check below never reads back() of an empty vector; the
    // expected lists all hold at least the program name, so an empty one still fails the
    // comparison.
    if (c.qtArguments.empty()) return result;
    EXPECT_EQ(c.qtArguments.back(), nullptr) << "Qt's argv ends with a null pointer";
    // k + 1 < size stops before the final null entry, so {"zymotica", "-reverse", nullptr} gives
    // two strings.
    for (size_t k = 0; k + 1 < c.qtArguments.size(); ++k) result.emplace_back(c.qtArguments[k]);
    return result;
}

}  // namespace

TEST(CommandLine, OpensOneDocumentAndGivesQtOnlyItsOwnOptions)
{
    struct Case {
        std::vector<std::string> args;
        bool hasDocument;
        std::string document;
        std::vector<std::string> qt;
    };
    // Each row: the words after the program name, whether a document is named, its name, and the
    // whole argv Qt must get. "-qwindowtitle" takes "-x" as its value, so labo.zym is still the
    // one document; "--reverse" with two dashes still reaches Qt; a lone "-" is a document. The
    // last row shows that hasDocument, not an empty name, tells a document given as "" from none.
    const Case cases[] = {
        {{}, false, "", {"zymotica"}},
        {{"labo.zym"}, true, "labo.zym", {"zymotica"}},
        {{"--", "-reverse"}, true, "-reverse", {"zymotica"}},
        {{"-reverse"}, false, "", {"zymotica", "-reverse"}},
        {{"-style", "fusion", "labo.zym", "--reverse"}, true, "labo.zym", {"zymotica", "-style", "fusion", "--reverse"}},
        {{"-stylesheet=a.qss", "--platform", "xcb", "--", "--help"}, true, "--help",
         {"zymotica", "-stylesheet=a.qss", "--platform", "xcb"}},
        {{"-qwindowtitle", "-x", "labo.zym"}, true, "labo.zym", {"zymotica", "-qwindowtitle", "-x"}},
        {{"--", "--"}, true, "--", {"zymotica"}},
        {{"-"}, true, "-", {"zymotica"}},
        {{""}, true, "", {"zymotica"}},
    };
    for (const Case& c : cases) {
        const zym::CommandLine line = read(c.args);
        // Every failure reported later in this iteration, including the null check inside
        // qtArguments, carries the argument list.
        SCOPED_TRACE(testing::PrintToString(c.args));
        // On an unexpected refusal the error text is printed with the failure.
        EXPECT_EQ(line.action, Action::Open) << line.error;
        EXPECT_EQ(line.hasDocument, c.hasDocument);
        EXPECT_EQ(line.document, c.document);
        EXPECT_EQ(qtArguments(line), c.qt);
    }
}

TEST(CommandLine, ReportHelpAndVersion)
{
    // After --report the next two words are the PDF and the document even though both start with a
    // dash, and neither reaches Qt; without --compare the list stays empty.
    const zym::CommandLine report = read({"--report", "-reverse.pdf", "-reverse"});
    EXPECT_EQ(report.action, Action::Report);
    EXPECT_EQ(report.pdf, "-reverse.pdf");
    EXPECT_EQ(report.document, "-reverse");
    EXPECT_EQ(qtArguments(report), std::vector<std::string>{"zymotica"});
    EXPECT_TRUE(report.compare.empty());
    // The comparison's page: the positions in the order given.
    const zym::CommandLine compared = read({"--report", "out.pdf", "a.zym", "--compare", "3,1,12"});
    EXPECT_EQ(compared.action, Action::Report);
    EXPECT_EQ(compared.document, "a.zym");
    // The positions are kept in the order given, not sorted; 12 is inside the 1 to 15 range the
    // refusal cases name.
    EXPECT_EQ(compared.compare, (std::vector<int>{3, 1, 12}));
    // The document after "--", the list before or after it; a lone word
    // after the PDF, or the one before a trailing --compare, is the document
    // whatever it is, as it always was.
    const struct {
        std::vector<std::string> args;
        std::string document;
        std::vector<int> compare;
    } forms[] = {
        {{"--report", "out.pdf", "--compare"}, "--compare", {}},
        {{"--report", "out.pdf", "--"}, "--", {}},
        {{"--report", "out.pdf", "-x", "--compare", "2"}, "-x", {2}},
        {{"--report", "out.pdf", "--", "-doc.zym"}, "-doc.zym", {}},
        {{"--report", "out.pdf", "--compare", "2,1", "doc.zym"}, "doc.zym", {2, 1}},
        {{"--report", "out.pdf", "--compare", "3", "--", "-doc.zym"}, "-doc.zym", {3}},
        {{"--report", "out.pdf", "--", "--compare"}, "--compare", {}},
    };
    // Rows to trace: in "out.pdf --compare" the only word after the PDF is the document, so it is
    // "--compare"; in "-x --compare 2" the word before the trailing --compare is the document.
    // Compare the refusal "--report o.pdf -x a.zym", where -x is followed by another word and is
    // refused as an option.
    for (const auto& f : forms) {
        const zym::CommandLine line = read(f.args);
        SCOPED_TRACE(testing::PrintToString(f.args));
        EXPECT_EQ(line.action, Action::Report) << line.error;
        EXPECT_EQ(line.pdf, "out.pdf");
        EXPECT_EQ(line.document, f.document);
        EXPECT_EQ(line.compare, f.compare);
    }

    EXPECT_EQ(read({"--help"}).action, Action::Help);
    EXPECT_EQ(read({"-h"}).action, Action::Help);
    // --version is accepted after a document and Qt options; the refusal table shows that nothing
    // may follow it.
    EXPECT_EQ(read({"labo.zym", "-style", "fusion", "--version"}).action, Action::Version);
    // After "--" the word --version is only a document name, so the action is Open.
    EXPECT_EQ(read({"--", "--version"}).action, Action::Open);

    // The seed, at both ends of its range, before or after the document.
    for (const auto& [args, seed] : {std::pair{std::vector<std::string>{"--seed", "0"}, 0u},
                                     std::pair{std::vector<std::string>{"labo.zym", "--seed", "2147483646"}, 2147483646u},
                                     std::pair{std::vector<std::string>{"--seed", "7", "--", "-x.zym"}, 7u}}) {
        const zym::CommandLine line = read(args);
        EXPECT_EQ(line.action, Action::Open);
        // The seed is an optional; 2147483646 is the top of the accepted range, and the refusal
        // cases show 2147483647, one more, is refused.
        EXPECT_EQ(line.seed, std::optional<uint32_t>(seed));
        // --seed and its value are consumed here and are never passed on to Qt.
        EXPECT_EQ(qtArguments(line), std::vector<std::string>{"zymotica"});
    }
    // Without --seed the optional stays empty rather than holding 0, so a seed of 0 given on
    // purpose stays distinguishable.
    EXPECT_FALSE(read({"labo.zym"}).seed.has_value());
}

TEST(CommandLine, RefusesWithOneLineNamingTheArgument)
{
    // Each row pairs arguments with a fragment the error must contain, so a row pins only what
    // identifies the mistake. Order decides which mistake is named: in {"-x", "--help"} the
    // unknown option comes first, while in {"--help", "--bogus"} it is what follows help.
    // --compare outside a report is an unknown option, and a list given before the document is
    // described in more detail.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x", "--help"}, "unknown option '-x'"},
        {{"-reverse=1"}, "unknown option '-reverse=1'"},
        {{"-style"}, "-style needs a value"},
        {{"a.zym", "b.zym"}, "'b.zym' is one too many"},
        {{"--", "a.zym", "-b"}, "'-b' is one too many"},
        {{"--report"}, "usage: zymotica --report OUT.pdf DOCUMENT"},
        {{"--report", "out.pdf"}, "usage: zymotica --report OUT.pdf DOCUMENT"},
        {{"--report", "", "a.zym"}, "usage: zymotica --report OUT.pdf DOCUMENT"},
        {{"--report", "out.pdf", "a.zym", "b.zym"}, "usage: zymotica --report OUT.pdf DOCUMENT"},
        {{"a.zym", "--report", "out.pdf", "b.zym"}, "--report comes first"},
        {{"--report", "out.pdf", "a.zym", "--compare"}, "--compare needs 1 to 3 experiment positions"},
        {{"--report", "out.pdf", "a.zym", "--compare", ""}, "'' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "1,,2"}, "'' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "2,"}, "'' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "0"}, "'0' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "-1"}, "'-1' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "1;2"}, "'1;2' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "16"}, "'16' is not a position"},
        {{"--report", "out.pdf", "a.zym", "--compare", "2,1,2"}, "names experiment 2 twice"},
        {{"--report", "out.pdf", "a.zym", "--compare", "1,2,3,4"}, "at most 3 go on one page"},
        {{"--report", "out.pdf", "a.zym", "--compare", "1", "x"}, "usage: zymotica --report OUT.pdf DOCUMENT --compare"},
        {{"--report", "", "a.zym", "--compare", "1"}, "usage: zymotica --report OUT.pdf DOCUMENT --compare"},
        {{"a.zym", "--compare", "1"}, "unknown option '--compare'"},
        {{"--seed"}, "--seed needs a whole number from 0 to 2147483646"},
        {{"--seed", "2147483647"}, "--seed needs"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--seed", "12x"}, "--seed needs"},
        {{"--seed", ""}, "--seed needs"},
        // Each option once, nothing after help or the version.
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--lang", "en", "--lang", "fr"}, "--lang is given twice"},
        {{"--lang", "en", "a.zym", "--lang", "en"}, "--lang is given twice"},
        {{"--report", "a.pdf", "--report", "b.pdf", "d.zym"}, "--report is given twice"},
        {{"--report", "o.pdf", "--compare", "1", "--compare", "2", "d.zym"}, "--compare is given twice"},
        {{"--version", "extra"}, "--version takes nothing after it: 'extra'"},
        {{"--version", "--frobnicate"}, "--version takes nothing after it"},
        {{"--help", "--bogus"}, "--help takes nothing after it: '--bogus'"},
        {{"-h", "-h"}, "-h takes nothing after it"},
        {{"a.zym", "--help", "--"}, "--help takes nothing after it"},
        // What is wrong with a list given before the document.
        {{"--report", "o.pdf", "--compare", "1,,2", "d.zym"}, "'1,,2': '' is not a position: item 2 is empty"},
        {{"--report", "o.pdf", "--compare", "1,1", "d.zym"}, "names experiment 1 twice"},
        {{"--report", "o.pdf", "--compare", "99", "d.zym"}, "'99' is not a position: out of range; allowed: 1 to 15"},
        {{"--report", "o.pdf", "--compare", "99999999999", "d.zym"}, "out of range"},
        {{"--report", "o.pdf", "--compare", "x", "d.zym"}, "'x' is not a position: not a whole number"},
        {{"--report", "o.pdf", "--compare", "1,2,3,4", "d.zym"}, "names 4 experiments; at most 3 go on one page"},
        {{"--report", "o.pdf", "--compare", "1", "--"}, "usage: zymotica --report OUT.pdf DOCUMENT --compare"},
        {{"--report", "o.pdf", "--", "a.zym", "b.zym"}, "'b.zym' is one too many"},
        {{"--report", "o.pdf", "-x", "a.zym"}, "unknown option '-x' after --report"},
    };
    for (const auto& [args, named] : cases) {
        const zym::CommandLine line = read(args);
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(line.action, Action::Refused);
        // The error must contain the fragment and hold no newline, so it prints as one line.
        EXPECT_NE(line.error.find(named), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
    // The report's usage line begins with the words scripts have seen, and
    // names --compare.
    EXPECT_EQ(read({"--report"}).error, "usage: zymotica --report OUT.pdf DOCUMENT [--compare K1,K2,K3]");
}

// --lang chooses the interface's language, before --report too; anything
// but fr or en is refused with one line.
TEST(CommandLine, LangChoosesTheInterfaceLanguage)
{
    // language is an optional: false means no --lang was given.
    EXPECT_FALSE(read({}).language);
    EXPECT_EQ(read({"--lang", "en"}).language, zym::InterfaceLanguage::English);
    // --lang may come after other options and before the document.
    EXPECT_EQ(read({"--seed", "4", "--lang", "fr", "doc.zym"}).language, zym::InterfaceLanguage::French);
    const zym::CommandLine report = read({"--lang", "en", "--report", "out.pdf", "doc.zym", "--compare", "2,1"});
    EXPECT_EQ(report.action, Action::Report);
    EXPECT_EQ(report.language, zym::InterfaceLanguage::English);
    EXPECT_EQ(report.pdf, "out.pdf");
    EXPECT_EQ(report.compare, (std::vector<int>{2, 1}));
    // --lang and its value are taken out before Qt's argv is built, while -reverse still reaches
    // Qt; after "--", "--lang" is only a document name.
    const zym::CommandLine open = read({"--lang", "en", "-reverse", "--", "--lang"});
    EXPECT_EQ(open.document, "--lang");
    EXPECT_EQ(qtArguments(open), (std::vector<std::string>{"zymotica", "-reverse"}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lang"}, {"--lang", "de"}, {"--lang", ""}, {"doc.zym", "--lang"}, {"--lang", "EN", "--report", "a", "b"}}) {
        // Every bad form gives the same exact message: a missing value, "de", an empty value, and
        // "EN", so values are matched case-sensitively; in the last row the bad --lang is what
        // gets reported even though the rest is a valid report.
        const zym::CommandLine refused = read(args);
        EXPECT_EQ(refused.action, Action::Refused) << args.size();
        EXPECT_EQ(refused.error, "--lang needs fr or en");
    }
}

// The session's language as gettext reads it: French for a French locale
// and for none at all, English for any other.
TEST(InterfaceLanguage, FollowsTheSessionLocale)
{
    using L = zym::InterfaceLanguage;
    struct Case {
        std::map<std::string, std::string> env;
        L expected;
    };
    // The rows trace the precedence LC_ALL, then LC_MESSAGES, then LANG: fr_FR with LC_MESSAGES
    // en_US is English, and en_US with LC_ALL fr_BE is French. LANGUAGE's first entry then
    // overrides that locale (fr:en gives French, de gives English), but not when no locale is set
    // or it is C or POSIX, which give French.
    const std::vector<Case> cases = {
        {{}, L::French},
        {{{"LANG", "C"}}, L::French},
        {{{"LANG", "C.UTF-8"}}, L::French},
        {{{"LC_ALL", "POSIX"}}, L::French},
        {{{"LANG", "fr_FR.UTF-8"}}, L::French},
        {{{"LANG", "fr_CA"}}, L::French},
        {{{"LANG", "en_US.UTF-8"}}, L::English},
        {{{"LANG", "en_GB.UTF-8"}}, L::English},
        {{{"LANG", "de_DE.UTF-8"}}, L::English},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, L::English},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "fr_BE.UTF-8"}}, L::French},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:en"}}, L::French},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de"}}, L::English},
        // LANGUAGE counts only when a locale names a language.
        {{{"LANGUAGE", "en"}}, L::French},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en_GB"}}, L::French},
    };
    for (const Case& c : cases) {
        // The lookup answers from the case's map; a name missing from it reads as an empty string.
        const L language = zym::sessionInterfaceLanguage([&](const char* name) {
            const auto found = c.env.find(name);
            return found == c.env.end() ? std::string() : found->second;
        });
        // Lists the variables in the map's name order for the failure message.
        std::string described;
        for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
        EXPECT_EQ(language, c.expected) << described;
    }
}
