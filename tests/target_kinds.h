#pragma once
// Every kind of place a person or a script may name for a program to write
// into, made in a scratch folder, and the check of what each holds after a
// write: the whole new bytes, or the whole old ones with nothing left
// beside them. One table for every writer of both programs.

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zym::test {

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void putFile(const std::string& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
}

// A FIFO with a reader that keeps everything written into it.
class FifoReader {
public:
    explicit FifoReader(std::string path) : path_(std::move(path))
    {
        ::mkfifo(path_.c_str(), 0644);
        // Read and write: the FIFO has a reader at once, and never an end
        // of file before finish().
        fd_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        thread_ = std::thread([this] {
            for (;;) {
                pollfd p{fd_, POLLIN, 0};
                const bool ready = ::poll(&p, 1, 20) > 0;
                if (!ready && stop_) break;
                char chunk[65536];
                const ssize_t n = ::read(fd_, chunk, sizeof chunk);
                if (n > 0) received_.append(chunk, size_t(n));
            }
        });
    }
    ~FifoReader() { finish(); }
    // Everything the FIFO received.
    const std::string& finish()
    {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
            ::close(fd_);
        }
        return received_;
    }

private:
    std::string path_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string received_;
};

// A small tmpfs holding one old file, left full (no room for a byte more)
// or read-only (writes fail with the system's own reason, also for root).
class SmallDisk {
public:
    enum class Left { Full, ReadOnly };
    SmallDisk(const std::string& folder, const std::string& oldName, const std::string& oldBytes, Left left)
        : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
            why_ = std::string("a tmpfs cannot be mounted here (") + std::strerror(errno) + ")";
            return;
        }
        mounted_ = true;
        putFile(folder + "/" + oldName, oldBytes);
        if (left == Left::Full) {
            std::ofstream fill(folder + "/fill", std::ios::binary);
            const std::string block(1024, 'x');
            while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {
            }
        } else if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
            why_ = std::string("a tmpfs cannot be made read-only here (") + std::strerror(errno) + ")";
        }
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // Mounted and left as asked.
    bool ready() const { return mounted_ && why_.empty(); }
    const std::string& why() const { return why_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};

// The error number behind a refusal's words.
inline int errorNumberOf(const std::string& reason)
{
    const std::pair<const char*, int> known[] = {
        {"Permission denied", EACCES},  {"No space left on device", ENOSPC}, {"Is a directory", EISDIR},
        {"No such file or directory", ENOENT}, {"File name too long", ENAMETOOLONG}, {"No reader on the FIFO", ENXIO},
        {"Read-only file system", EROFS}};
    for (const auto& [words, number] : known)
        if (reason == words) return number;
    return 0;
}

struct Target {
    std::string kind{};
    std::string path{};           // what the writer is given
    bool written = true;          // the write succeeds
    std::string reason{};         // on a refusal: words the message carries
    std::string old{};            // what the place held before
    std::string landing{};        // where the new bytes go (a link's target); empty: path
    enum class Node { File, Link, Device, Fifo, Folder, None } node = Node::File;
    mode_t mode = 0;              // permission bits the file must have after; 0: any
    std::unique_ptr<FifoReader> reader{};
    bool checkLanding = true;     // /dev/null keeps nothing to compare
};

