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
// through. One mutex serialises the calls of the host thread and the plug-in's
// UI thread.
#include "plugin_settings.h"

#include "SettingsDocument.h"
#include "SettingsPath.h"
#include "common/SafeFileWriter.h"
#include "common/U16Text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The document for reading; the caller holds storeMutex.
const SettingsDocument& CurrentDocument()
{
    const std::string path = SettingsFilePath();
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

// The lock file beside the target: its name with ".lock", cut to fit in a
// name's 255 bytes (two long names that share the lock only wait for each other).
std::string LockPath(const std::string& target)
{
    constexpr size_t kNameMax = 255;
    const size_t slash = target.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string suffix = ".lock";
    std::string name = target.substr(nameStart);
    if (name.size() + suffix.size() > kNameMax) name.resize(kNameMax - suffix.size());
    return target.substr(0, nameStart) + name + suffix;
}

// Holds the advisory lock of every process that writes the store.
class StoreLock {
public:
    explicit StoreLock(const std::string& target)
    {
        fd_ = ::open(LockPath(target).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~StoreLock()
    {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Reads the file afresh under the lock, sets one value and replaces the file.
int UpdateStore(const Names& names, const std::string& rawValue)
{
    if (!names.valid) return 0;
    std::lock_guard<std::mutex> lock(storeMutex);
    const std::string path = SettingsFilePath();
    // The lock and the new file lie beside the file the links lead to.
    std::string target;
    if (ResolveLinks(path, target) != 0) return 0;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;  // never replaced
    if (!MakeFolders(target)) return 0;
    StoreLock fileLock(target);
    if (!fileLock.Held()) return 0;

    std::string text;
    FileIdentity id;
    const ReadOutcome read = ReadStoreFile(path, text, id);
    // A file that exists but can't be read must not be replaced by the one value.
    if (read == ReadOutcome::Failed || read == ReadOutcome::NotRegular) return 0;
    SettingsDocument document(text);
    document.Set(names.group, names.key, rawValue);
    const std::string written = document.Text();
    if (WriteWholeFile(path, written.data(), written.size()) != 0) return 0;

    cache.path = path;
    cache.document = std::move(document);
    cache.valid = ::stat(path.c_str(), &st) == 0;
    if (cache.valid) cache.id = IdentityOf(st);
    return 1;
}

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
    if (CurrentDocument().Find(names.group, names.key, raw) && ParseDword(raw.c_str(), &stored)) *value = stored;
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
        found = CurrentDocument().Find(names.group, names.key, raw) && UnescapeSettingsText(raw, text);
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
