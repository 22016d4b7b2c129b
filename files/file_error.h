#pragma once
// Why a file step failed, in the system's own terms: the error number and
// the words a person reads ("No space left on device").

#include <string>

namespace zym {

struct FileError {
    int number = 0;      // errno; 0 when nothing failed
    std::string reason;  // the system's words, or ours where it has none

    bool failed() const { return number != 0; }
    // The system's words for an error number.
    static FileError fromNumber(int number);
    // A node that is not a regular file, named for what it is.
    static FileError notRegular(unsigned mode);
};

}  // namespace zym
