// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <vector>

class SettingsDocument;

// Values whose write did not reach the file (its lock held by another program,
// a full disk, a link that is not followed): kept in memory, where reads find
// them, until a write of the same file succeeds and takes them along.
class KeptValues {
public:
    void Keep(const std::string& path, const std::string& group, const std::string& key, const std::string& raw);
    bool Find(const std::string& path, const std::string& group, const std::string& key, std::string& raw) const;
    // Sets every value kept for `path` in `document`, oldest first.
    void ApplyTo(const std::string& path, SettingsDocument& document) const;
    void Forget(const std::string& path);
    bool Holds(const std::string& path) const { return values_.count(path) != 0; }
    std::vector<std::string> Paths() const;

private:
    struct Value {
        std::string group, key, raw;
    };
    std::map<std::string, std::vector<Value>> values_;  // by the path of their file
};
