/*
 * Reads at most a caller's limit of bytes from a regular file, and tells whether two paths name
 * one regular file. readRegularFile opens without blocking and checks the type of the descriptor
 * it opened, so the check and the read concern one node. It then reads into a buffer that grows
 * toward limit + 1 until end of file. Every failure goes through one lambda that clears the bytes
 * and records the step and error.
 */
#include "files/bounded_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zym {

FileReading readRegularFile(const std::string& path, size_t limit)
{
    FileReading result;
    const auto fail = [&](FileReading::Step step, FileError error) {
        result.bytes.clear();
        result.longer = false;
        result.failedStep = step;
        result.error = std::move(error);
        return result;
    };
    // Not blocking: opening a FIFO for reading would otherwise wait for a
    // writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(FileReading::Step::Open, FileError::fromNumber(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(FileReading::Step::Open, FileError::fromNumber(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(FileReading::Step::Open, FileError::notRegular(st.st_mode));
    }
    // One byte past the limit tells whether more follows.
    const size_t wanted = limit + 1;
    // Starts at the reported size plus one, so end of file is seen without growing, or at 4096
    // when the size reads as zero; e.g. limit 1000 and a 10-byte file give an 11-byte buffer.
    result.bytes.resize(std::min(wanted, st.st_size > 0 ? size_t(st.st_size) + 1 : size_t(4096)));
    size_t got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= wanted) break;
            result.bytes.resize(std::min(wanted, got * 2));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return fail(FileReading::Step::Read, FileError::fromNumber(e));
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // E.g. limit 100 and a 500-byte file: the buffer fills at 101 bytes, so longer is true and 100
    // bytes are kept.
    result.longer = got > limit;
    result.bytes.resize(std::min(got, limit));
    return result;
}

bool sameRegularFile(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    const bool aExists = ::stat(a.c_str(), &sa) == 0, bExists = ::stat(b.c_str(), &sb) == 0;
    if (aExists && bExists) return S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (aExists || bExists) return false;
    // When neither path exists, their weakly canonical forms are compared, and any error counts as
    // not the same.
    std::error_code ea, eb;
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ea), pb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && pa == pb;
}

}  // namespace zym