// The kinds, each in a folder of its own under `root`. A program that may
// wait for a FIFO's reader (a command line) gets no row of a FIFO nobody
// reads; a window gets one, refused.
class TargetKinds {
public:
    TargetKinds(const std::string& root, const std::string& suffix, bool windowWriter) : root_(root)
    {
        std::filesystem::create_directories(root);
        const std::string oldDocument(278, 'o');
        auto add = [&](Target t) { targets.push_back(std::move(t)); };
        auto folder = [&](const std::string& kind) {
            const std::string f = root + "/" + kind;
            std::filesystem::create_directories(f);
            return f;
        };
        add({.kind = "new file", .path = folder("new") + "/out" + suffix});
        {
            Target t{.kind = "regular file", .path = folder("regular") + "/out" + suffix, .old = oldDocument, .mode = 0640};
            putFile(t.path, t.old, 0640);
            add(std::move(t));
        }
        {
            Target t{.kind = "read-only file", .path = folder("readonly") + "/out" + suffix, .written = false,
                     .reason = "Permission denied", .old = oldDocument, .mode = 0444};
            putFile(t.path, t.old, 0444);
            add(std::move(t));
        }
        {
            const std::string f = folder("link");
            Target t{.kind = "symbolic link", .path = f + "/link" + suffix, .old = oldDocument,
                     .landing = f + "/target" + suffix, .node = Target::Node::Link, .mode = 0600};
            putFile(t.landing, t.old, 0600);
            std::filesystem::create_symlink("target" + suffix, t.path);
            add(std::move(t));
        }
        {
            const std::string f = folder("dangling");
            Target t{.kind = "dangling link", .path = f + "/link" + suffix, .landing = f + "/new" + suffix,
                     .node = Target::Node::Link};
            std::filesystem::create_symlink("new" + suffix, t.path);
            add(std::move(t));
        }
        add({.kind = "device /dev/null", .path = "/dev/null", .node = Target::Node::Device, .checkLanding = false});
        add({.kind = "device /dev/full", .path = "/dev/full", .written = false, .reason = "No space left on device",
             .node = Target::Node::Device, .checkLanding = false});
        {
            Target t{.kind = "FIFO with a reader", .path = folder("fifo") + "/pipe" + suffix, .node = Target::Node::Fifo};
            t.reader = std::make_unique<FifoReader>(t.path);
            add(std::move(t));
        }
        if (windowWriter) {
            Target t{.kind = "FIFO nobody reads", .path = folder("lonely") + "/pipe" + suffix, .written = false,
                     .reason = "No reader on the FIFO", .node = Target::Node::Fifo, .checkLanding = false};
            ::mkfifo(t.path.c_str(), 0644);
            add(std::move(t));
        }
        add({.kind = "directory", .path = folder("directory"), .written = false, .reason = "Is a directory",
             .node = Target::Node::Folder});
        add({.kind = "missing folder", .path = root + "/missing/out" + suffix, .written = false,
             .reason = "No such file or directory", .node = Target::Node::None});
        {
            const std::string f = folder("long");
            Target t{.kind = "255-byte name", .path = f + "/" + std::string(255 - suffix.size(), 'n') + suffix,
                     .old = oldDocument};
            putFile(t.path, t.old);
            add(std::move(t));
        }
        add({.kind = "256-byte name", .path = folder("longer") + "/" + std::string(256 - suffix.size(), 'n') + suffix,
             .written = false, .reason = "File name too long", .node = Target::Node::None});
        for (const auto& [kind, size] : {std::pair{"full disk, small old file", 278}, {"full disk, 23 KB old file", 23 * 1024}}) {
            const std::string f = root + "/full-" + std::to_string(size);
            auto disk = std::make_unique<SmallDisk>(f, "out" + suffix, std::string(size_t(size), 'o'), SmallDisk::Left::Full);
            if (!disk->ready()) {
                skipped = disk->why();
                continue;
            }
            add({.kind = kind, .path = f + "/out" + suffix, .written = false, .reason = "No space left on device",
                 .old = std::string(size_t(size), 'o')});
            disks_.push_back(std::move(disk));
        }
        {
            const std::string f = root + "/read-only";
            auto disk = std::make_unique<SmallDisk>(f, "out" + suffix, oldDocument, SmallDisk::Left::ReadOnly);
            if (disk->ready()) {
                add({.kind = "read-only file system, old file", .path = f + "/out" + suffix, .written = false,
                     .reason = "Read-only file system", .old = oldDocument});
                add({.kind = "read-only file system, new file", .path = f + "/new" + suffix, .written = false,
                     .reason = "Read-only file system", .node = Target::Node::None});
                readOnlyDisk_ = std::move(disk);
            } else {
                skipped += (skipped.empty() ? "" : "; ") + disk->why();
            }
        }
    }

    // What the target holds after the writer ran; whole(bytes) tells a whole
    // new file from anything else.
    void expectAfter(Target& t, bool written, const std::function<bool(const std::string&)>& whole)
    {
        SCOPED_TRACE(t.kind);
        EXPECT_EQ(written, t.written);
        struct stat st {};
        const bool exists = ::lstat(t.path.c_str(), &st) == 0;
        switch (t.node) {
        case Target::Node::File: EXPECT_TRUE(exists && S_ISREG(st.st_mode)) << "still a regular file"; break;
        case Target::Node::Link: EXPECT_TRUE(exists && S_ISLNK(st.st_mode)) << "still a link"; break;
        case Target::Node::Device: EXPECT_TRUE(exists && S_ISCHR(st.st_mode)) << "still a device"; break;
        case Target::Node::Fifo: EXPECT_TRUE(exists && S_ISFIFO(st.st_mode)) << "still a FIFO"; break;
        case Target::Node::Folder: EXPECT_TRUE(exists && S_ISDIR(st.st_mode)) << "still a folder"; break;
        case Target::Node::None: EXPECT_FALSE(exists) << "nothing made"; break;
        }
        const std::string landing = t.landing.empty() ? t.path : t.landing;
        if (t.reader) {
            const std::string received = t.reader->finish();
            EXPECT_TRUE(whole(received)) << "the FIFO received " << received.size() << " bytes";
        } else if (t.checkLanding && t.node != Target::Node::Folder && t.node != Target::Node::None) {
            const std::string now = fileBytes(landing);
            if (t.written) EXPECT_TRUE(whole(now)) << "not the whole new file: " << now.size() << " bytes";
            else EXPECT_EQ(now, t.old) << "the old file changed";
            if (t.mode) {
                struct stat kept {};
                ::stat(landing.c_str(), &kept);
                EXPECT_EQ(kept.st_mode & 07777, t.mode) << "permission bits";
            }
        }
        // Nothing left beside it.
        const std::filesystem::path folder = std::filesystem::path(landing).parent_path();
        std::error_code e;
        for (const auto& entry : std::filesystem::directory_iterator(folder, e)) {
            const std::string name = entry.path().filename().string();
            if (folder.string().starts_with("/dev")) break;
            EXPECT_FALSE(name.starts_with(".")) << "left behind: " << name;
        }
    }

    std::vector<Target> targets;
    std::string skipped;  // why the full-disk or read-only rows are missing, if they are

private:
    std::string root_;
    std::vector<std::unique_ptr<SmallDisk>> disks_;
    std::unique_ptr<SmallDisk> readOnlyDisk_;
};

}  // namespace zym::test
