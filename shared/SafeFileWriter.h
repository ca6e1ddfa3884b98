// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The one way every file of the plug-in, the command line and the host
// libraries is written (measurement and print configuration files, images,
// the HTML page and its picture, PDF pages, the settings file):
//
// - The bytes go to a file without a name (O_TMPFILE) in the target's folder,
//   which is named only once every byte is written and synced: a failed or
//   killed write leaves the old file as it was and no other name behind.
//   Where the file system has no unnamed files, a hidden temporary with a
//   short name takes its place (a target name of up to 255 bytes still works)
//   and is removed when the write fails.
// - A symbolic link is written through: the file it names is replaced, a
//   dangling link's target is created, and the link stays a link. Only a link
//   in a sticky folder that everyone may write (/tmp) and that belongs neither
//   to the folder's owner nor to the process is refused (kForeignLink), as the
//   kernel refuses a shell's ">" through it.
// - An existing target keeps its permission bits (and its owner where the
//   process may set it). A target without any write permission is refused
//   with EACCES, also for root; one that is not a regular file (a FIFO, a
//   device) is never replaced (kNotRegularFile).
//
// Failures are errno values, whose strerror text is the reason, kNotRegularFile
// or kForeignLink. Qt-free: the host libraries use it too.
class SafeFileWriter {
public:
    static constexpr int kNotRegularFile = -1;
    static constexpr int kForeignLink = -2;

    struct Options {
        // False forces the named temporary, as on a file system without unnamed files.
        bool allowUnnamed = true;
        // Bytes after which every write fails with ENOSPC, as on a full disk; for tests.
        uint64_t writeLimit = std::numeric_limits<uint64_t>::max();
    };

    SafeFileWriter() = default;
    explicit SafeFileWriter(const Options& options) : options_(options) {}
    // Discards a file that was not committed.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Prepares the new file for `path`; 0, or the reason the target is refused.
    int Open(const std::string& path);
    // Appends bytes; false once any write has failed (Error() says why).
    bool Write(const void* data, size_t n);
    // Writes what is buffered, syncs it and puts the file in the target's
    // place; 0 or the reason. Without a successful Open, the Open's reason.
    int Commit();
    // Drops the new file; the target stays as it was.
    void Discard();

    int Error() const { return error_; }
    // The file that is written: the path with its symbolic links followed.
    const std::string& Target() const { return target_; }

private:
    bool Fail(int error);
    int Refuse(int error);  // fails, drops the new file, returns the reason
    bool Flush();
    int LinkAs(const std::string& name);
    void Close();

    Options options_;
    int error_ = 0;
    int fd_ = -1;
    int folderFd_ = -1;
    bool replacing_ = false;
    bool unnamed_ = false;
    std::string target_;
    std::string name_;       // the target's name inside its folder
    std::string temporary_;  // the named temporary, while one exists
    uint64_t written_ = 0;
    std::vector<unsigned char> buffer_;
};

// Writes `n` bytes as the whole file at `path` by the rule above; 0 or the reason.
int WriteWholeFile(const std::string& path, const void* data, size_t n,
                   const SafeFileWriter::Options& options = SafeFileWriter::Options());

// The file a write to `path` lands in: its symbolic links followed one by one,
// so that a dangling link yields the name it points to; 0 or the reason (ELOOP
// after as many links as the kernel follows, kForeignLink for a link that the
// rule above does not follow).
int ResolveLinks(const std::string& path, std::string& target);

// A failure's reason as one line of text in the C library's language: its
// strerror text, "not a regular file", or what kForeignLink means.
std::string WriteFailureText(int reason);

// True when both paths name one existing file (the same device and inode),
// whatever links or spellings lead there: an output must not replace an input.
bool IsSameFile(const std::string& a, const std::string& b);
