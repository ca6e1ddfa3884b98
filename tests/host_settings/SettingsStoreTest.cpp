// SPDX-License-Identifier: MIT
#include "SettingsTestSupport.h"
#include "support/CaseNames.h"

#include <thread>
#include <vector>

namespace {

// Drives the settings entry points for numbers and texts against a fresh store in each test. Most
// tests write through a setter, read back through the fixture's GetDword or GetString, and where
// the file format matters also look at the bytes with ReadRaw. Setters return 1 when the value was
// stored and 0 when they refuse it, and a refused write must leave no file behind. Defaults passed
// to the getters mostly differ from the stored value, so a lost value can't pass for a kept one.
struct DwordDefault {
    const char16_t* path;
    const char16_t* name;
    uint32_t def;
};

// The values the plug-in reads, with the defaults it passes.
const DwordDefault kDwordDefaults[] = {
    {u"Dimension", u"max", 255},
    {u"Dimension", u"min", 180},
    {u"Dimension", u"maxA", 10000},
    {u"Dimension", u"minA", 0},
    {u"Dimension", u"maxP", 10000},
    {u"Dimension", u"minP", 0},
    {u"Dimension", u"dimenclr", 0x0000FF},
    {u"Dimension", u"numberclr", 0x00FF00},
    {u"Dimension", u"TanIndex", 0},
    {u"Dimension", u"Resolution", 0},
    {u"Dimension", u"Percent", 100},
    {u"Dimension\\font", u"lfHeight", 12},
    {u"Dimension\\HeaderFont", u"lfWeight", 400},
    {u"Dimension\\FooterFont", u"lfItalic", 0},
};

}  // namespace

using SettingsStore = TempSettings;

TEST_F(SettingsStore, EmptyStoreYieldsEveryDefaultAndCreatesNoFile)
{
    for (const DwordDefault& d : kDwordDefaults) EXPECT_EQ(GetDword(d.path, d.name, d.def), d.def);
    EXPECT_EQ(GetString(u"Dimension", u"Header", u""), u"");
    EXPECT_EQ(GetString(u"Dimension\\TextFont", u"lfFaceName", u"DejaVu Sans", 32), u"DejaVu Sans");
    // The fixture only names the file without making it, so a file here could come only from one
    // of the reads above.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

class DwordRoundTrip : public TempSettings, public ::testing::WithParamInterface<uint32_t> {};

// Values from 0x80000000 up would turn negative if they passed through a signed number: 4294967295
// must appear in the file as maxA=4294967295, not as maxA=-1.
TEST_P(DwordRoundTrip, ComesBackAsTheSameBitPatternAndIsStoredUnsigned)
{
    const uint32_t value = GetParam();
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"maxA", value), 1);
    EXPECT_EQ(GetDword(u"Dimension", u"maxA", 12345), value);
    // The line break in the searched text pins the end of the number: maxA=1 must not be satisfied
    // by a line such as maxA=12.
    EXPECT_NE(ReadRaw().find("maxA=" + std::to_string(value) + "\n"), std::string::npos) << ReadRaw();
}

INSTANTIATE_TEST_SUITE_P(Values, DwordRoundTrip, ::testing::Values(0u, 1u, 255u, 0x7FFFFFFFu, 0x80000000u, 4294967295u),
                         [](const auto& info) { return "Value" + std::to_string(info.param); });

struct TextCase {
    const char* name;
    std::u16string text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << QuotedText(c.text); }

class StringRoundTrip : public TempSettings, public ::testing::WithParamInterface<TextCase> {};

// The default differs from every text in the list, so the Empty case also proves that a stored
// empty text is told apart from a missing value.
TEST_P(StringRoundTrip, ComesBackUnchanged)
{
    const std::u16string text = GetParam().text;
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Text", text.c_str()), 1);
    EXPECT_EQ(GetString(u"Dimension", u"Text", u"default"), text);
}

// Several texts hold characters that carry meaning in a line-based file: line breaks, outer
// blanks, equals signs, brackets and comment marks. As values they must all survive, whereas
// UnusableName below shows some of them being refused in names.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringRoundTrip,
    ::testing::Values(TextCase{"Empty", u""}, TextCase{"Plain", u"Particles"},
                      TextCase{"Accents", u"Größe in µm – Probe №5"}, TextCase{"Japanese", u"顕微鏡 画像"},
                      TextCase{"BeyondTheBmp", u"slide \U0001F52C 3"},
                      TextCase{"BreaksTabsAndBackslashes", u"line one\nline two\r\n\ttabbed \\ back\\slash"},
                      TextCase{"OuterBlanks", u"  leading and trailing blanks  "},
                      TextCase{"IniSyntax", u"key=value [group] ; # x"}),
    RowName());

