// SPDX-License-Identifier: MIT
#include "shared/SafeFileWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 1 << 16;
// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMaxLinks = 40;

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

// Unnamed files need a way to name them later: the process's own file links.
bool CanLinkUnnamed()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// A short hidden name, unique enough for one attempt; the caller retries on EEXIST.
std::string TemporaryName()
{
    static std::atomic<uint64_t> counter{0};
    uint64_t v = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    v ^= static_cast<uint64_t>(::getpid()) << 40;
    v += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name = ".dimen-";
    for (int i = 0; i < 8; ++i) {
        name += kDigits[v % 62];
        v /= 62;
    }
    return name;
}

// The kernel's protected-symlinks rule, kept whatever the system's setting: in
// a sticky folder that everyone may write (/tmp), a link is followed only when
// it belongs to the folder's owner or to us. Anyone else's link there could
// point our write at any file we may write.
bool MayFollowLink(const std::string& link, const struct stat& linkStat)
{
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return true;  // then nothing can be written there
    const mode_t shared = S_ISVTX | S_IWOTH;
    if ((folder.st_mode & shared) != shared) return true;
    return linkStat.st_uid == folder.st_uid || linkStat.st_uid == ::geteuid();
}

}  // namespace

int ResolveLinks(const std::string& path, std::string& out)
{
    std::string p = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            out = p;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            out = p;
            return 0;
        }
        if (hops == kMaxLinks) return ELOOP;
        if (!MayFollowLink(p, st)) return SafeFileWriter::kForeignLink;
        std::vector<char> link(static_cast<size_t>(std::max<off_t>(st.st_size, 255)) + 2);
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;
        const std::string to(link.data(), static_cast<size_t>(n));
        if (to.empty()) return ENOENT;
        p = to[0] == '/' ? to : FolderOf(p) + "/" + to;
    }
}

SafeFileWriter::~SafeFileWriter() { Discard(); }

bool SafeFileWriter::Fail(int error)
{
    if (error_ == 0) error_ = error;
    return false;
}

void SafeFileWriter::Close()
{
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fd_ = folderFd_ = -1;
    buffer_.clear();
}

void SafeFileWriter::Discard()
{
    if (!temporary_.empty() && folderFd_ >= 0) ::unlinkat(folderFd_, temporary_.c_str(), 0);
    temporary_.clear();
    Close();
}

int SafeFileWriter::Refuse(int error)
{
    Fail(error);
    Discard();
    return error_;
}

int SafeFileWriter::Open(const std::string& path)
{
    Discard();
    error_ = 0;
    written_ = 0;
    replacing_ = unnamed_ = false;
    target_.clear();
    if (path.empty()) return Refuse(ENOENT);
    if (const int e = ResolveLinks(path, target_)) return Refuse(e);
    name_ = NameOf(target_);
    if (name_.empty() || name_ == "." || name_ == "..") return Refuse(EISDIR);

    folderFd_ = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return Refuse(errno);
    struct stat st {};
    if (::fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) return Refuse(EISDIR);
        if (!S_ISREG(st.st_mode)) return Refuse(kNotRegularFile);
        // Root may write anything; a file that nobody may write is still not replaced.
        if ((st.st_mode & 0222) == 0 || ::faccessat(folderFd_, name_.c_str(), W_OK, AT_EACCESS) != 0)
            return Refuse(EACCES);
        replacing_ = true;
    } else if (errno != ENOENT) {
        return Refuse(errno);
    }

    if (options_.allowUnnamed && CanLinkUnnamed()) {
        fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) unnamed_ = true;
        // Only a file system (or kernel) without unnamed files falls back to a name.
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Refuse(errno);
    }
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        const std::string name = TemporaryName();
        fd_ = ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) temporary_ = name;
        else if (errno != EEXIST) return Refuse(errno);
    }
    if (fd_ < 0) return Refuse(EEXIST);

    if (replacing_) {
        // The owner first: changing it may clear the set-id bits that fchmod then restores.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)::fchown(fd_, st.st_uid, st.st_gid);
        if (::fchmod(fd_, st.st_mode & 07777) != 0) return Refuse(errno);
    }
    buffer_.reserve(kBufferSize);
    return 0;
}

bool SafeFileWriter::Flush()
{
    const unsigned char* p = buffer_.data();
    size_t n = buffer_.size();
    while (n > 0) {
        const ssize_t done = ::write(fd_, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            buffer_.clear();
            return Fail(done < 0 ? errno : EIO);
        }
        p += done;
        n -= static_cast<size_t>(done);
    }
    buffer_.clear();
    return true;
}

bool SafeFileWriter::Write(const void* data, size_t n)
{
    if (error_ != 0) return false;
    if (fd_ < 0) return Fail(EBADF);
    const uint64_t room = options_.writeLimit - std::min(options_.writeLimit, written_);
    const size_t take = static_cast<size_t>(std::min<uint64_t>(n, room));
    written_ += take;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t left = take; left > 0;) {
        const size_t part = std::min(left, kBufferSize - buffer_.size());
        buffer_.insert(buffer_.end(), p, p + part);
        p += part;
        left -= part;
        if (buffer_.size() == kBufferSize && !Flush()) return false;
    }
    if (take < n) {
        Flush();
        return Fail(ENOSPC);
    }
    return true;
}

int SafeFileWriter::LinkAs(const std::string& name)
{
    if (::linkat(fd_, "", folderFd_, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    // Without the capability that AT_EMPTY_PATH needs, the same link goes through /proc.
    char own[64];
    std::snprintf(own, sizeof own, "/proc/self/fd/%d", fd_);
    return ::linkat(AT_FDCWD, own, folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int SafeFileWriter::Commit()
{
    if (fd_ < 0) return Refuse(error_ != 0 ? error_ : EBADF);
    if (error_ != 0 || !Flush()) return Refuse(error_);
    if (::fsync(fd_) != 0) return Refuse(errno);
    if (unnamed_) {
        // A new file gets its name at once; one that replaces another is named
        // beside it first, since a link never replaces a name.
        int linked = replacing_ ? EEXIST : LinkAs(name_);
        for (int attempt = 0; linked == EEXIST && attempt < 100; ++attempt) {
            const std::string name = TemporaryName();
            linked = LinkAs(name);
            if (linked == 0) temporary_ = name;
        }
        if (linked != 0) return Refuse(linked);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return Refuse(errno);
    if (!temporary_.empty()) {
        if (::renameat(folderFd_, temporary_.c_str(), folderFd_, name_.c_str()) != 0) return Refuse(errno);
        temporary_.clear();
    }
    ::fsync(folderFd_);
    Close();
    return 0;
}

int WriteWholeFile(const std::string& path, const void* data, size_t n, const SafeFileWriter::Options& options)
{
    SafeFileWriter writer(options);
    if (const int e = writer.Open(path)) return e;
    writer.Write(data, n);
    return writer.Commit();
}

std::string WriteFailureText(int reason)
{
    if (reason == SafeFileWriter::kNotRegularFile) return "not a regular file";
    if (reason == SafeFileWriter::kForeignLink)
        return "a symbolic link of another user in a shared folder, which is not followed";
    char buffer[256];
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = strerror_r(reason, buffer, sizeof buffer);
    return text ? text : "unknown error";
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}
