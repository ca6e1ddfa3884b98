// SPDX-License-Identifier: MIT
#include "FileIO.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imagelib {

std::string ErrnoText(int error)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text ? text : "unknown error";
}

ReadResult ReadWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& out, std::string& error)
{
    // Non-blocking, so that a named pipe can't stall the open before fstat tells what it is.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int e = errno;
        error = "Cannot open the file: " + ErrnoText(e) + ".";
        return e == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "The path is not a regular file.";
        return ReadResult::Failed;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        error = "The file is too large.";
        return ReadResult::Failed;
    }
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int e = n < 0 ? errno : EIO;
            ::close(fd);
            error = "Cannot read the file: " + ErrnoText(e) + ".";
            return ReadResult::Failed;
        }
        done += size_t(n);
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "Cannot create the file: " + ErrnoText(errno) + ".";
        return false;
    }
    size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && !failure) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = n < 0 ? errno : ENOSPC;
        else done += size_t(n);
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temp.c_str());
        error = "Cannot write the file: " + ErrnoText(failure) + ".";
        return false;
    }
    return true;
}

}  // namespace imagelib
