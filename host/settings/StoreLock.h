// SPDX-License-Identifier: MIT
#pragma once
#include <chrono>
#include <string>

// The advisory lock that every process writing the store takes on a file
// beside it ("settings.ini.lock"). The wait is bounded: another program that
// holds the lock (a stuck writer, a `flock … sleep`) must not hold up the
// closing of a window.
class StoreLock {
public:
    // Waits for the lock of the store file `target` until `wait` has passed
    // without another writer replacing the file (ten times `wait` at most).
    StoreLock(const std::string& target, std::chrono::milliseconds wait);
    ~StoreLock();  // closing releases the lock
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool Held() const { return held_; }
    // Why the lock is not held: an errno of opening the lock file, or EWOULDBLOCK
    // when another process held it for all of the wait.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    int error_ = 0;
};

// The lock file beside the target: its name with ".lock", cut to fit in a
// name's 255 bytes (two long names that share the lock only wait for each other).
std::string LockPath(const std::string& target);
