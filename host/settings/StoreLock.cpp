// SPDX-License-Identifier: MIT
#include "StoreLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

std::string LockPath(const std::string& target)
{
    constexpr size_t kNameMax = 255;
    const size_t slash = target.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string suffix = ".lock";
    std::string name = target.substr(nameStart);
    if (name.size() + suffix.size() > kNameMax) name.resize(kNameMax - suffix.size());
    return target.substr(0, nameStart) + name + suffix;
}

namespace {

// What changes when another writer replaces the store file.
struct FileState {
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    bool operator!=(const FileState& o) const
    {
        return inode != o.inode || size != o.size || changed.tv_sec != o.changed.tv_sec ||
               changed.tv_nsec != o.changed.tv_nsec;
    }
};

FileState StateOf(const std::string& path)
{
    struct stat st {};
    FileState state;
    if (::stat(path.c_str(), &st) == 0) state = FileState{st.st_ino, st.st_size, st.st_ctim};
    return state;
}

}  // namespace

StoreLock::StoreLock(const std::string& target, std::chrono::milliseconds wait)
{
    fd_ = ::open(LockPath(target).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // flock has no time-out: try, and pause between tries. The pauses stay short: the
    // kernel wakes no one who merely polls, so a long pause loses the turn to other
    // writers. The wait counts from the last change of the file: a lock that changes
    // hands among busy writers is waited for (up to ten waits in all), one that a
    // program holds without writing is not.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point end = start + wait;
    FileState state = StateOf(target);
    std::chrono::milliseconds pause(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        error_ = errno;
        if (error_ == EINTR) continue;
        if (error_ != EWOULDBLOCK) return;
        const Clock::time_point now = Clock::now();
        const FileState seen = StateOf(target);
        if (seen != state) {
            state = seen;
            end = std::min(now + wait, start + 10 * wait);
        }
        if (now >= end) return;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, end - now + std::chrono::milliseconds(1)));
        pause = std::min(pause * 2, std::chrono::milliseconds(2));
    }
}

StoreLock::~StoreLock()
{
    if (fd_ >= 0) ::close(fd_);
}
