/*
 * Writes a task's shard rows as a framed text, reads such texts back from a stream or from files,
 * and keeps them in a folder beside the output. taskText writes a header naming the design key and
 * shard range, a marker before each shard's rows and an end line repeating the header's name.
 * readTaskTexts takes only frames that are whole, consecutive, of the given key and inside the
 * plan, and fills ShardRows from them. keepTask writes one file per task, readTaskFolder reads
 * those files back into the same ShardRows, and removeTaskFolder deletes them.
 */
#include "tools/study/study_tasks.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>

#include "files/whole_file_writer.h"

namespace zym::study {

namespace {

// The three frame markers; any line holding the task marker is taken as the start of another task.
constexpr std::string_view kTaskLine = "# zymotica-study task ";
constexpr std::string_view kShardLine = "# shard ";
constexpr std::string_view kEndLine = kTaskEndLine;
constexpr std::string_view kFilePrefix = "shards-";
// Only files with this prefix and suffix are read or removed, so other files in the folder are
// left alone.
constexpr std::string_view kFileSuffix = ".csv";

// "KEY shards A-B" of a task's first and last lines.
std::string taskName(const std::string& key, long first, long end)
{
    // Example: key 'ab12' with shards 3 to 6 gives 'ab12 shards 3-6'; the end is exclusive.
    return key + " shards " + std::to_string(first) + '-' + std::to_string(end);
}

bool number(std::string_view text, long& value)
{
    // Accepts only a non-empty decimal that fills the text: trailing characters, spaces or
    // overflow fail.
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && at == text.data() + text.size() && !text.empty();
}

// "KEY shards A-B": its parts, false when it is not one.
bool parseTaskName(std::string_view text, std::string& key, long& first, long& end)
{
    const size_t space = text.find(" shards ");
    const size_t dash = text.rfind('-');
    // The dash is the last in the text and must come after ' shards ', whose 8 bytes are skipped
    // for the first number.
    if (space == std::string_view::npos || dash == std::string_view::npos || dash < space) return false;
    key = std::string(text.substr(0, space));
    return number(text.substr(space + 8, dash - space - 8), first) && number(text.substr(dash + 1), end);
}

std::string fileName(const Task& task)
{
    char name[64];
    // Zero-padded to eight digits so the names sort in shard order, e.g.
    // shards-00000003-00000006.csv.
    std::snprintf(name, sizeof name, "%s%08ld-%08ld%s", kFilePrefix.data(), task.first, task.end, kFileSuffix.data());
    return name;
}

}  // namespace

bool ShardRows::complete(const Task& task) const
{
    for (long k = task.first; k < task.end; ++k)
        if (!made[size_t(k)]) return false;
    return true;
}

// The shards whose rows have not been read or made yet.
long ShardRows::missing() const { return long(std::count(made.begin(), made.end(), 0)); }

std::string taskText(const std::string& key, const Task& task, const ShardRows& rows)
{
    const std::string name = taskName(key, task.first, task.end);
    std::string text = std::string(kTaskLine) + name + '\n';
    for (long k = task.first; k < task.end; ++k)
        text += std::string(kShardLine) + std::to_string(k) + '\n' + rows.rows[size_t(k)];
    return text + std::string(kEndLine) + name + '\n';
}

size_t readTaskTexts(std::string_view text, const std::string& key, ShardRows& rows,
                     std::vector<std::pair<long, long>>* tasks)
{
    // Tasks whose end exceeds this count are ignored.
    const long shards = long(rows.rows.size());
    size_t at = 0;
    // The next whole line from `at`; false when the text stops before its end.
    std::string_view line;
    // A line is taken only once its newline has arrived; a partial last line waits for the next
    // call.
    const auto nextLine = [&] {
        const size_t eol = text.find('\n', at);
        if (eol == std::string_view::npos) return false;
        line = text.substr(at, eol - at);
        at = eol + 1;
        return true;
    };
    while (true) {
        // A task starts anywhere: one cut short mid-line may come before it.
        const size_t start = text.find(kTaskLine, at);
        // No further task: everything up to the last newline can be dropped by the caller, but a
        // partial last line is kept, as it may be the start of a task header.
        if (start == std::string_view::npos) {
            // What comes before the last line's start lies outside any task.
            const size_t eol = text.rfind('\n');
            return eol == std::string_view::npos || eol < at ? at : eol + 1;
        }
        at = start;
        if (!nextLine()) return start;  // the rest is still coming
        std::string taskKey;
        long first = 0, end = 0;
        const std::string_view name = line.substr(kTaskLine.size());
        // A frame that is not ours is still read to its end so its lines are passed over, but its
        // rows are not kept.
        const bool ours = parseTaskName(name, taskKey, first, end) && taskKey == key && first >= 0 && first < end &&
                          end <= shards;
        // The end line must repeat the header's name exactly.
        const std::string endLine = std::string(kEndLine) + std::string(name);
        std::vector<std::string> made;
        bool whole = false, cut = false;
        while (!whole && !cut) {
            const size_t lineStart = at;
            if (!nextLine()) return start;  // the rest is still coming
            long k = 0;
            // A task marker inside a line means this frame was broken off by a new one; at moves
            // back to the marker so the outer loop starts that frame there.
            if (const size_t next = line.find(kTaskLine); next != std::string_view::npos) {
                at = lineStart + next;  // cut short: the next task starts here
                cut = true;
            } else if (line == endLine) {
                whole = true;
            } else if (line.starts_with(kShardLine) && number(line.substr(kShardLine.size()), k)) {
                cut = k != first + long(made.size());
                made.emplace_back();
            } else if (made.empty()) {
                cut = true;
            } else {
                // Each row line gets its newline back.
                made.back().append(line).push_back('\n');
            }
        }
        // Only a whole frame of this key with exactly end - first shards replaces those shards'
        // rows.
        if (cut || !ours || long(made.size()) != end - first) continue;
        for (long k = first; k < end; ++k) {
            rows.rows[size_t(k)] = std::move(made[size_t(k - first)]);
            rows.made[size_t(k)] = 1;
        }
        if (tasks) tasks->emplace_back(first, end);
    }
}

std::string taskFolder(const std::string& outPath)
{
    // No folder for standard output or for an existing output that is not a regular file; an
    // output that does not exist yet still gets one.
    if (outPath.empty()) return {};
    struct stat st {};
    if (stat(outPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {};
    // A name too long for ".tasks" after it: a short one of its own.
    const size_t slash = outPath.rfind('/');
    const std::string name = outPath.substr(slash == std::string::npos ? 0 : slash + 1);
    // Six bytes for '.tasks'; a longer name becomes '.zymotica-study-' and 16 hex digits of its
    // hash, in the same directory.
    if (name.size() + 6 > NAME_MAX)
        return outPath.substr(0, outPath.size() - name.size()) + ".zymotica-study-" + sha256Hex(name).substr(0, 16) +
               ".tasks";
    return outPath + ".tasks";
}

long readTaskFolder(const std::string& folder, const std::string& key, ShardRows& rows)
{
    if (folder.empty()) return 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    long read = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Each file is read whole; an unreadable one reads as empty and adds nothing, and where
        // two files hold the same shard the one readdir yields last wins.
        if (!name.starts_with(kFilePrefix) || !name.ends_with(kFileSuffix)) continue;
        std::ifstream in(folder + '/' + std::string(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::pair<long, long>> tasks;
        readTaskTexts(text.str(), key, rows, &tasks);
        read += long(tasks.size());
    }
    closedir(dir);
    return read;
}

FileError keepTask(const std::string& folder, const std::string& key, const Task& task, const ShardRows& rows)
{
    // An existing folder is accepted; any other mkdir failure is returned.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return FileError::fromNumber(errno);
    const std::string text = taskText(key, task, rows);
    const WholeFileWrite written = writeWholeFile(
        folder + '/' + fileName(task), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written.ok()) rmdir(folder.c_str());  // made for nothing: goes if empty
    return written.error;
}

void removeTaskFolder(const std::string& folder)
{
    if (folder.empty()) return;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Only task files are removed, so rmdir fails and leaves the folder when anything else is
        // in it.
        if (name.starts_with(kFilePrefix) && name.ends_with(kFileSuffix))
            unlink((folder + '/' + std::string(name)).c_str());
    }
    closedir(dir);
    rmdir(folder.c_str());
}

}  // namespace zym::study