TEST_F(SettingsStore, TextsAreStoredAsUtf8)
{
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Header", u"Größe"), 1);
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, so \x9Fe would be read as one escape. The bytes C3 B6 and C3 9F are ö and ß.
    EXPECT_NE(ReadRaw().find("Header=Gr\xC3\xB6\xC3\x9F"
                             "e\n"),
              std::string::npos)
        << ReadRaw();
}

TEST_F(SettingsStore, UnpairedSurrogateIsStoredAsReplacementCharacter)
{
    const char16_t text[] = {u'a', 0xD800, u'b', 0};
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Footer", text), 1);
    EXPECT_EQ(GetString(u"Dimension", u"Footer"), u"a\uFFFDb");
}

// Capacity counts UTF-16 units and includes the terminator, so at most capacity - 1 units of text
// come back.
struct CapacityCase {
    std::u16string stored;
    uint32_t capacity;
    std::u16string expected;
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.stored.size() << " units, capacity " << c.capacity; }

class CapacityCut : public TempSettings, public ::testing::WithParamInterface<CapacityCase> {};

// The buffer is really 8 units longer than the capacity passed, and is filled with a marker. Units
// from index capacity on must still hold the marker afterwards, which catches a write past the
// stated end without running past real memory. A cut text still counts as success and returns 1.
TEST_P(CapacityCut, WritesAtMostCapacityUnitsWithTheTerminator)
{
    const CapacityCase& c = GetParam();
    ASSERT_EQ(plugin_setregstring(u"Dimension\\font", u"lfFaceName", c.stored.c_str()), 1);
    std::vector<char16_t> buffer(c.capacity + 8, u'\xAAAA');
    ASSERT_EQ(plugin_getregstring(u"Dimension\\font", u"lfFaceName", buffer.data(), c.capacity, u"x"), 1);
    EXPECT_EQ(std::u16string(buffer.data()), c.expected);
    for (size_t i = c.capacity; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], u'\xAAAA') << "written past at " << i;
}

// Arial with capacity 5 leaves room for 4 letters and the terminator, giving Aria; capacity 1
// holds the terminator alone. The microscope sign takes two units, so ab with it is 4 units long:
// capacity 4 leaves 3 units, the third would be half of the pair, and the result stops at ab.
// Capacity 5 fits it all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapacityCut,
    ::testing::Values(
        // A 40-character face name read into the 32-character face-name field.
        CapacityCase{u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", 32, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
        CapacityCase{u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", 41, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"},
        CapacityCase{u"Arial", 6, u"Arial"}, CapacityCase{u"Arial", 5, u"Aria"}, CapacityCase{u"Arial", 1, u""},
        // The cut never leaves half of a surrogate pair behind.
        CapacityCase{u"ab\U0001F52C", 4, u"ab"}, CapacityCase{u"ab\U0001F52C", 5, u"ab\U0001F52C"}),
    [](const auto& info) {
        // Test names within a suite must be unique, and the same stored text appears with several
        // capacities, so the capacity is part of the name.
        return TextName(info.param.stored.substr(0, 5)) + "In" + std::to_string(info.param.capacity);
    });

// Nothing is stored here, so the default goes through the same limit: capacity 8 leaves 7 units
// and the terminator.
TEST_F(SettingsStore, DefaultTextIsCutToTheCapacityToo)
{
    EXPECT_EQ(GetString(u"Dimension\\font", u"lfFaceName", u"A rather long default face name here", 8), u"A rathe");
}

// The same value name is used under three paths, each of which must keep its own number.
TEST_F(SettingsStore, KeyPathsAndValueNamesDoNotCollide)
{
    ASSERT_EQ(plugin_setregdword(u"Dimension\\font", u"lfHeight", 11), 1);
    ASSERT_EQ(plugin_setregdword(u"Dimension\\HeaderFont", u"lfHeight", 22), 1);
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"lfHeight", 33), 1);
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Text", u"body"), 1);
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"Percent", 80), 1);
    EXPECT_EQ(GetDword(u"Dimension\\font", u"lfHeight", 0), 11u);
    EXPECT_EQ(GetDword(u"Dimension\\HeaderFont", u"lfHeight", 0), 22u);
    EXPECT_EQ(GetDword(u"Dimension", u"lfHeight", 0), 33u);
    // This path was never written, so it gives the default: a missing group doesn't fall back to
    // the value 33 of its parent path.
    EXPECT_EQ(GetDword(u"Dimension\\TextFont", u"lfHeight", 12), 12u);
    EXPECT_EQ(GetString(u"Dimension", u"Text"), u"body");
    EXPECT_EQ(GetDword(u"Dimension", u"Percent", 100), 80u);
    EXPECT_NE(ReadRaw().find("[Dimension\\HeaderFont]\n"), std::string::npos) << ReadRaw();
}

