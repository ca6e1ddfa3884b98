// SPDX-License-Identifier: MIT
#include "FileIO.h"
#include "FailureText.h"

#include "shared/SafeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imagelib {

// Reads a regular file whole into a vector and replaces a file's content, turning errno values and
// writer reasons into text for the user. The read checks type and size on the open descriptor
// before it allocates, and tells a missing file apart from other failures so that a caller can go
// on without one.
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
        // Saved first, since the calls that build the text may change errno.
        int e = errno;
        error = FailureText(u"ids_imagelib_fail_open", {ErrnoText(e)});
        return e == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = FailureText(u"ids_imagelib_fail_notregular");
        return ReadResult::Failed;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        error = FailureText(u"ids_imagelib_fail_toolarge");
        return ReadResult::Failed;
    }
    // The size is fixed here: bytes added to the file later are not read.
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A read of 0 means the file ended before the size fstat gave; that sets no errno, so
            // EIO stands in.
            int e = n < 0 ? errno : EIO;
            ::close(fd);
            error = FailureText(u"ids_imagelib_fail_read", {ErrnoText(e)});
            return ReadResult::Failed;
        }
        done += size_t(n);
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    // 0 means success; a foreign link gets its own text because it is a refusal of the writer, not
    // an errno.
    const int reason = WriteWholeFile(path, bytes.data(), bytes.size());
    if (reason == SafeFileWriter::kForeignLink) error = FailureText(u"ids_imagelib_fail_foreignlink");
    else if (reason != 0) error = WriteFailureText(reason);
    return reason == 0;
}

}  // namespace imagelib
