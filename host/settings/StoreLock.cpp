// SPDX-License-Identifier: MIT
#include "StoreLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

StoreLock::StoreLock(const std::string& target, std::chrono::milliseconds wait)
{
    fd_ = ::open(LockPath(target).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // flock has no time-out: try, and pause between tries. The pauses stay short: the
    // kernel wakes no one who merely polls, so a long pause loses the turn to other writers.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + wait;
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
        if (now >= end) return;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, end - now + std::chrono::milliseconds(1)));
        pause = std::min(pause * 2, std::chrono::milliseconds(2));
    }
}

StoreLock::~StoreLock()
{
    if (fd_ >= 0) ::close(fd_);
}
