// zymotica-study: a study of every combination of the settings' values, on
// the cores of this machine, over machines through GNU parallel, or as the
// tasks of a cluster's job array. Status 0 when everything was written, 1
// when the output could not be written or a task was not made, 2 for a
// usage error.

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "tools/study/study_tasks.h"

namespace {

using namespace zym::study;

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

// What a study needs as it makes its shards.
struct Study {
    const StudyOptions& options;
    const std::vector<Shard>& shards;
    const std::vector<Task>& tasks;
    const std::string& key;
    const std::string& folder;  // where tasks are kept; empty: nowhere
    const zym::LaboratoryDocument* catalogue;
    ShardRows rows;
    std::vector<long> taskOf;   // each shard's task
    std::atomic<long> missing;  // shards still to make
    std::mutex keeping;
    zym::FileError unkept;      // why a task could not be kept, the first time
    long keptTasks = 0;

    Study(const StudyOptions& o, const std::vector<Shard>& s, const std::vector<Task>& t, const std::string& k,
          const std::string& f, const zym::LaboratoryDocument* c)
        : options(o), shards(s), tasks(t), key(k), folder(f), catalogue(c), rows(s.size()), taskOf(s.size()),
          missing(long(s.size()))
    {
        for (const Task& task : tasks)
            for (long i = task.first; i < task.end; ++i) taskOf[size_t(i)] = task.index;
    }

    // Keeps a task whose shards are all made beside the output, unless it
    // is the study's last: the output itself is written next.
    void keep(const Task& task)
    {
        if (folder.empty() || missing.load() == 0) return;
        const zym::FileError error = keepTask(folder, key, task, rows);
        const std::lock_guard lock(keeping);
        if (!error.failed()) ++keptTasks;
        else if (!unkept.failed()) unkept = error;
    }
};

// Progress on standard error: on a terminal one line, redrawn (runs done,
// runs a second, time left); in a log a line a shard as it is done.
class Progress {
public:
    Progress(bool quiet, long totalRuns, long doneRuns)
        : quiet_(quiet), terminal_(!quiet && isatty(STDERR_FILENO)), total_(totalRuns), done_(doneRuns),
          before_(doneRuns), start_(std::chrono::steady_clock::now())
    {
    }
    ~Progress()
    {
        if (drawn_) std::cerr << '\n';
    }

    void shardDone(const Shard& s, size_t shards)
    {
        const std::lock_guard lock(mutex_);
        done_ += s.runs;
        if (quiet_) return;
        if (!terminal_) {
            std::cerr << "zymotica-study: shard " << s.index << " done, of " << shards << " (" << s.agent << ", density "
                      << s.density << ", coverage " << s.coverage << ", mobility " << s.mobility
                      << (s.introduction ? ", introduction " + std::to_string(s.introduction) : std::string()) << ", runs "
                      << s.runs << ", seed " << s.seed << ")\n";
            return;
        }
        draw(false);
    }
    void runsDone(long runs)
    {
        const std::lock_guard lock(mutex_);
        done_ += runs;
        if (terminal_) draw(false);
    }
    void finish()
    {
        const std::lock_guard lock(mutex_);
        if (terminal_) draw(true);
    }

private:
    void draw(bool last)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!last && drawn_ && now - shown_ < std::chrono::milliseconds(100)) return;
        shown_ = now;
        drawn_ = true;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? double(done_ - before_) / seconds : 0;
        std::string line = "zymotica-study: " + std::to_string(done_) + " / " + std::to_string(total_) + " runs";
        if (rate > 0) {
            line += ", " + std::to_string(long(rate + 0.5)) + " runs/s";
            const long left = long(double(total_ - done_) / rate + 0.5);
            if (!last)
                line += ", " + (left >= 3600 ? std::to_string(left / 3600) + " h " + std::to_string(left % 3600 / 60) + " min"
                                : left >= 60 ? std::to_string(left / 60) + " min " + std::to_string(left % 60) + " s"
                                             : std::to_string(left) + " s") + " left";
        }
        std::cerr << '\r' << line << "\033[K" << std::flush;
    }

    std::mutex mutex_;
    bool quiet_, terminal_;
    long total_, done_, before_;
    std::chrono::steady_clock::time_point start_, shown_{};
    bool drawn_ = false;
};

// Makes the missing shards of the tasks on threads of this process, and
// keeps each task beside the output once its shards are all made.
void makeHere(Study& study, const std::vector<long>& taskIndexes, int jobs, Progress& progress)
{
    std::vector<long> missing;
    std::vector<std::atomic<long>> left(study.tasks.size());
    for (long t : taskIndexes)
        for (long k = study.tasks[size_t(t)].first; k < study.tasks[size_t(t)].end; ++k)
            if (!study.rows.made[size_t(k)]) {
                missing.push_back(k);
                ++left[size_t(t)];
            }
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t n; (n = next.fetch_add(1)) < missing.size();) {
            const size_t k = size_t(missing[n]);
            study.rows.rows[k] = shardRows(study.options.design, study.shards[k], study.catalogue);
            study.rows.made[k] = 1;
            study.missing.fetch_sub(1);
            progress.shardDone(study.shards[k], study.shards.size());
            const Task& task = study.tasks[size_t(study.taskOf[k])];
            if (left[size_t(task.index)].fetch_sub(1, std::memory_order_acq_rel) == 1) study.keep(task);
        }
    };
    jobs = std::max(1, std::min<int>(jobs, int(missing.size())));
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

