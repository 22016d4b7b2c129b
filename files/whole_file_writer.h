#pragma once
// Writing a file whole or not at all, wherever the path points.
//
// - A regular file (or a new one) is written under a short temporary name in
//   its own folder, flushed to the disk, and renamed over the old file only
//   once every byte is there: a failure at any step, a full disk or a power
//   cut leaves the old file as it was. The new file keeps the old one's
//   permission bits; a file the user may not write is refused.
// - Through a symbolic link, the link's target is what is replaced, in the
//   target's folder; the link stays.
// - A device, a FIFO or an open descriptor's name (/dev/stdout, /dev/fd/N)
//   is written directly, as a shell redirection would: such a node is never
//   replaced by a regular file.
// - A directory is refused.
// The temporary file is removed if SIGINT, SIGTERM or SIGHUP ends the
// program while it exists (files/interrupted_writes.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "files/file_error.h"

namespace zym {

class WholeFileWriter {
public:
    enum class Step { None, Open, Write, Finish };

    struct Options {
        // Opening a FIFO that has no reader yet waits for one (a command
        // line's habit); a window must not freeze, so it refuses instead.
        bool waitForReader = true;
    };

    // Opens the destination; a failure is kept for failedStep() and error().
    explicit WholeFileWriter(std::string path);
    WholeFileWriter(std::string path, Options options);
    // Into a descriptor already open (standard output), left open.
    explicit WholeFileWriter(int descriptor);
    // Abandons what was not committed: the destination stays as it was.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Adds bytes; false once any step has failed.
    bool write(std::span<const uint8_t> bytes);
    bool write(std::string_view text);
    // A buffered stream over write(), for writers that stream their rows.
    std::ostream& stream();

    // Puts the whole file in place; false, with the destination untouched
    // (a regular file) when any step failed.
    bool commit();
    // Gives up: the temporary file goes, the destination stays as it was.
    void abandon();

    // Why a write to `path` would fail at its open step, without making
    // or opening anything (a FIFO's reader sees nothing): a program checks
    // its outputs before a long computation, and writes only at the end.
    static FileError check(const std::string& path);

    bool failed() const { return failedStep_ != Step::None; }
    Step failedStep() const { return failedStep_; }
    const FileError& error() const { return error_; }

private:
    class Buffer;
    struct Destination {
        FileError error;
        bool direct = false;  // a device, a FIFO or a descriptor: written in place
        bool fifo = false;
        std::string target;   // otherwise the regular file replaced
        bool replacing = false;
        struct stat old {};
    };
    static Destination destination(const std::string& path);
    void open(const Options& options);
    void fail(Step step, FileError error);
    bool writeAll(const char* data, size_t size);

    std::string path_;
    std::string target_;     // the regular file that is replaced
    std::string temporary_;  // beside it, until the rename
    int fd_ = -1;
    int heldSlot_ = -1;  // the temporary's place among those removed on a signal
    bool direct_ = false;
    bool ownsDescriptor_ = true;
    bool committed_ = false;
    Step failedStep_ = Step::None;
    FileError error_;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

// The whole of `bytes` into `path` through a WholeFileWriter; the writer's
// failed step and error tell what went wrong.
struct WholeFileWrite {
    WholeFileWriter::Step failedStep = WholeFileWriter::Step::None;
    FileError error;
    bool ok() const { return failedStep == WholeFileWriter::Step::None; }
};
WholeFileWrite writeWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                              WholeFileWriter::Options options = {});

}  // namespace zym