TEST_F(SettingsStore, LaterWriteReplacesTheValueAndAnotherTypeReadsAsDefault)
{
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"Percent", 50), 1);
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"Percent", 120), 1);
    EXPECT_EQ(GetDword(u"Dimension", u"Percent", 100), 120u);
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Percent", u"lots"), 1);
    // The text took the place of the number under the same name, so the earlier 120 is gone and
    // the default comes back.
    EXPECT_EQ(GetDword(u"Dimension", u"Percent", 100), 100u);
}

// The outputs start with markers, 7 and q, so the checks can tell that a refused call left them
// untouched.
TEST_F(SettingsStore, NullArgumentsReturnZeroAndWriteNothing)
{
    uint32_t value = 7;
    char16_t buffer[4] = {u'q', u'q', u'q', u'q'};
    EXPECT_EQ(plugin_getregdword(nullptr, u"max", &value, 1), 0);
    EXPECT_EQ(plugin_getregdword(u"Dimension", nullptr, &value, 1), 0);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(plugin_getregdword(u"Dimension", u"max", nullptr, 1), 0);
    EXPECT_EQ(plugin_getregstring(nullptr, u"Text", buffer, 4, u"d"), 0);
    EXPECT_EQ(plugin_getregstring(u"Dimension", nullptr, buffer, 4, u"d"), 0);
    // With capacity 0 there is no room even for the terminator, so the call is refused like one
    // with a null buffer.
    EXPECT_EQ(plugin_getregstring(u"Dimension", u"Text", buffer, 0, u"d"), 0);
    EXPECT_EQ(buffer[0], u'q');
    EXPECT_EQ(plugin_getregstring(u"Dimension", u"Text", nullptr, 4, u"d"), 0);
    EXPECT_EQ(plugin_setregdword(nullptr, u"max", 1), 0);
    EXPECT_EQ(plugin_setregdword(u"Dimension", nullptr, 1), 0);
    EXPECT_EQ(plugin_setregstring(u"Dimension", u"Text", nullptr), 0);
    EXPECT_EQ(plugin_setregstring(nullptr, u"Text", u"x"), 0);
    EXPECT_FALSE(std::filesystem::exists(file_));
    // A null default text reads as empty.
    EXPECT_EQ(plugin_getregstring(u"Dimension", u"Text", buffer, 4, nullptr), 1);
    EXPECT_EQ(buffer[0], u'\0');
}

struct KeyCase {
    const char16_t* path;
    const char16_t* name;
};
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << QuotedText(std::u16string(c.path)) << " " << QuotedText(std::u16string(c.name));
}

class UnusableName : public TempSettings, public ::testing::WithParamInterface<KeyCase> {};

// In a file of name=value lines under [path] headers these names would not read back as written:
// a=b would split at its first equals sign, Dim]ension would close its header early, and a line
// break would start a new line. The write is therefore refused, and a read under such a name
// quietly gives the default.
TEST_P(UnusableName, IsRefusedOnWriteAndReadsAsDefault)
{
    const auto [path, name] = GetParam();
    EXPECT_EQ(plugin_setregdword(path, name, 5), 0);
    EXPECT_EQ(GetDword(path, name, 9), 9u);
    EXPECT_FALSE(std::filesystem::exists(file_));
}

INSTANTIATE_TEST_SUITE_P(Names, UnusableName,
                         ::testing::Values(KeyCase{u"Dimension", u""}, KeyCase{u"", u"max"},
                                           KeyCase{u"Dimension", u"a=b"}, KeyCase{u"Dimension", u"a[de]"},
                                           KeyCase{u"Dimension", u" max"}, KeyCase{u"Dim]ension", u"max"},
                                           KeyCase{u"Dimension", u"line\nbreak"}),
                         [](const auto& info) {
                             return "Path" + TextName(std::u16string(info.param.path)) + "Name" +
                                    TextName(std::u16string(info.param.name));
                         });

TEST_F(SettingsStore, ConcurrentWritersLoseNoValue)
{
    // Each write reads, changes and replaces the whole file: without the lock,
    // one thread's write would drop the other's value.
    auto writer = [](const char16_t* path) {
        for (uint32_t i = 0; i < 40; ++i) {
            // Gives 40 distinct names from two letters: 0 is vAa, 25 is vZa, 26 is vAb and 39 is
            // vNb.
            const std::u16string name = u"v" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26);
            plugin_setregdword(path, name.c_str(), i);
        }
    };
    // Each thread fills its own group with the same 40 names, so neither overwrites the other's
    // values by design, yet both rewrite the one file.
    std::thread a(writer, u"Dimension"), b(writer, u"Dimension\\font");
    a.join();
    b.join();
    for (const char16_t* path : {u"Dimension", u"Dimension\\font"})
        for (uint32_t i = 0; i < 40; ++i) {
            // Must build names exactly as the writer does. The setters' results are not checked in
            // the threads, so a failed write shows up only here, as the default 999, which lies
            // outside 0 to 39.
            const std::u16string name = u"v" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26);
            EXPECT_EQ(GetDword(path, name.c_str(), 999), i);
        }
}
