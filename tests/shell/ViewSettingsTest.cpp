// SPDX-License-Identifier: MIT
#include "plugin_settings.h"
#include "document/ViewSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Every test starts from an empty store.
class ViewSettingsStore : public ::testing::Test {
protected:
    // The variable must be set before the tests run, because its value goes straight to
    // std::remove. The result is ignored, so a store file that does not exist yet is no failure.
    void SetUp() override { std::remove(std::getenv("DIMEN_SETTINGS_FILE")); }
};

TEST_F(ViewSettingsStore, EmptyStoreGivesTheDefaults)
{
    const ViewSettings s = ReadViewSettings(u"Menu Sans", 1);
    EXPECT_EQ(s.dimensionColour, 0x0000FFu);  // red: red in the low byte
    EXPECT_EQ(s.numberColour, 0x00FF00u);
    EXPECT_EQ(s.tangentDisplay, 0);
    EXPECT_EQ(s.unitChoice, 0);
    EXPECT_EQ(s.printPercent, 100);
    EXPECT_EQ(s.printFit, 0) << "the percentage, not the fit";
    EXPECT_TRUE(s.dockLayout.empty());
    EXPECT_EQ(s.labelHalo, 1) << "labels have their halo unless turned off";
    EXPECT_EQ(s.showObjects, 1) << "the objects are shown unless turned off";
    EXPECT_EQ(s.objectColour, 0x00FFFFu);  // yellow
    EXPECT_TRUE(s.header.empty() && s.body.empty() && s.footer.empty());
    // All four fonts share one set of defaults. The face name and the character set are the two
    // arguments given to ReadViewSettings above, while height, weight, italic and width are fixed.
    for (const LogFontW* f : {&s.labelFont, &s.headerFont, &s.bodyFont, &s.footerFont}) {
        EXPECT_EQ(f->height, 12);
        EXPECT_EQ(f->weight, 400);
        EXPECT_EQ(f->italic, 0);
        EXPECT_EQ(f->FaceName(), u"Menu Sans");
        EXPECT_EQ(f->charSet, 1);
        EXPECT_EQ(f->width, 0);
    }
}

TEST_F(ViewSettingsStore, EverySettingRoundTripsButTheFontFieldsThatAreNotStored)
{
    ViewSettings s;
    // Each value set here differs from its default, so a setting that is not stored, or not read
    // back, shows up as the default and fails below.
    s.dimensionColour = 0x123456;
    s.numberColour = 0xABCDEF;
    s.tangentDisplay = 5;
    s.unitChoice = 3;
    // A negative percentage has to keep its sign and must not be clamped to a positive range.
    s.printPercent = -20;
    s.labelHalo = 0;
    s.showObjects = 0;
    s.objectColour = 0x804020;
    s.printFit = 1;
    s.dockLayout = u"AAAA/wAAAAH9";
    s.header = u"Sample 12 – Körner";
    s.body = u"line 1\r\nline 2";
    s.footer = u"Lab & Co";
    s.labelFont.height = -16;
    s.labelFont.weight = 700;
    // Italic is kept as the byte it was given: 255 comes back as 255, not reduced to 1.
    s.labelFont.italic = 255;
    s.labelFont.width = 9;       // lasts only for the window's life
    s.labelFont.charSet = 0xEE;  // taken from the menu font every time
    s.labelFont.SetFaceName(u"DejaVu Serif");
    // Three different names, so that page fonts stored under each other's keys would be noticed.
    s.headerFont.SetFaceName(u"A");
    s.bodyFont.SetFaceName(u"B");
    s.footerFont.SetFaceName(u"C");
    WriteViewSettings(s);

    const ViewSettings r = ReadViewSettings(u"Menu Sans", 1);
    EXPECT_EQ(r.dimensionColour, 0x123456u);
    EXPECT_EQ(r.numberColour, 0xABCDEFu);
    EXPECT_EQ(r.tangentDisplay, 5);
    EXPECT_EQ(r.unitChoice, 3);
    EXPECT_EQ(r.printPercent, -20);
    EXPECT_EQ(r.labelHalo, 0);
    EXPECT_EQ(r.showObjects, 0);
    EXPECT_EQ(r.objectColour, 0x804020u);
    EXPECT_EQ(r.printFit, 1);
    EXPECT_EQ(r.dockLayout, s.dockLayout);
    EXPECT_EQ(r.header, s.header);
    EXPECT_EQ(r.body, s.body);
    EXPECT_EQ(r.footer, s.footer);
    EXPECT_EQ(r.labelFont.height, -16);
    EXPECT_EQ(r.labelFont.weight, 700);
    EXPECT_EQ(r.labelFont.italic, 255);
    // Width returns to the default 0 instead of 9, and the character set is the second argument,
    // 1, instead of 0xEE.
    EXPECT_EQ(r.labelFont.width, 0);
    EXPECT_EQ(r.labelFont.charSet, 1);
    EXPECT_EQ(r.labelFont.FaceName(), u"DejaVu Serif");
    EXPECT_EQ(r.headerFont.FaceName(), u"A");
    EXPECT_EQ(r.bodyFont.FaceName(), u"B");
    EXPECT_EQ(r.footerFont.FaceName(), u"C");
}

TEST_F(ViewSettingsStore, LongStoredFaceNameIsCutToTheField)
{
    const std::u16string longName(40, u'F');
    // Written past WriteViewSettings, so the reader alone has to cope with a name longer than the
    // field.
    plugin_setregstring(u"Dimension\\font", u"lfFaceName", longName.c_str());
    const ViewSettings r = ReadViewSettings(u"Menu Sans", 1);
    // 31 of the 40 characters survive, at indices 0 to 30, and index 31 holds the terminating
    // zero.
    EXPECT_EQ(r.labelFont.FaceName(), std::u16string(31, u'F'));
    EXPECT_EQ(r.labelFont.faceName[31], 0);
}

TEST_F(ViewSettingsStore, PageTextsAreCutToTheirCapacities)
{
    const std::u16string longHeader(300, u'h');
    plugin_setregstring(u"Dimension", u"Header", longHeader.c_str());
    // The text must be longer than the capacity for this to show a cut. If kHeaderCapacity is
    // raised above 300, the 300 characters have to grow with it.
    EXPECT_EQ(ReadViewSettings(u"M", 1).header.size(), kHeaderCapacity - 1);
}

}  // namespace
