// SPDX-License-Identifier: MIT
#include "files/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens a regular file and hands out its bytes against a budget taken from the file's size at
// opening. Open must succeed before Read is of use. A failed Read sets the budget to zero, so
// later reads of one byte or more fail too.
FileSource::~FileSource()
{
    if (file_) std::fclose(file_);
}

bool FileSource::Open(const std::string& path)
{
    // Non-blocking open so that a named pipe can't stall us before fstat tells what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "rb");
    if (!file_) {
        ::close(fd);
        return false;
    }
    left_ = static_cast<uint64_t>(st.st_size);
    return true;
}

bool FileSource::Read(void* out, size_t n)
{
    // Checked before fread, so a count beyond the remaining bytes leaves the output buffer
    // untouched.
    if (!file_ || n > left_) {
        left_ = 0;
        return false;
    }
    if (n && std::fread(out, 1, n, file_) != n) {
        left_ = 0;
        return false;
    }
    left_ -= n;
    return true;
}
