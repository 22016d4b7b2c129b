// Files named by a person or a script: the whole-or-nothing writer over every
// kind of place, the bounded reader over every kind of input, and the batch
// tool that uses both, run as a script would.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>

#include "documents/laboratory_document.h"
#include "files/bounded_reading.h"
#include "files/whole_file_writer.h"
#include "model/laboratory.h"
#include "target_kinds.h"

namespace zym::test {
namespace {

std::string scratch(const std::string& name)
{
    const std::string root = ::testing::TempDir() + "zym-files-" + std::to_string(::getpid()) + "-" + name;
    std::filesystem::remove_all(root);
    return root;
}

std::string documentBytes()
{
    Laboratory lab;
    resetLaboratory(lab, {5, 0, 1});
    const std::vector<uint8_t> bytes = encodeLaboratory(lab);
    return std::string(bytes.begin(), bytes.end());
}

TEST(WholeFileWriter, EveryKindOfPlaceGetsTheWholeNewFileOrKeepsItsOwn)
{
    const std::string bytes = std::string(70000, 'a') + "end";  // more than one buffer and a pipe's capacity
    TargetKinds kinds(scratch("writer"), ".csv", false);
    if (!kinds.skipped.empty()) std::cout << "[ NOTE ] mounted-disk rows skipped: " << kinds.skipped << '\n';
    for (Target& t : kinds.targets) {
        WholeFileWriter writer(t.path);
        writer.stream() << bytes.substr(0, 100);
        writer.write(std::string_view(bytes).substr(100));
        const bool written = writer.commit();
        if (!t.written) {
            EXPECT_NE(writer.error().reason.find(t.reason), std::string::npos) << t.kind << ": " << writer.error().reason;
        }
        kinds.expectAfter(t, written, [&](const std::string& now) { return now == bytes; });
    }
}

TEST(WholeFileWriter, AWriterGivenUpLeavesTheOldFile)
{
    const std::string root = scratch("abandon");
    std::filesystem::create_directories(root);
    putFile(root + "/doc", "old");
    {
        WholeFileWriter writer(root + "/doc");
        writer.write(std::string_view("new and longer"));
    }  // never committed
    EXPECT_EQ(fileBytes(root + "/doc"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1);
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A program ended by a signal while a write is under way: the temporary
// file goes with it and the old file stays whole. A signal the program
// ignores (nohup) stays ignored, and the write ends as it would have.
TEST(WholeFileWriter, ASignalThatEndsTheProgramMidWriteRemovesTheTemporaryFile)
{
    const struct {
        int signal;
        bool ignored;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignored ? ", ignored" : ""));
        const std::string root = scratch("signal");
        std::filesystem::create_directories(root);
        putFile(root + "/doc", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(c.signal, c.ignored ? SIG_IGN : SIG_DFL);
            WholeFileWriter writer(root + "/doc");
            writer.write(std::string_view("new and longer"));
            ::raise(c.signal);
            ::_exit(writer.commit() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(fileBytes(root + "/doc"), "new and longer");
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "ended as the signal ends a program: " << status;
            EXPECT_EQ(fileBytes(root + "/doc"), "old");
        }
        EXPECT_EQ(namesIn(root), std::vector<std::string>{"doc"});
    }
}

TEST(BoundedReading, OnlyRegularFilesAreReadAndNeverPastTheLimit)
{
    const std::string root = scratch("reader");
    std::filesystem::create_directories(root);
    putFile(root + "/short", "abc");
    putFile(root + "/long", std::string(5000, 'x'));
    std::filesystem::create_symlink("short", root + "/link");
    std::filesystem::create_symlink("absent", root + "/dangling");
    ::mkfifo((root + "/fifo").c_str(), 0644);
    struct Case {
        std::string path;
        bool ok;
        std::string bytes;
        bool longer;
        std::string reason;
    } cases[] = {
        {root + "/short", true, "abc", false, ""},
        {root + "/long", true, std::string(100, 'x'), true, ""},
        {root + "/link", true, "abc", false, ""},
        {root + "/dangling", false, "", false, "No such file or directory"},
        {root + "/absent", false, "", false, "No such file or directory"},
        {root, false, "", false, "Is a directory"},
        {root + "/fifo", false, "", false, "Not a regular file (a FIFO)"},
        {"/dev/zero", false, "", false, "Not a regular file (a device)"},
        {"", false, "", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const FileReading r = readRegularFile(c.path, 100);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
        EXPECT_EQ(r.ok(), c.ok) << c.path;
        EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), c.bytes) << c.path;
        EXPECT_EQ(r.longer, c.longer) << c.path;
        EXPECT_EQ(r.error.reason, c.reason) << c.path;
    }
}

// The batch tool as a script runs it: status, standard output and error.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs a shell command line with at most 20 s and, outside the sanitizers
// (which need their own address space), 400 MB: a reader that hangs or
// swallows a device fails the test instead of the machine.
ToolRun runShell(const std::string& command, const std::string& root)
{
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;
#else
    const std::string limit = "ulimit -v 400000\n";
#endif
    const std::string script = root + "/.run.sh", out = root + "/.stdout", err = root + "/.stderr";
    putFile(script, limit + command + "\n");
    const int raw = std::system(("timeout 20 sh " + script + " > " + out + " 2> " + err).c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
    for (const std::string& f : {script, out, err}) std::filesystem::remove(f);
    return run;
}

int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

const std::string kBatch = ZYM_BATCH_TOOL;
const std::string kStudy = ZYM_STUDY_TOOL;

TEST(BatchTool, SaveAndCsvWriteEveryKindOfPlaceWholeOrReportIt)
{
    const std::string root = scratch("batch-writers");
    std::filesystem::create_directories(root);
    // The reference outputs, written where nothing can go wrong.
    ASSERT_EQ(runShell(kBatch + " --runs 2 --seed 11 --csv " + root + "/ref.csv --save " + root + "/ref.zym", root).status, 0);
    // Two tasks: the first is kept beside the output until the output is written.
    const std::string study = kStudy + " --runs 2 --seed 11 --densities 1,2 --tasks 2 --quiet";
    ASSERT_EQ(runShell(study + " --out " + root + "/ref-study.csv", root).status, 0);
    const std::string csv = fileBytes(root + "/ref.csv"), document = fileBytes(root + "/ref.zym"),
                      studyCsv = fileBytes(root + "/ref-study.csv");
    ASSERT_FALSE(csv.empty());
    ASSERT_FALSE(document.empty());
    ASSERT_FALSE(studyCsv.empty());
    // Every writer of the tools: the batch tool's document and rows, a study's rows.
    const std::string batch = kBatch + " --runs 2 --seed 11";
    for (const auto& [tool, option, suffix, expected] :
         {std::tuple{batch, "--save", ".zym", document}, {batch, "--csv", ".csv", csv},
          {study, "--out", ".study.csv", studyCsv}}) {
        TargetKinds kinds(root + "/" + (suffix + 1), suffix, false);
        if (!kinds.skipped.empty()) std::cout << "[ NOTE ] mounted-disk rows skipped: " << kinds.skipped << '\n';
        for (Target& t : kinds.targets) {
            SCOPED_TRACE(std::string(option) + " " + t.kind);
            const std::string other = std::string(option) == "--save" ? " > /dev/null" : "";
            const ToolRun run = runShell(tool + " " + option + " \"" + t.path + "\"" + other, root);
            EXPECT_EQ(run.status, t.written ? 0 : 1) << run.err;
            if (t.written) {
                EXPECT_EQ(run.err, "");
            } else {
                EXPECT_EQ(lineCount(run.err), 1) << run.err;
                EXPECT_NE(run.err.find(t.reason), std::string::npos) << run.err;
                EXPECT_NE(run.err.find(t.path.substr(0, 40)), std::string::npos) << "names the path: " << run.err;
            }
            kinds.expectAfter(t, run.status == 0, [&](const std::string& now) { return now == expected; });
        }
    }
    // Standard output, also when it is a pipe to another program.
    EXPECT_EQ(runShell(kBatch + " --runs 2 --seed 11 --csv /dev/stdout | cat > " + root + "/piped.csv", root).status, 0);
    EXPECT_EQ(fileBytes(root + "/piped.csv"), csv);
}

// Ctrl-C, kill or a closed terminal during a long run: the old outputs stay
// whole and nothing is left beside them, as the files are made only once
// the rows are all there.
TEST(BatchTool, ASignalDuringALongRunLeavesTheOldOutputsAndNothingBeside)
{
    for (const auto& [tool, signal] : {std::pair{kBatch, SIGINT}, {kBatch, SIGTERM}, {kBatch, SIGHUP},
                                       {kStudy, SIGINT}, {kStudy, SIGTERM}}) {
        SCOPED_TRACE(tool + " " + strsignal(signal));
        const std::string root = scratch("batch-signal");
        std::filesystem::create_directories(root);
        putFile(root + "/out.csv", "old rows");
        putFile(root + "/out.zym", "old document");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(signal, SIG_DFL);
            if (tool == kBatch)
                ::execl(kBatch.c_str(), kBatch.c_str(), "--runs", "1000", "--seed", "3", "--csv",
                        (root + "/out.csv").c_str(), "--save", (root + "/out.zym").c_str(), static_cast<char*>(nullptr));
            else
                ::execl(kStudy.c_str(), kStudy.c_str(), "--runs", "100000", "--seed", "3", "--quiet", "--jobs", "2",
                        "--out", (root + "/out.csv").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "ended during the run: " << status;
        EXPECT_EQ(fileBytes(root + "/out.csv"), "old rows");
        EXPECT_EQ(fileBytes(root + "/out.zym"), "old document");
        EXPECT_EQ(namesIn(root), (std::vector<std::string>{"out.csv", "out.zym"}));
    }
}

TEST(BatchTool, ReadersRefuseWhatIsNotARegularDocumentInBoundedTimeAndMemory)
{
    const std::string root = scratch("batch-readers");
    std::filesystem::create_directories(root);
    const std::string document = documentBytes();
    putFile(root + "/doc.zym", document);
    // A document followed by a gigabyte that nothing reads (sparse: no disk).
    putFile(root + "/huge.zym", document);
    std::filesystem::resize_file(root + "/huge.zym", 1u << 30);
    putFile(root + "/damaged.zym", document.substr(0, 100));
    std::string senseless = document;
    senseless[26] = senseless[27] = char(0xFF);  // grippe's transmissibility -1
    putFile(root + "/senseless.zym", senseless);
    ::mkfifo((root + "/fifo.zym").c_str(), 0644);
    std::filesystem::create_symlink("doc.zym", root + "/link.zym");
    struct Case {
        std::string path;
        int status;
        std::string reason;
    } cases[] = {
        {root + "/doc.zym", 0, ""},
        {root + "/link.zym", 0, ""},
        {root + "/huge.zym", 0, ""},
        {root, 1, "Is a directory"},
        {root + "/fifo.zym", 1, "Not a regular file"},
        {"/dev/zero", 1, "Not a regular file"},
        {root + "/absent.zym", 1, "No such file or directory"},
        {root + "/damaged.zym", 1, "not a laboratory document: the file ends before its blocks do"},
        {root + "/senseless.zym", 1, "not a laboratory document: agent 1 (grippe): transmissibility -1 is not 0 to 40"},
    };
    for (const Case& c : cases) {
        for (const std::string& form : {"--export \"" + c.path + "\"", "--agents-from \"" + c.path + "\" --runs 1 --seed 1"}) {
            const ToolRun run = runShell(kBatch + " " + form, root);
            EXPECT_EQ(run.status, c.status) << form << ": " << run.err;
            if (c.status != 0) {
                EXPECT_EQ(lineCount(run.err), 1) << form << ": " << run.err;
                EXPECT_NE(run.err.find(c.reason), std::string::npos) << form << ": " << run.err;
                EXPECT_EQ(run.out, "") << form;
            }
        }
    }
}

TEST(BatchTool, UsageErrorsAreStatusTwoAndNothingIsWritten)
{
    const std::string root = scratch("batch-usage");
    std::filesystem::create_directories(root);
    const std::string document = documentBytes();
    putFile(root + "/a.zym", document);
    putFile(root + "/b.zym", document);
    struct Case {
        std::string arguments;
        int status;
        std::string words;  // in the one line on standard error
    } cases[] = {
        // An input is never its own output.
        {"--export a.zym --csv a.zym", 2, "--csv 'a.zym' is the file --export reads"},
        {"--export a.zym --csv ./a.zym", 2, "is the file --export reads"},
        {"--agents-from b.zym --csv b.zym", 2, "is the file --agents-from reads"},
        {"--agents-from b.zym --save b.zym", 2, "is the file --agents-from reads"},
        {"--csv c.out --save c.out", 2, "name the same file"},
        // Options that would do nothing.
        {"--export a.zym --save x.zym", 2, "--export takes no --save"},
        {"--export a.zym --runs 3 --agent rage", 2, "--export takes no --runs, --agent"},
        {"--export a.zym --agents-from b.zym", 2, "--export takes no --agents-from"},
        {"--export a.zym --seed 4 --average", 2, "--export takes no --seed, --average"},
        // Bad values, as before.
        {"--density 7", 2, "--density '7' is not allowed"},
        {"--csv ''", 2, "--csv needs a file name"},
        // A place that cannot be written is a failed write, not a usage error.
        {"--csv /etc/hostname/x.csv", 1, "Not a directory"},
        {"--save /etc/hostname/x.zym", 1, "Not a directory"},
        {"--help > /dev/full", 1, "No space left on device"},
        // Each option once; nothing after --help or --version.
        {"--csv c.out --csv d.out", 2, "--csv is given twice"},
        {"--runs 2 --seed 1 --runs 3", 2, "--runs is given twice"},
        {"--agent rage --agent rage", 2, "--agent is given twice"},
        {"--average --average", 2, "--average is given twice"},
        {"--export a.zym --band --band", 2, "--band is given twice"},
        {"-h --help", 2, "--help takes nothing after it: '--help'"},
        {"--version extra", 2, "--version takes nothing after it: 'extra'"},
        {"--help --bogus", 2, "--help takes nothing after it: '--bogus'"},
        {"--help --csv c.out", 2, "--help takes nothing after it"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runShell("cd " + root + " && " + kBatch + " " + c.arguments, root);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(c.words), std::string::npos) << c.arguments << ": " << run.err;
    }
    // Nothing was written over an input, nor made.
    EXPECT_EQ(fileBytes(root + "/a.zym"), document);
    EXPECT_EQ(fileBytes(root + "/b.zym"), document);
    EXPECT_FALSE(std::filesystem::exists(root + "/x.zym"));
    EXPECT_FALSE(std::filesystem::exists(root + "/c.out"));
    EXPECT_FALSE(std::filesystem::exists(root + "/d.out"));
    // A help that was written is a success.
    EXPECT_EQ(runShell(kBatch + " --help", root).status, 0);
}

}  // namespace
}  // namespace zym::test
