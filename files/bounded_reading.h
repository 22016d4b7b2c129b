#pragma once
// Reading a file that a person or a script named: only a regular file
// (after following symbolic links) is read, and never more than the reader
// can use, so a directory, a FIFO, /dev/zero or a huge file cannot hang the
// program or exhaust its memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_error.h"

namespace zym {

struct FileReading {
    enum class Step { None, Open, Read };
    std::vector<uint8_t> bytes;  // at most the limit
    bool longer = false;         // the file goes on past the limit
    Step failedStep = Step::None;
    FileError error;
    bool ok() const { return failedStep == Step::None; }
};

// The first `limit` bytes of a regular file, and whether more follow.
// Anything else (missing, a directory, a FIFO, a device) fails at the open
// step without waiting and without reading.
FileReading readRegularFile(const std::string& path, size_t limit);

// Whether two paths name one regular file: the same device and inode after
// following symbolic links, or, when neither exists yet, the same place.
// Devices and FIFOs are never the same file: writing twice to /dev/null is
// harmless.
bool sameRegularFile(const std::string& a, const std::string& b);

}  // namespace zym
