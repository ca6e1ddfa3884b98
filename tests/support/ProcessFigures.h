// SPDX-License-Identifier: MIT
#pragma once
// What a long session would pile up, read from /proc and the allocator, for the
// soak programs: one line per reading,
//
//   LABEL N rss_kb R anon_kb A heap_kb H threads T pool_threads P fds F eventfds E
//
// R resident memory, A of it anonymous (not of files: the heap, stacks); H the allocator's bytes in use (its arenas and its own
// mappings); T the process's threads, of which P are Qt's thread pool's
// ("Thread (pooled)", idle ones leave after 30 s); F open descriptors (the
// reading's own not counted), of which E are event descriptors (each of Qt's
// threads has one for its event loop).
#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

struct ProcessFigures {
    long rssKb = 0, anonKb = 0;
    size_t heapKb = 0;
    size_t threads = 0, poolThreads = 0;
    size_t fds = 0, eventFds = 0;

    static ProcessFigures Now()
    {
        ProcessFigures f;
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        f.rssKb = resident * (::sysconf(_SC_PAGESIZE) / 1024);
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.compare(0, 8, "RssAnon:") == 0) f.anonKb = std::atol(line.c_str() + 8);
        const struct mallinfo2 heap = mallinfo2();
        f.heapKb = (heap.uordblks + heap.hblkhd) / 1024;
        ForEachEntry("/proc/self/task", [&f](const std::string& path) {
            ++f.threads;
            std::ifstream comm(path + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == "Thread (pooled)") ++f.poolThreads;
        });
        const int listing = ForEachEntry("/proc/self/fd", [&f](const std::string& path) {
            ++f.fds;
            char target[256] = {};
            if (::readlink(path.c_str(), target, sizeof target - 1) > 0 &&
                std::string(target) == "anon_inode:[eventfd]")
                ++f.eventFds;
        });
        if (listing > 0 && f.fds > 0) --f.fds;  // the listing's own descriptor
        return f;
    }

    void Print(const char* label, long n) const
    {
        std::printf("%s %ld rss_kb %ld anon_kb %ld heap_kb %zu threads %zu pool_threads %zu fds %zu eventfds %zu\n",
                    label, n, rssKb, anonKb, heapKb, threads, poolThreads, fds, eventFds);
        std::fflush(stdout);
    }

private:
    template <class F>
    static int ForEachEntry(const std::string& folder, F f)
    {
        DIR* d = ::opendir(folder.c_str());
        if (!d) return 0;
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') f(folder + "/" + e->d_name);
        ::closedir(d);
        return 1;
    }
};
