// SPDX-License-Identifier: MIT
#pragma once
// Makes the system refuse threads, as a process limit (ulimit -u, prlimit --nproc)
// does, so that code which starts threads can be seen going on with fewer.
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

// A user id that no process is likely to run as: its processes are this test's alone.
inline uid_t UnusedUserId() { return static_cast<uid_t>(40000 + ::getpid() % 20000); }

// From now on this process's user may have at most `processes` processes and threads
// (this one counted). A limit on processes doesn't bind root: as root the process first
// becomes `user`, and then can't go back. System calls only, so that it may run between
// fork and exec. False when it can't be done.
inline bool LimitProcesses(uid_t user, rlim_t processes)
{
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) return false;
    const rlimit limit{processes, processes};
    return ::setrlimit(RLIMIT_NPROC, &limit) == 0;
}