// Ends the program as soon as nothing reads its standard output any more
// (a pipe or socket whose other end closed: a task over ssh whose study was
// killed), rather than at its first write, a task's time later.
void endWhenTheReaderGoes()
{
    std::thread([] {
        pollfd out{STDOUT_FILENO, 0, 0};
        while (poll(&out, 1, -1) < 0 && errno == EINTR) {}
        if (out.revents & (POLLERR | POLLHUP)) {
            std::signal(SIGPIPE, SIG_DFL);
            std::raise(SIGPIPE);
        }
    }).detach();
}

std::string thisProgram()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string("zymotica-study");
}

std::string absolute(const std::string& path)
{
    if (path.empty() || path.starts_with('/')) return path;
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? std::string(here) + '/' + path : path;
}

// Makes the tasks through GNU parallel on the machines of --sshloginfile,
// each task this program again with --task, its text read back as it comes
// and kept beside the output. False when parallel could not be started.
bool makeThroughParallel(Study& study, const std::vector<long>& taskIndexes, Progress& progress)
{
    const StudyOptions& o = study.options;
    std::vector<std::string> args{"parallel", "--quote", "--sshloginfile", o.sshLoginFile};
    if (o.jobs) args.insert(args.end(), {"--jobs", std::to_string(*o.jobs)});
    args.push_back(thisProgram());
    for (const std::string& a : designArguments(o.design)) args.push_back(a);
    if (!o.agentsFrom.empty()) args.insert(args.end(), {"--agents-from", absolute(o.agentsFrom)});
    args.insert(args.end(), {"--tasks", std::to_string(study.tasks.size()), "--jobs", "1", "--quiet", "--task", "{}", ":::"});
    for (long t : taskIndexes) args.push_back(std::to_string(t));

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Parallel and the tasks it runs go when this program goes, however.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "zymotica-study: GNU parallel cannot be started: %s (Debian package 'parallel')\n",
                     std::strerror(errno));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string buffer;
    char chunk[65536];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Read again only once a task may have ended: a task of day rows
        // is large, and comes in many pieces.
        const size_t from = buffer.size() > 64 ? buffer.size() - 64 : 0;
        buffer.append(chunk, size_t(n));
        if (buffer.find(kTaskEndLine, from) == std::string::npos) continue;
        std::vector<std::pair<long, long>> got;
        buffer.erase(0, readTaskTexts(buffer, study.key, study.rows, &got));
        for (const auto& [first, end] : got) {
            long runs = 0;
            for (long k = first; k < end; ++k) runs += study.shards[size_t(k)].runs;
            progress.runsDone(runs);
            study.missing = study.rows.missing();
            const Task& task = study.tasks[size_t(study.taskOf[size_t(first)])];
            if (task.first == first && task.end == end) study.keep(task);
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

// The shards missing, as "shards 0-9, 30" and, when the command cut the
// study into its tasks, "(tasks 0, 3 of 8)".
std::string missingShards(const Study& study)
{
    std::string ranges;
    long named = 0, count = 0;
    const long n = long(study.shards.size());
    for (long k = 0; k < n; ++k) {
        if (study.rows.made[size_t(k)]) continue;
        long end = k;
        while (end + 1 < n && !study.rows.made[size_t(end + 1)]) ++end;
        ++count;
        if (++named <= 20)
            ranges += (ranges.empty() ? "" : ", ") + std::to_string(k) + (end > k ? '-' + std::to_string(end) : "");
        k = end;
    }
    if (count > 20) ranges += " and " + std::to_string(count - 20) + " more ranges";
    std::string tasks;
    if (study.options.tasks)
        for (const Task& task : study.tasks)
            if (!study.rows.complete(task)) tasks += (tasks.empty() ? "" : ", ") + std::to_string(task.index);
    return "shard" + std::string(study.rows.missing() == 1 ? " " : "s ") + ranges +
           (tasks.empty() ? "" : " (task" + std::string(tasks.find(',') == std::string::npos ? " " : "s ") + tasks +
                                     " of " + std::to_string(study.tasks.size()) + ")");
}

}  // namespace

