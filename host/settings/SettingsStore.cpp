// SPDX-License-Identifier: MIT
// The settings store: one INI file (SettingsDocument.h) holding one group per
// key path, named by the path as the plug-in spells it, backslash included.
// 32-bit values are written as unsigned decimals, texts as UTF-8 with the key
// file escapes (\n, \t, \\).
//
// The file is read once per process and read again only when it has been
// replaced (another device, inode, size or time), so a large file costs one
// read, not one per value, and another process's write is still seen. A write
// takes an advisory lock on a file beside it ("settings.ini.lock"), reads the
// file afresh under the lock, changes the one value and replaces the file by the
// write rule of every file: concurrent writers in several processes lose no
// value. A path that is no regular file (a FIFO, /dev/null) reads as an empty
// store without blocking and is never replaced; a symbolic link is written
// through (but another user's in a shared sticky folder). One mutex serialises
// the calls of the host thread and the plug-in's UI thread.
//
// A write that can't reach the file (the lock held by another program beyond
// a bounded wait, a full disk, a link not followed) keeps its value in memory:
// reads in this process see it, the next write that succeeds takes it along,
// and at exit it gets one more try. The first such failure is told on stderr,
// once until a write succeeds again.
#include "plugin_settings.h"

#include "KeptValues.h"
#include "SettingsDocument.h"
#include "SettingsPath.h"
#include "StoreLock.h"
#include "shared/SafeFileWriter.h"
#include "shared/U16Text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#define EXPORT __attribute__((visibility("default")))

namespace {

std::mutex storeMutex;

// What tells one state of the file from the next: a write renames a new file into place.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool exists = false;

    bool operator==(const FileIdentity& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileIdentity IdentityOf(const struct stat& st)
{
    FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modified = st.st_mtim;
    id.exists = true;
    return id;
}

enum class ReadOutcome { Read, Missing, NotRegular, Failed };

// Reads the whole file. Opened without blocking, so a FIFO can't stall us before
// fstat says what it is.
ReadOutcome ReadStoreFile(const std::string& path, std::string& text, FileIdentity& id)
{
    text.clear();
    id = FileIdentity();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadOutcome::NotRegular;
    }
    id = IdentityOf(st);
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    ReadOutcome outcome = ReadOutcome::Read;
    for (;;) {
        if (done == text.size()) text.resize(text.size() + 4096);  // the file may have grown
        const ssize_t n = ::read(fd, &text[done], text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) outcome = ReadOutcome::Failed;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    ::close(fd);
    return outcome;
}

// The store of this process: the document of the file as last read or written.
struct Cache {
    std::string path;
    FileIdentity id;
    SettingsDocument document;
    bool valid = false;
};
Cache cache;

// The document of `path` for reading; the caller holds storeMutex.
const SettingsDocument& CurrentDocument(const std::string& path)
{
    struct stat st {};
    FileIdentity now;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) now = IdentityOf(st);
    if (cache.valid && cache.path == path && cache.id == now) return cache.document;
    std::string text;
    FileIdentity id;
    const ReadOutcome read = ReadStoreFile(path, text, id);
    cache.path = path;
    cache.id = id;
    cache.document = read == ReadOutcome::Read ? SettingsDocument(text) : SettingsDocument();
    // A file that could not be read is tried again next time.
    cache.valid = read != ReadOutcome::Failed;
    return cache.document;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Names that the file could not hold ("[", "]" and "=" have meanings of their
// own; a line break would split the line).
bool IsGroupName(const std::string& s)
{
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c == '[' || c == ']' || IsControl(c)) return false;
    return true;
}

bool IsValueName(const std::string& s)
{
    if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
    for (unsigned char c : s)
        if (c == '[' || c == ']' || c == '=' || IsControl(c)) return false;
    return true;
}

struct Names {
    std::string group, key;
    bool valid = false;
};

Names MakeNames(const char16_t* keyPath, const char16_t* name)
{
    Names n{Utf8FromU16(U16FromPointer(keyPath)), Utf8FromU16(U16FromPointer(name))};
    n.valid = IsGroupName(n.group) && IsValueName(n.key);
    return n;
}

// Strict unsigned decimal up to 4294967295; anything else is unparsable.
bool ParseDword(const char* text, uint32_t* value)
{
    while (*text == ' ' || *text == '\t') ++text;
    uint64_t v = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + uint64_t(*p - '0');
        if (v > 0xFFFFFFFFu) return false;
    }
    if (p == text) return false;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) return false;
    *value = static_cast<uint32_t>(v);
    return true;
}

