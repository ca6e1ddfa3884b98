// SPDX-License-Identifier: MIT
#include "ImageSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileIO.h"

namespace imagelib {

// Supplies image bytes from memory or from a file, either at any offset or in order through a
// buffer. Both sources refuse a range beyond the size recorded at the start, and fill the whole
// request or fail. SequentialReader sits on top of either one: Fill exposes buffered bytes, and
// Read and Skip move the position.
bool MemorySource::ReadAt(uint64_t offset, void* out, size_t n, std::string& error)
{
    // Subtracting avoids the overflow that offset + n could cause: with size 100, offset 90 and n
    // 20, 20 > 10 fails.
    if (offset > size_ || n > size_ - offset) {
        error = "The file is truncated.";
        return false;
    }
    if (n) std::memcpy(out, data_ + offset, n);
    return true;
}

FileImageSource::~FileImageSource()
{
    if (fd_ >= 0) ::close(fd_);
}

bool FileImageSource::Open(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "Cannot open the file: " + ErrnoText(errno) + ".";
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "The path is not a regular file.";
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was wanted only for the open, so the reads run without it.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = uint64_t(st.st_size);
    return true;
}

bool FileImageSource::ReadAt(uint64_t offset, void* out, size_t n, std::string& error)
{
    if (offset > size_ || n > size_ - offset) {
        error = "The file is truncated.";
        return false;
    }
    auto* to = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < n) {
        // pread may return fewer bytes than asked, so the loop continues from done; an interrupted
        // call is simply repeated.
        const ssize_t got = ::pread(fd_, to + done, n - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // A file cut short while it is read ends here too.
            error = got < 0 ? "Cannot read the file: " + ErrnoText(errno) + "." : "The file is truncated.";
            return false;
        }
        done += size_t(got);
    }
    return true;
}

const uint8_t* SequentialReader::Fill(size_t& available)
{
    // Skip may have moved the position past the buffer: with bytes 0 to 65535 held and position
    // 70000, the refill starts at 70000.
    if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_) {
        const uint64_t left = Left();
        const size_t length = size_t(std::min<uint64_t>(left, kBufferSize));
        bufferStart_ = position_;
        // Zero until the read succeeds, so a failed refill never passes off old bytes as new ones.
        bufferLength_ = 0;
        if (buffer_.empty() && length) buffer_.resize(kBufferSize);
        // The first error sticks: later refills fail without touching the source.
        if (length == 0 || !error_.empty() || !source_.ReadAt(position_, buffer_.data(), length, error_)) {
            available = 0;
            return nullptr;
        }
        bufferLength_ = length;
    }
    const size_t at = size_t(position_ - bufferStart_);
    available = bufferLength_ - at;
    // The position stays put, so the caller must advance it. The pointer holds until the next
    // refill.
    return buffer_.data() + at;
}

size_t SequentialReader::Read(uint8_t* out, size_t n)
{
    size_t done = 0;
    while (done < n) {
        size_t available = 0;
        const uint8_t* from = Fill(available);
        if (!from) break;
        const size_t take = std::min(available, n - done);
        std::memcpy(out + done, from, take);
        done += take;
        position_ += take;
    }
    return done;
}

// Stops at the end of the file and leaves the buffer alone, so bytes already handed out by Fill
// stay usable.
void SequentialReader::Skip(uint64_t n) { position_ += std::min(n, Left()); }

}  // namespace imagelib
