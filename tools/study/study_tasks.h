#pragma once
// A study's tasks as text, and where a study keeps the tasks it has made.
//
// A task's text starts with a line naming the design's key and its shards,
// gives each shard's rows after a line naming the shard, and ends with a
// line that says it is whole. A task made on another machine (through GNU
// parallel) or by another process of a job array comes back as this text;
// a study keeps each task it makes in a folder beside its output, so that
// started again with the same command it makes only what is missing. A text
// cut short, of another design or of shards the study has not, is ignored.

#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "tools/study/study_plan.h"

namespace zym::study {

// Every shard's rows, and whether they are there.
struct ShardRows {
    std::vector<std::string> rows;
    std::vector<char> made;

    explicit ShardRows(size_t shards) : rows(shards), made(shards, 0) {}
    bool complete(const Task& task) const;
    long missing() const;
};

std::string taskText(const std::string& key, const Task& task, const ShardRows& rows);
// How a task's last line starts: a reader of a stream reads again once it comes.
inline constexpr std::string_view kTaskEndLine = "# end of task ";

// Takes every whole task of this key from the front of the text into the
// rows, and says how many bytes were read: the text after them may be a
// task still coming. The tasks read are added to `tasks`, as their shards.
size_t readTaskTexts(std::string_view text, const std::string& key, ShardRows& rows,
                     std::vector<std::pair<long, long>>* tasks = nullptr);

// The folder beside the output where its tasks are kept: the output's name
// and ".tasks". None (empty) for an output that is not a regular file, or
// not yet one: a device, a FIFO, standard output.
std::string taskFolder(const std::string& outPath);

// Reads the tasks of this key kept in the folder; how many were read.
long readTaskFolder(const std::string& folder, const std::string& key, ShardRows& rows);

// Keeps one task in the folder (made if missing), whole or not at all.
FileError keepTask(const std::string& folder, const std::string& key, const Task& task, const ShardRows& rows);

// Removes the tasks kept in the folder, and the folder once empty.
void removeTaskFolder(const std::string& folder);

}  // namespace zym::study
