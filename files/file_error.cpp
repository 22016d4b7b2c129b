/*
 * Builds a FileError from an errno value or from a node's mode: a directory gets EISDIR's wording,
 * and any other non-regular node gets EINVAL with its kind named.
 */
#include "files/file_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zym {

FileError FileError::fromNumber(int number)
{
    if (number == 0) number = EIO;  // a failure always says something
    return {number, std::strerror(number)};
}

FileError FileError::notRegular(unsigned mode)
{
    if (S_ISDIR(mode)) return fromNumber(EISDIR);
    const char* kind = S_ISFIFO(mode) ? "a FIFO" : S_ISSOCK(mode) ? "a socket" : (S_ISCHR(mode) || S_ISBLK(mode)) ? "a device" : "a special file";
    return {EINVAL, std::string("Not a regular file (") + kind + ")"};
}

}  // namespace zym
