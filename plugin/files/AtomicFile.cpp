// SPDX-License-Identifier: MIT
#include "files/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool WriteAll(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t done = ::write(fd, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// Buffers small field writes into large ones; past the write limit it writes
// what fits and fails, as a full disk does.
class FdSink : public ByteSink {
public:
    FdSink(int fd, uint64_t limit) : fd_(fd), limit_(limit) { buffer_.reserve(kCapacity); }

    bool Write(const void* data, size_t n) override
    {
        if (failed_) return false;
        const auto* p = static_cast<const uint8_t*>(data);
        const size_t take = static_cast<size_t>(std::min<uint64_t>(n, limit_ - accepted_));
        accepted_ += take;
        if (buffer_.size() + take > kCapacity && !Flush()) return false;
        if (take >= kCapacity) {
            if (!WriteAll(fd_, p, take)) return Fail();
        } else {
            buffer_.insert(buffer_.end(), p, p + take);
        }
        if (take < n) {
            Flush();
            return Fail();
        }
        return true;
    }

    bool Flush()
    {
        if (failed_) return false;
        const bool ok = WriteAll(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
        return ok || Fail();
    }

private:
    bool Fail()
    {
        failed_ = true;
        return false;
    }

    static constexpr size_t kCapacity = 1 << 16;
    int fd_;
    uint64_t limit_;
    uint64_t accepted_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> buffer_;
};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file beside the target; the mode 0666 is narrowed by the umask
// as for any new file.
int CreateTemporary(const std::string& target, std::string& name)
{
    static std::atomic<uint32_t> counter{0};
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint64_t tag = now ^ (static_cast<uint64_t>(::getpid()) << 32) ^ counter.fetch_add(1);
        name = FolderOf(target) + "/." + NameOf(target) + "." + std::to_string(tag % 1000000007u) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncFolder(const std::string& target)
{
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileResult WriteFileAtomically(const std::string& path, const std::function<bool(ByteSink&)>& produce,
                               const AtomicWriteOptions& options)
{
    if (path.empty()) return FileResult::OpenFailed;
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    bool replacing = false;
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return FileResult::OpenFailed;
        replacing = true;
    }

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return FileResult::OpenFailed;
    if (replacing) ::fchmod(fd, st.st_mode & 07777);

    FdSink sink(fd, options.writeLimit);
    bool ok = produce(sink) && sink.Flush();
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return FileResult::ShortWrite;
    }
    SyncFolder(target);
    return FileResult::Ok;
}
