// SPDX-License-Identifier: MIT
// The order in which the parameters are read and written. This program defines the
// settings store's calls itself, so they take the place of the library's and record.
#include "segmentation/SegmentationSettings.h"

#include "plugin_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Checks the exact sequence of store calls that loading and saving make. The two extern "C"
// functions append a line to `calls` with the verb, key, name and number, and keep no values. The
// tests share that vector, so each clears it before acting and then compares the whole list, which
// catches a missing, extra or reordered call.
std::vector<std::string> calls;
std::string Narrow(const char16_t* s)
{
    std::string out;
    for (; *s; ++s) out += static_cast<char>(*s);
    return out;
}
}  // namespace

extern "C" {
// Hands back the default as if nothing were stored. The default is recorded too, so the test
// checks it along with the name.
int plugin_getregdword(const char16_t* keyPath, const char16_t* name, uint32_t* value, uint32_t defaultValue)
{
    calls.push_back("get " + Narrow(keyPath) + " " + Narrow(name) + " " + std::to_string(defaultValue));
    *value = defaultValue;
    return 1;
}
int plugin_setregdword(const char16_t* keyPath, const char16_t* name, uint32_t value)
{
    calls.push_back("set " + Narrow(keyPath) + " " + Narrow(name) + " " + std::to_string(value));
    return 1;
}
}

TEST(SegmentationSettingsOrder, ReadsMaxMinMaxAMinAMaxPMinPWithDefaults)
{
    calls.clear();
    CNum set;
    LoadSegmentationSettings(set);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"get Dimension max 255", "get Dimension min 180", "get Dimension maxA 10000",
                                        "get Dimension minA 0", "get Dimension maxP 10000", "get Dimension minP 0"}));
}

TEST(SegmentationSettingsOrder, WritesTheMaximaFirst)
{
    calls.clear();
    CNum set;
    // Six different numbers, so a value written under the wrong name is noticed; −1 reaches the
    // store as 4294967295.
    set.SetParams(SegmentationParams{1, 2, 3, 4, 5, -1});
    SaveSegmentationSettings(set);
    EXPECT_EQ(calls, (std::vector<std::string>{"set Dimension max 1", "set Dimension maxA 3", "set Dimension maxP 5",
                                               "set Dimension min 2", "set Dimension minA 4",
                                               "set Dimension minP 4294967295"}));
}
