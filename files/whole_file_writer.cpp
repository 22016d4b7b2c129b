#include "files/whole_file_writer.h"

#include "files/interrupted_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <streambuf>
#include <vector>

namespace zym {

namespace {

// The longest name a folder entry may have on the file systems we meet.
constexpr size_t kLongestName = NAME_MAX;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path that names an already open descriptor rather than a file.
bool namesDescriptor(const std::string& path)
{
    if (path.starts_with("/dev/fd/") || path == "/dev/stdout" || path == "/dev/stderr" ||
        path.starts_with("/proc/self/fd/") || path.starts_with("/proc/thread-self/fd/"))
        return true;
    if (!path.starts_with("/proc/")) return false;
    size_t k = 6;
    while (k < path.size() && path[k] >= '0' && path[k] <= '9') ++k;
    return k > 6 && path.compare(k, 4, "/fd/") == 0;
}

struct Resolution {
    std::string target;
    bool descriptor = false;
    int error = 0;
};

// Follows a chain of symbolic links to the file it ends at, which need not
// exist yet (a dangling link creates its target).
Resolution resolveLinks(const std::string& path)
{
    Resolution r{path};
    for (int depth = 0; depth < 40; ++depth) {
        if (namesDescriptor(r.target)) {
            r.descriptor = true;
            return r;
        }
        struct stat st {};
        if (::lstat(r.target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return r;
        std::vector<char> link(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(r.target.c_str(), link.data(), link.size());
        if (n < 0 || size_t(n) >= link.size()) {
            r.error = n < 0 ? errno : ENAMETOOLONG;
            return r;
        }
        const std::string next(link.data(), size_t(n));
        r.target = next.starts_with('/') ? next : folderOf(r.target) + "/" + next;
    }
    r.error = ELOOP;
    return r;
}

// Why the user may not write the file, 0 when they may: the system's own
// reason (a read-only file system), or its permission bits: as root too, a
// file made read-only is not replaced.
int writeRefusal(const std::string& path, const struct stat& st)
{
    if (::access(path.c_str(), W_OK) != 0) return errno;
    bool mayWrite = false;
    if (st.st_uid == ::geteuid()) mayWrite = st.st_mode & S_IWUSR;
    else if (st.st_gid == ::getegid()) mayWrite = st.st_mode & S_IWGRP;
    else mayWrite = ::geteuid() == 0 ? (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 : (st.st_mode & S_IWOTH) != 0;
    return mayWrite ? 0 : EACCES;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// A stream buffer that hands full buffers to the writer.
class WholeFileWriter::Buffer final : public std::streambuf {
public:
    explicit Buffer(WholeFileWriter& writer) : writer_(writer), space_(64 * 1024) { setp(space_.data(), space_.data() + space_.size()); }
    bool flushBuffer()
    {
        const size_t size = size_t(pptr() - pbase());
        setp(space_.data(), space_.data() + space_.size());
        return size == 0 || writer_.writeAll(space_.data(), size);
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!flushBuffer()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    WholeFileWriter& writer_;
    std::vector<char> space_;
};

WholeFileWriter::WholeFileWriter(std::string path) : WholeFileWriter(std::move(path), Options{}) {}

WholeFileWriter::WholeFileWriter(std::string path, Options options) : path_(std::move(path)) { open(options); }

WholeFileWriter::WholeFileWriter(int descriptor) : fd_(descriptor), direct_(true), ownsDescriptor_(false) {}

WholeFileWriter::~WholeFileWriter()
{
    if (!committed_) abandon();
}

void WholeFileWriter::fail(Step step, FileError error)
{
    if (failedStep_ != Step::None) return;
    failedStep_ = step;
    error_ = std::move(error);
}

// Where a path's bytes go, and whether they may: every check that needs no
// file made. Shared by the writer and by the check a program makes before
// a long computation.
WholeFileWriter::Destination WholeFileWriter::destination(const std::string& path)
{
    Destination d;
    if (path.empty()) {
        d.error = FileError::fromNumber(ENOENT);
        return d;
    }
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        d.error = FileError::fromNumber(errno);
        return d;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        d.error = FileError::fromNumber(EISDIR);
        return d;
    }
    const Resolution resolved = resolveLinks(path);
    if (resolved.error) {
        d.error = FileError::fromNumber(resolved.error);
        return d;
    }
    if ((exists && !S_ISREG(st.st_mode)) || resolved.descriptor) {
        d.direct = true;
        d.fifo = exists && S_ISFIFO(st.st_mode);
        return d;
    }
    d.target = resolved.target;
    if (nameOf(d.target).size() > kLongestName) {
        d.error = FileError::fromNumber(ENAMETOOLONG);
        return d;
    }
    d.replacing = ::stat(d.target.c_str(), &d.old) == 0;
    if (d.replacing) {
        if (const int refusal = writeRefusal(d.target, d.old)) d.error = FileError::fromNumber(refusal);
    } else if (::access(folderOf(d.target).c_str(), W_OK | X_OK) != 0) {
        d.error = FileError::fromNumber(errno);
    }
    return d;
}

FileError WholeFileWriter::check(const std::string& path) { return destination(path).error; }

void WholeFileWriter::open(const Options& options)
{
    const Destination d = destination(path_);
    if (d.error.failed()) return fail(Step::Open, d.error);
    if (d.direct) {
        // Into the node itself; appending keeps what a shell's >> put before.
        direct_ = true;
        int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_APPEND;
        if (d.fifo && !options.waitForReader) flags |= O_NONBLOCK;
        fd_ = ::open(path_.c_str(), flags);
        if (fd_ < 0) {
            if (errno == ENXIO && d.fifo) return fail(Step::Open, {ENXIO, "No reader on the FIFO"});
            return fail(Step::Open, FileError::fromNumber(errno));
        }
        if (flags & O_NONBLOCK) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }

    target_ = d.target;
    // A short name: beside a 255-byte name a longer one could not exist.
    std::string pattern = folderOf(target_) + "/.zym-XXXXXX";
    {
        // Made and held for removal on a signal in one step.
        const SignalsHeldBack held;
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) return fail(Step::Open, FileError::fromNumber(errno));
        temporary_ = pattern;
        heldSlot_ = holdTemporaryFile(temporary_.c_str());
    }
    ::fchmod(fd_, d.replacing ? (d.old.st_mode & 07777) : newFileMode());
    if (d.replacing && ::geteuid() == 0) (void)!::fchown(fd_, d.old.st_uid, d.old.st_gid);
}

bool WholeFileWriter::writeAll(const char* data, size_t size)
{
    if (failed()) return false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(Step::Write, FileError::fromNumber(n < 0 ? errno : ENOSPC));
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool WholeFileWriter::write(std::span<const uint8_t> bytes)
{
    if (buffer_ && !buffer_->flushBuffer()) return false;
    return writeAll(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool WholeFileWriter::write(std::string_view text)
{
    return write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::ostream& WholeFileWriter::stream()
{
    if (!stream_) {
        buffer_ = std::make_unique<Buffer>(*this);
        stream_ = std::make_unique<std::ostream>(buffer_.get());
    }
    return *stream_;
}

bool WholeFileWriter::commit()
{
    if (committed_) return !failed();
    if (buffer_) buffer_->flushBuffer();
    if (failed()) {
        abandon();
        return false;
    }
    if (direct_) {
        committed_ = true;
        const int closed = ownsDescriptor_ ? ::close(fd_) : 0;
        fd_ = -1;
        if (closed != 0 && errno != EINTR) fail(Step::Finish, FileError::fromNumber(errno));
        return !failed();
    }
    // On the disk before it takes the old file's place: a power cut then
    // leaves the old file or the new one, never an empty one.
    if (::fsync(fd_) != 0) fail(Step::Finish, FileError::fromNumber(errno));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) fail(Step::Finish, FileError::fromNumber(errno));
    if (!failed()) {
        const SignalsHeldBack held;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            fail(Step::Finish, FileError::fromNumber(errno));
        } else {
            releaseTemporaryFile(heldSlot_);
            heldSlot_ = -1;
            temporary_.clear();
        }
    }
    if (failed()) {
        abandon();
        return false;
    }
    committed_ = true;
    // The rename itself, on the disk.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void WholeFileWriter::abandon()
{
    if (fd_ >= 0 && ownsDescriptor_) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        const SignalsHeldBack held;
        ::unlink(temporary_.c_str());
        releaseTemporaryFile(heldSlot_);
        heldSlot_ = -1;
        temporary_.clear();
    }
    committed_ = true;
    if (!failed()) fail(Step::Write, {ECANCELED, "Abandoned"});
}

WholeFileWrite writeWholeFile(const std::string& path, std::span<const uint8_t> bytes, WholeFileWriter::Options options)
{
    WholeFileWriter writer(path, options);
    writer.write(bytes);
    writer.commit();
    return {writer.failedStep(), writer.error()};
}

}  // namespace zym
