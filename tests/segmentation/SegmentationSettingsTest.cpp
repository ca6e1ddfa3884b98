// SPDX-License-Identifier: MIT
// The segmentation parameters against the real settings store, each test in a fresh store.
#include "segmentation/SegmentationSettings.h"

#include "plugin_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Runs the load and save of the six gray, area and perimeter limits through a settings file of its
// own. SetUp points DIMEN_SETTINGS_FILE into a new temporary folder before the test body touches
// the store, and TearDown removes file and folder. The tests write raw unsigned values with
// plugin_setregdword or read them with Stored, so the stored form is checked apart from the load
// and save functions.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/dimen-seg-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("DIMEN_SETTINGS_FILE", (folder_ + "/settings.ini").c_str(), 1);
    }
    void TearDown() override
    {
        // rmdir removes only an empty folder, so the file has to go first.
        unlink((folder_ + "/settings.ini").c_str());
        rmdir(folder_.c_str());
    }
    static uint32_t Stored(const char16_t* name)
    {
        // The fallback doubles as the mark of a missing name: no test expects 12345.
        uint32_t v = 12345;
        plugin_getregdword(u"Dimension", name, &v, 12345);
        return v;
    }

    std::string folder_;
};

}  // namespace

TEST_F(SettingsStore, EmptyStoreGivesTheDefaults)
{
    CNum set;
    // Seven is none of the defaults, so a parameter that the load skipped would show.
    set.params.grayMax = set.params.grayMin = set.params.areaMax = set.params.areaMin = set.params.perimeterMax =
        set.params.perimeterMin = 7;
    LoadSegmentationSettings(set);
    EXPECT_EQ(set.Params(), (SegmentationParams{255, 180, 10000, 0, 10000, 0}));
}

TEST_F(SettingsStore, StoredBitPatternsAreSignedParameters)
{
    // Read as signed 32-bit numbers, 4294967295 is -1 and 2147483648 is INT32_MIN.
    ASSERT_TRUE(plugin_setregdword(u"Dimension", u"min", 4294967295u));
    ASSERT_TRUE(plugin_setregdword(u"Dimension", u"maxA", 2147483648u));
    ASSERT_TRUE(plugin_setregdword(u"Dimension", u"minP", 17));
    CNum set;
    LoadSegmentationSettings(set);
    EXPECT_EQ(set.params.grayMin, -1);
    EXPECT_EQ(set.params.areaMax, INT32_MIN);
    EXPECT_EQ(set.params.perimeterMin, 17);
    EXPECT_EQ(set.params.grayMax, 255);  // the others keep their defaults
}

TEST_F(SettingsStore, SavedParametersLoadBackAndAreStoredUnsigned)
{
    CNum saved;
    saved.SetParams(SegmentationParams{200, -1, 5000, 3, 700, -20});
    SaveSegmentationSettings(saved);
    EXPECT_EQ(Stored(u"max"), 200u);
    EXPECT_EQ(Stored(u"min"), 4294967295u);
    EXPECT_EQ(Stored(u"maxA"), 5000u);
    EXPECT_EQ(Stored(u"minA"), 3u);
    EXPECT_EQ(Stored(u"maxP"), 700u);
    // -20 is stored as 4294967296 - 20.
    EXPECT_EQ(Stored(u"minP"), 4294967276u);
    CNum loaded;
    LoadSegmentationSettings(loaded);
    EXPECT_EQ(loaded.Params(), saved.Params());
}