// Copies at most capacity − 1 units and the terminator. A cut that would end on
// the first half of a surrogate pair drops that half too.
void CopyCut(const char16_t* text, char16_t* buffer, uint32_t capacity)
{
    uint32_t n = 0;
    while (text && text[n] && n + 1 < capacity) ++n;
    if (n > 0 && text[n] && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    for (uint32_t i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = 0;
}

// Creates the folders of `path` that are missing, private to the user.
bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// How long a write waits for another process's lock: far longer than any
// working writer holds it, short enough for a window to close at once. While
// values are kept, later writes try only briefly, so that the many values of
// a closing window together wait little more than the first.
constexpr std::chrono::milliseconds kLockWait(3000);
constexpr std::chrono::milliseconds kRetryLockWait(20);

KeptValues kept;
bool toldKept = false;  // the failure that keeps values was told; a write that succeeds re-arms it

// The path on one line: control characters as "?".
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (IsControl(static_cast<unsigned char>(c))) c = '?';
    return text;
}

enum class WriteOutcome { Written, Failed, TurnedOff };

// Writes the values kept for `path` into the file, read afresh under the lock;
// on failure `reason` says why. The caller holds storeMutex.
WriteOutcome WriteKept(const std::string& path, std::chrono::milliseconds wait, std::string& reason)
{
    // The lock and the new file lie beside the file the links lead to.
    std::string target;
    if (const int e = ResolveLinks(path, target)) {
        reason = WriteFailureText(e);
        return WriteOutcome::Failed;
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return WriteOutcome::TurnedOff;
    if (!MakeFolders(target)) {
        reason = WriteFailureText(errno);
        return WriteOutcome::Failed;
    }
    const StoreLock fileLock(target, wait);
    if (!fileLock.Held()) {
        reason = fileLock.Error() == EWOULDBLOCK ? "another program holds its lock " + OneLine(LockPath(target))
                                                 : WriteFailureText(fileLock.Error());
        return WriteOutcome::Failed;
    }

    std::string text;
    FileIdentity id;
    const ReadOutcome read = ReadStoreFile(path, text, id);
    if (read == ReadOutcome::NotRegular) return WriteOutcome::TurnedOff;
    // A file that exists but can't be read must not be replaced by the kept values alone.
    if (read == ReadOutcome::Failed) {
        reason = "the file can't be read";
        return WriteOutcome::Failed;
    }
    SettingsDocument document(text);
    kept.ApplyTo(path, document);
    const std::string written = document.Text();
    if (const int e = WriteWholeFile(path, written.data(), written.size())) {
        reason = WriteFailureText(e);
        return WriteOutcome::Failed;
    }
    kept.Forget(path);
    cache.path = path;
    cache.document = std::move(document);
    cache.valid = ::stat(path.c_str(), &st) == 0;
    if (cache.valid) cache.id = IdentityOf(st);
    return WriteOutcome::Written;
}

// Keeps the value, then writes every value kept for the file.
int UpdateStore(const Names& names, const std::string& rawValue)
{
    if (!names.valid) return 0;
    std::lock_guard<std::mutex> lock(storeMutex);
    const std::string path = SettingsFilePath();
    const std::chrono::milliseconds wait = kept.Holds(path) ? kRetryLockWait : kLockWait;
    kept.Keep(path, names.group, names.key, rawValue);
    std::string reason;
    switch (WriteKept(path, wait, reason)) {
    case WriteOutcome::Written: toldKept = false; return 1;
    case WriteOutcome::TurnedOff: kept.Forget(path); return 0;  // such a path keeps nothing, by design
    case WriteOutcome::Failed: break;
    }
    if (!toldKept)
        std::fprintf(stderr,
                     "dimen: the settings could not be saved to %s: %s; the changed values are kept and saved with "
                     "the next change\n",
                     OneLine(path).c_str(), reason.c_str());
    toldKept = true;
    return 0;
}

// A value for reading: the one kept in memory, else the file's. The caller holds storeMutex.
bool FindValue(const Names& names, std::string& raw)
{
    const std::string path = SettingsFilePath();
    return kept.Find(path, names.group, names.key, raw) || CurrentDocument(path).Find(names.group, names.key, raw);
}

// Values still kept when the process ends or the store is unloaded get one
// more try; what can't be written then is lost, and said so.
struct LastTry {
    ~LastTry()
    {
        std::lock_guard<std::mutex> lock(storeMutex);
        for (const std::string& path : kept.Paths()) {
            std::string reason;
            if (WriteKept(path, kLockWait, reason) == WriteOutcome::Failed)
                std::fprintf(stderr, "dimen: the changed settings could not be saved to %s: %s; they are lost\n",
                             OneLine(path).c_str(), reason.c_str());
        }
    }
} lastTry;  // defined after what it uses, so destroyed before it

}  // namespace

extern "C" {

EXPORT int plugin_getregdword(const char16_t* keyPath, const char16_t* name, uint32_t* value, uint32_t defaultValue)
{
    if (!keyPath || !name || !value) return 0;
    *value = defaultValue;
    const Names names = MakeNames(keyPath, name);
    if (!names.valid) return 1;
    std::lock_guard<std::mutex> lock(storeMutex);
    std::string raw;
    uint32_t stored = 0;
    if (FindValue(names, raw) && ParseDword(raw.c_str(), &stored)) *value = stored;
    return 1;
}

EXPORT int plugin_getregstring(const char16_t* keyPath, const char16_t* name, char16_t* buffer, uint32_t capacity,
                               const char16_t* defaultText)
{
    if (!keyPath || !name || !buffer || capacity == 0) return 0;
    const Names names = MakeNames(keyPath, name);
    bool found = false;
    std::string text;
    if (names.valid) {
        std::lock_guard<std::mutex> lock(storeMutex);
        std::string raw;
        // A value with a broken escape or bytes that are no UTF-8 reads as the default.
        found = FindValue(names, raw) && UnescapeSettingsText(raw, text);
    }
    if (found) CopyCut(U16FromUtf8(text).c_str(), buffer, capacity);
    else CopyCut(defaultText, buffer, capacity);
    return 1;
}

EXPORT int plugin_setregdword(const char16_t* keyPath, const char16_t* name, uint32_t value)
{
    if (!keyPath || !name) return 0;
    return UpdateStore(MakeNames(keyPath, name), std::to_string(value));
}

EXPORT int plugin_setregstring(const char16_t* keyPath, const char16_t* name, const char16_t* text)
{
    if (!keyPath || !name || !text) return 0;
    return UpdateStore(MakeNames(keyPath, name), EscapeSettingsText(Utf8FromU16(U16FromPointer(text))));
}
}
