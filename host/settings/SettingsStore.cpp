// SPDX-License-Identifier: MIT
// The settings store: one INI file (GKeyFile) holding one group per key path,
// named by the path as the plug-in spells it, backslash included:
//
//   [Dimension]
//   dimenclr=255
//   Header=Sample report
//   [Dimension\font]
//   lfFaceName=DejaVu Sans
//
// 32-bit values are written as unsigned decimals, texts as UTF-8 with GKeyFile's
// escapes (\n, \t, \\). Every call goes to the file: a read loads it afresh, so
// another process's change is seen at once; a write loads it, changes one value
// and replaces the whole file atomically. One mutex serialises the calls of the
// host thread and the plug-in's UI thread.
#include "plugin_settings.h"

#include "SettingsPath.h"
#include "common/U16Text.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#define EXPORT __attribute__((visibility("default")))

namespace {

std::mutex storeMutex;

struct KeyFileFree {
    void operator()(GKeyFile* k) const { g_key_file_free(k); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};

// The store's contents. A missing or unparsable file counts as an empty store;
// `readable` is false only when an existing file could not be read (then a write
// must not replace it).
KeyFilePtr LoadStore(const std::string& path, bool* readable = nullptr)
{
    KeyFilePtr keys(g_key_file_new());
    GError* raw = nullptr;
    const bool ok = g_key_file_load_from_file(keys.get(), path.c_str(), G_KEY_FILE_KEEP_COMMENTS, &raw);
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (readable)
        *readable = ok || g_error_matches(raw, G_FILE_ERROR, G_FILE_ERROR_NOENT) || raw->domain == G_KEY_FILE_ERROR;
    if (!ok) keys.reset(g_key_file_new());
    return keys;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Names that GKeyFile would refuse or misread on loading ("[", "]" and "=" have
// meanings of their own; a line break would split the line).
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

// Loads the store, lets `change` set one value and writes the whole file back.
template <typename Change>
int UpdateStore(const Names& names, Change change)
{
    if (!names.valid) return 0;
    std::lock_guard<std::mutex> lock(storeMutex);
    const std::string path = SettingsFilePath();
    bool readable = true;
    KeyFilePtr keys = LoadStore(path, &readable);
    if (!readable) return 0;
    change(keys.get());
    gchar* folder = g_path_get_dirname(path.c_str());
    const bool haveFolder = g_mkdir_with_parents(folder, 0700) == 0;
    g_free(folder);
    // g_key_file_save_to_file writes a temporary file and renames it over the old one.
    return haveFolder && g_key_file_save_to_file(keys.get(), path.c_str(), nullptr) ? 1 : 0;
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
    KeyFilePtr keys = LoadStore(SettingsFilePath());
    gchar* raw = g_key_file_get_value(keys.get(), names.group.c_str(), names.key.c_str(), nullptr);
    uint32_t stored = 0;
    if (raw && ParseDword(raw, &stored)) *value = stored;
    g_free(raw);
    return 1;
}

EXPORT int plugin_getregstring(const char16_t* keyPath, const char16_t* name, char16_t* buffer, uint32_t capacity,
                               const char16_t* defaultText)
{
    if (!keyPath || !name || !buffer || capacity == 0) return 0;
    const Names names = MakeNames(keyPath, name);
    gchar* raw = nullptr;
    if (names.valid) {
        std::lock_guard<std::mutex> lock(storeMutex);
        KeyFilePtr keys = LoadStore(SettingsFilePath());
        // Unescapes the value and refuses one that is not valid UTF-8.
        raw = g_key_file_get_string(keys.get(), names.group.c_str(), names.key.c_str(), nullptr);
    }
    if (raw) {
        CopyCut(U16FromUtf8(raw).c_str(), buffer, capacity);
        g_free(raw);
    } else {
        CopyCut(defaultText, buffer, capacity);
    }
    return 1;
}

EXPORT int plugin_setregdword(const char16_t* keyPath, const char16_t* name, uint32_t value)
{
    if (!keyPath || !name) return 0;
    const Names names = MakeNames(keyPath, name);
    return UpdateStore(
        names, [&](GKeyFile* keys) { g_key_file_set_uint64(keys, names.group.c_str(), names.key.c_str(), value); });
}

EXPORT int plugin_setregstring(const char16_t* keyPath, const char16_t* name, const char16_t* text)
{
    if (!keyPath || !name || !text) return 0;
    const Names names = MakeNames(keyPath, name);
    const std::string utf8 = Utf8FromU16(U16FromPointer(text));
    return UpdateStore(names, [&](GKeyFile* keys) {
        g_key_file_set_string(keys, names.group.c_str(), names.key.c_str(), utf8.c_str());
    });
}
}
