// SPDX-License-Identifier: MIT
#include "KeptValues.h"

#include "SettingsDocument.h"

// Holds raw setting values in memory by file path, with one entry for each group and key. Keep
// overwrites an existing entry in its place, and Find reads one back. ApplyTo copies a path's
// entries into a SettingsDocument but leaves them here, so dropping them takes a separate call of
// Forget.
void KeptValues::Keep(const std::string& path, const std::string& group, const std::string& key, const std::string& raw)
{
    // Creates the list for a new path; a value always follows, so no path is listed without one.
    std::vector<Value>& values = values_[path];
    for (Value& v : values)
        if (v.group == group && v.key == key) {
            v.raw = raw;
            return;
        }
    values.push_back(Value{group, key, raw});
}

bool KeptValues::Find(const std::string& path, const std::string& group, const std::string& key, std::string& raw) const
{
    const auto at = values_.find(path);
    if (at == values_.end()) return false;
    for (const Value& v : at->second)
        if (v.group == group && v.key == key) {
            raw = v.raw;
            return true;
        }
    return false;
}

void KeptValues::ApplyTo(const std::string& path, SettingsDocument& document) const
{
    const auto at = values_.find(path);
    if (at == values_.end()) return;
    for (const Value& v : at->second) document.Set(v.group, v.key, v.raw);
}

void KeptValues::Forget(const std::string& path) { values_.erase(path); }

std::vector<std::string> KeptValues::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& entry : values_) paths.push_back(entry.first);
    return paths;
}
