// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The settings file as its lines, in the INI form that GLib's key files use:
//
//   [Dimension]
//   dimenclr=255
//   Header=Sample report
//   [Dimension\font]
//   lfFaceName=DejaVu Sans
//
// Every line is kept as it was read, so that a write changes only the one value
// it sets: comments, blank lines and lines that can't be parsed (no "=", a key
// outside any group, a broken group header and what follows it, bytes that are
// no UTF-8) stay in their place and are skipped on reading. A key that appears
// twice reads as its last value; a group that appears twice is one group.
class SettingsDocument {
public:
    SettingsDocument() = default;
    explicit SettingsDocument(std::string_view text);

    // The raw value of `key` in `group` (escapes not resolved); false when there is none.
    bool Find(const std::string& group, const std::string& key, std::string& rawValue) const;
    // Sets the raw value: the existing line is changed in place, a new key goes
    // to the end of its group, a new group to the end of the file.
    void Set(const std::string& group, const std::string& key, const std::string& rawValue);
    std::string Text() const;

private:
    struct Line {
        std::string text;       // the line as it reads in the file, without its line feed
        std::string group;      // a header's group, a value's group; empty for any other line
        std::string key;        // a value's key; empty for any other line
        size_t valueStart = 0;  // where the value begins in `text`
        bool header = false;
    };
    static std::string IndexKey(const std::string& group, const std::string& key);
    void Index(size_t line);

    std::vector<Line> lines_;
    std::unordered_map<std::string, size_t> values_;     // group + key → line of its last value
    std::unordered_map<std::string, size_t> groupEnds_;  // group → its last line
};

// Text values as key files escape them: leading blanks as \s, tab, line feed,
// carriage return and backslash as \t, \n, \r, \\.
std::string EscapeSettingsText(std::string_view text);
// Resolves the escapes; false for an unknown escape, a lone backslash at the
// end or text that is no UTF-8.
bool UnescapeSettingsText(std::string_view raw, std::string& text);