int main(int argc, char** argv)
{
    const StudyParse parsed = parseStudyArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(2, parsed.error);
    const StudyOptions& o = parsed.options;
    const Design& d = o.design;
    if (o.help) return write({}, studyUsage());
    if (o.version) return write({}, "zymotica-study " ZYM_VERSION "\n");

    // A task made for another process goes when that process goes.
    if (o.mode == Mode::Task && o.outPath.empty()) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        endWhenTheReaderGoes();
    }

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
    case Mode::TaskCount: return write(o.outPath, std::to_string(taskCount(o)) + '\n');
    case Mode::List: {
        std::string text = shardListHeader(d) + '\n';
        for (const Shard& s : planShards(d)) text += shardListLine(d, s) + '\n';
        return write(o.outPath, text);
    }
    case Mode::Shard: return write(o.outPath, shardRows(d, planShards(d)[size_t(o.shard)], catalogue.get()));
    case Mode::Task:
    case Mode::Study: break;
    }

    // The output is checked now, so that a long study is not made for nothing.
    if (!o.outPath.empty())
        if (const zym::FileError error = zym::WholeFileWriter::check(o.outPath); error.failed())
            return fail(1, outputName(o.outPath) + ": " + error.reason);
    const std::vector<Shard> shards = planShards(d);
    const std::vector<Task> tasks = planTasks(shards, taskCount(o));
    const std::string from = provenance(d, ZYM_VERSION, catalogue.get());
    const std::string key = designKey(from);
    const std::string folder = taskFolder(o.outPath);
    // A task of a job array is kept once made, below; a study keeps each
    // task as it is made.
    const std::string keptAsMade = o.mode == Mode::Task ? std::string() : folder;
    Study study(o, shards, tasks, key, keptAsMade, catalogue.get());
    const int jobs = o.jobs.value_or(int(std::thread::hardware_concurrency()));

    if (o.mode == Mode::Task) {
        const Task& task = tasks[size_t(o.task)];
        Progress progress(o.quiet, task.runs, 0);
        makeHere(study, {task.index}, jobs, progress);
        progress.finish();
        if (folder.empty() && o.outPath.empty()) return write({}, taskText(key, task, study.rows));
        if (folder.empty()) return fail(1, outputName(o.outPath) + ": not a regular file, so no task is kept beside it");
        if (const zym::FileError error = keepTask(folder, key, task, study.rows); error.failed())
            return fail(1, "task " + std::to_string(task.index) + " cannot be kept in '" + folder + "': " + error.reason);
        return 0;
    }

    // The tasks kept by an earlier start, or by the tasks of a job array.
    const long kept = readTaskFolder(folder, key, study.rows);
    study.missing = study.rows.missing();
    std::vector<long> toMake;
    long runsKept = 0;
    for (const Task& task : tasks) {
        if (!study.rows.complete(task)) toMake.push_back(task.index);
        for (long k = task.first; k < task.end; ++k)
            if (study.rows.made[size_t(k)]) runsKept += shards[size_t(k)].runs;
    }
    if (o.gather && !toMake.empty())
        return fail(1, missingShards(study) + " not made: '" + folder + "' holds " + std::to_string(kept) +
                           " tasks of this study; nothing written");
    if (!o.quiet) {
        std::cerr << "zymotica-study: " << shards.size() << " shards of at most " << d.shardRuns << " runs in "
                  << tasks.size() << (tasks.size() == 1 ? " task" : " tasks");
        if (kept > 0) std::cerr << ", " << runsKept << " runs already made, kept in '" << folder << "'";
        if (!toMake.empty())
            std::cerr << (o.sshLoginFile.empty() ? ", on " + std::to_string(std::max(1, jobs)) + (jobs == 1 ? " thread" : " threads")
                                                 : ", through GNU parallel on the machines of '" + o.sshLoginFile + "'");
        std::cerr << '\n';
    }
    {
        Progress progress(o.quiet, runCount(d), runsKept);
        if (!toMake.empty()) {
            if (o.sshLoginFile.empty()) makeHere(study, toMake, jobs, progress);
            else if (!makeThroughParallel(study, toMake, progress)) return fail(1, "GNU parallel could not be started");
        }
        progress.finish();
    }
    // What a study started again with the same command would reuse.
    const std::string keptNote =
        kept + study.keptTasks > 0 ? "; the tasks made are kept in '" + folder + "' for the same command"
        : study.unkept.failed()    ? "; the tasks made could not be kept beside it (" + study.unkept.reason + ")"
                                   : "";
    if (study.rows.missing() > 0) return fail(1, missingShards(study) + " failed" + keptNote + "; nothing written");

    std::string text;
    if (d.summary) text += from;
    text += studyColumnLine(d) + '\n';
    for (const std::string& r : study.rows.rows) text += r;
    if (o.outPath.empty()) return write({}, text);
    const zym::WholeFileWrite written =
        zym::writeWholeFile(o.outPath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written.ok()) return fail(1, outputName(o.outPath) + ": " + written.error.reason + keptNote);
    removeTaskFolder(folder);
    return 0;
}
