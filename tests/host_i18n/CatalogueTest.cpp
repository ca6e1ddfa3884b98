// SPDX-License-Identifier: MIT
// The shipped catalogues hold every text the plug-in asks for, in every language,
// with the conversions its callers fill; missing texts fall back to English.
#include "Catalogues.h"
#include "KeyTable.h"

#include "FailureText.h"
#include "common/Localized.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cwchar>
#include <ctime>
#include <set>

namespace {

// Yields the language codes in the order QDir lists the files, by name unless told otherwise,
// which the comparison with "de", "en" below relies on. It also supplies the parameters of the
// ShippedCatalogue suite, so it runs while tests are being registered.
std::vector<std::string> ShippedLanguages()
{
    std::vector<std::string> languages;
    // The prefix "dimen_" is 6 characters and the suffix ".qm" 3, hence 9 off the length:
    // "dimen_de.qm" has 11 characters, so mid(6, 2) gives "de".
    for (const QString& file : QDir(SHIPPED_CATALOGUE_DIR).entryList({"dimen_*.qm"}, QDir::Files))
        languages.push_back(file.mid(6, file.size() - 9).toStdString());
    return languages;
}

std::u16string TextOf(Catalogues& c, const char16_t* key) { return c.Text(key); }

// rfind with position 0 can match at the start only, so this is a prefix test that doesn't search
// the rest of the key. It splits the format keys between the two LocalizedEnglish tests.
bool IsCodecFailureKey(const char16_t* key) { return std::u16string_view(key).rfind(u"ids_imagelib_fail_", 0) == 0; }

// The mnemonic letter of a menu text ("Save &As..." → 'a'), or 0.
QChar Mnemonic(const QString& text)
{
    // Stopping one short of the end keeps text[i + 1] in range, so a lone '&' at the end counts as
    // no mnemonic.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // Lower case makes "&Save" and "&save" clash, as they would on the keyboard.
        if (text[i + 1] != '&') return text[i + 1].toLower();
        // "&&" shows a literal ampersand. Skipping its second half keeps that from starting a
        // mnemonic: in "A&&&B" the first pair is passed over and the third '&' gives 'b'.
        ++i;
    }
    return QChar();
}

// Each test gets a fresh Catalogues for its language. GoogleTest sets the parameter before it
// constructs the fixture, so GetParam() works in the member initializer.
class ShippedCatalogue : public ::testing::TestWithParam<std::string> {
protected:
    Catalogues catalogues_{SHIPPED_CATALOGUE_DIR, GetParam()};
};

}  // namespace

// An empty catalogue folder would leave the parameterized suite with no language to run; this
// comparison fails in that case.
TEST(ShippedCatalogues, AreEnglishAndGerman) { EXPECT_EQ(ShippedLanguages(), (std::vector<std::string>{"de", "en"})); }

TEST_P(ShippedCatalogue, HasATextForEveryKey)
{
    for (const KeyUse& use : AllKeys()) {
        const std::u16string text = TextOf(catalogues_, use.key);
        EXPECT_FALSE(text.empty()) << QString::fromUtf16(use.key).toStdString();
        // A key without a text comes back as itself, so the check for an empty text alone would
        // let a missing one pass.
        EXPECT_NE(text, use.key) << "no text for " << QString::fromUtf16(use.key).toStdString();
    }
}

TEST_P(ShippedCatalogue, FormatsTakeExactlyTheArgumentsTheirCallersPass)
{
    for (const KeyUse& use : AllKeys()) {
        // A time format is filled by wcsftime, not from FormatArg values, and SampleArgs gives
        // nothing for "t". PrintTimeIsAWellFormedTimeFormat checks it instead.
        if (std::string(use.args) == "t") continue;
        EXPECT_TRUE(FormatMatches(TextOf(catalogues_, use.key), SampleArgs(use.args)))
            << QString::fromUtf16(use.key).toStdString() << " should take \"" << use.args << "\"";
    }
}

TEST_P(ShippedCatalogue, PrintTimeIsAWellFormedTimeFormat)
{
    const std::u16string format = TextOf(catalogues_, u"ids_dimen_prntime");
    // The conversion letters accepted after '%'; the last one lets "%%" through. The E and O
    // modifiers are not listed, so "%Ey" is reported as unknown.
    const std::u16string known = u"aAbBcdeFHIjmMpSTuwyYzZ%";
    for (size_t i = 0; i < format.size(); ++i)
        if (format[i] == u'%') {
            // A '%' that ends the format has no letter to look up, so the test stops here before
            // stepping on.
            ASSERT_LT(i + 1, format.size());
            // Stepping onto the letter also keeps the second '%' of "%%" from being read as the
            // start of another conversion.
            ++i;
            EXPECT_NE(known.find(format[i]), std::u16string::npos) << "unknown conversion %" << char(format[i]);
        }
    const std::wstring wide(format.begin(), format.end());  // the texts are in the BMP
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 5 March 2024, 14:07. tm_wday stays 0,
    // so a printed weekday need not fit the date; only year and time are checked.
    when.tm_year = 124, when.tm_mon = 2, when.tm_mday = 5, when.tm_hour = 14, when.tm_min = 7;
    wchar_t out[128];
    const size_t n = std::wcsftime(out, 128, wide.c_str(), &when);
    // wcsftime returns 0 when the result doesn't fit, and the buffer's contents are then
    // unspecified, so it must not be read.
    ASSERT_GT(n, 0u);
    const std::wstring printed(out, n);
    EXPECT_NE(printed.find(L"2024"), std::wstring::npos);
    // Needs a 24-hour clock with a colon: a format that prints "02:07" fails.
    EXPECT_NE(printed.find(L"14:07"), std::wstring::npos);
}

TEST_P(ShippedCatalogue, TranslatesEveryMenuTextWithDistinctMnemonicsPerMenu)
{
    for (const auto& menu : StoredMenus()) {
        std::set<QChar> items;
        for (size_t i = 0; i < menu.size(); ++i) {
            const QString text = catalogues_.Translate("menu", QString::fromUtf8(menu[i]));
            // Translate gives a null string for a text it can't find, unlike Text, which gives the
            // key back.
            ASSERT_FALSE(text.isNull()) << menu[i];
            const QChar letter = Mnemonic(text);
            EXPECT_FALSE(letter.isNull()) << text.toStdString() << " has no mnemonic";
            // Entry 0 is the menu's title, which is chosen from the menu bar and so doesn't
            // compete with the items. insert().second is false when an earlier item already has
            // the letter.
            if (i > 0) { EXPECT_TRUE(items.insert(letter).second) << text.toStdString() << " repeats a mnemonic"; }
        }
    }
    // The titles compete with each other across menus, so they share one set of their own.
    std::set<QChar> titles;
    for (const auto& menu : StoredMenus())
        EXPECT_TRUE(titles.insert(Mnemonic(catalogues_.Translate("menu", QString::fromUtf8(menu[0])))).second);
}

TEST_P(ShippedCatalogue, TranslatesEveryDialogText)
{
    for (const DialogTexts& dialog : StoredDialogTexts())
        for (const char* text : dialog.texts)
            EXPECT_FALSE(catalogues_.Translate(dialog.key, QString::fromUtf8(text)).isEmpty())
                << dialog.key << ": " << text;
}

// The print preview shows both side by side: the button that shows the whole page on
// the screen, and the print size that fits the image to the paper.
TEST_P(ShippedCatalogue, ThePreviewsWholePageAndThePrintSizesFitToPageReadApart)
{
    const std::u16string button = TextOf(catalogues_, u"ids_dimen_preview_fitpage");
    const std::u16string size = TextOf(catalogues_, u"ids_dimen_fitpage");
    // Not "Fit page" beside "Fit to page": they begin with words of their own.
    const auto firstWord = [](const std::u16string& text) { return text.substr(0, text.find(u' ')); };
    // Without a space find returns npos and substr keeps the whole text, so a one-word text is
    // compared entire.
    EXPECT_NE(firstWord(button), firstWord(size));
}

TEST_P(ShippedCatalogue, UnknownKeyIsReturnedAsItself)
{
    EXPECT_EQ(TextOf(catalogues_, u"ids_dimen_no_such_key"), u"ids_dimen_no_such_key");
    EXPECT_TRUE(catalogues_.Translate("IDD_DIMEN_DLG", "Gray Minimum").isNull());  // a text of another dialog
}

// The language code becomes part of the test name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogue, ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return info.param; });

TEST(LocalizedEnglish, BuiltInFormatsEqualTheEnglishCatalogueAndCoverEveryFormatKey)
{
    Catalogues english(SHIPPED_CATALOGUE_DIR, "en");
    std::set<std::u16string> formatKeys, builtIn;
    for (const KeyUse& use : AllKeys())
        if (*use.args && std::string(use.args) != "t" && !IsCodecFailureKey(use.key)) formatKeys.insert(use.key);
    for (const EnglishFormat& f : BuiltInEnglishFormats()) {
        builtIn.insert(f.key);
        EXPECT_EQ(TextOf(english, f.key), std::u16string(f.format)) << QString::fromUtf16(f.key).toStdString();
    }
    // Equal sets check both directions: a format key without a built-in text fails, and so does a
    // built-in text whose key no longer takes arguments.
    EXPECT_EQ(builtIn, formatKeys);
    // The title takes no arguments, so it has no built-in format; a null key is answered with null
    // too.
    EXPECT_EQ(BuiltInEnglishFormat(u"ids_dimen_title"), nullptr);
    EXPECT_EQ(BuiltInEnglishFormat(nullptr), nullptr);
}

// The codec library keeps its own English copy of the reasons a save fails.
TEST(LocalizedEnglish, TheCodecLibrarysFailureTextsEqualTheEnglishCatalogueAndCoverItsKeys)
{
    Catalogues english(SHIPPED_CATALOGUE_DIR, "en");
    std::set<std::u16string> keys, builtIn;
    for (const KeyUse& use : AllKeys())
        if (IsCodecFailureKey(use.key)) keys.insert(use.key);
    for (const imagelib::BuiltInFailureText& t : imagelib::BuiltInFailureTexts()) {
        builtIn.insert(t.key);
        // The library's texts are narrow strings, so the catalogue's UTF-16 is converted to UTF-8
        // before comparing.
        EXPECT_EQ(QString::fromUtf16(TextOf(english, t.key).c_str()).toStdString(), t.english);
    }
    EXPECT_EQ(builtIn, keys);
}

TEST(FallbackCatalogue, MissingTextsComeFromEnglishAndUnknownKeysStayKeys)
{
    Catalogues xx(TEST_CATALOGUE_DIR, "xx");
    Catalogues english(TEST_CATALOGUE_DIR, "en");
    EXPECT_EQ(TextOf(xx, u"ids_dimen_title"), u"Xx Title");
    EXPECT_EQ(TextOf(xx, u"ids_dimen_ready"), TextOf(english, u"ids_dimen_ready"));
    // If both catalogues lacked the text, both would return the key and the comparison above would
    // still hold; this rules that out.
    EXPECT_NE(TextOf(xx, u"ids_dimen_ready"), u"ids_dimen_ready");
    EXPECT_EQ(TextOf(xx, u"ids_nobody_knows"), u"ids_nobody_knows");
    EXPECT_EQ(xx.Translate("IDD_DIMEN_DLG", "Tangent"), "Xx Tangent");
    EXPECT_EQ(xx.Translate("IDD_DIMEN_DLG", "Cancel"), english.Translate("IDD_DIMEN_DLG", "Cancel"));
    EXPECT_EQ(xx.Translate("menu", "&File"), "&Xx File");
}

TEST(FallbackCatalogue, MissingCataloguesLeaveOnlyTheKeys)
{
    // With no folder there is no English to fall back on either, so Text gives the key and
    // Translate a null string.
    Catalogues none("/nonexistent/folder", "de");
    EXPECT_EQ(TextOf(none, u"ids_dimen_title"), u"ids_dimen_title");
    EXPECT_TRUE(none.Translate("menu", "&File").isNull());
}

TEST(CatalogueTexts, PointersStayValidAsMoreTextsAreCached)
{
    Catalogues german(SHIPPED_CATALOGUE_DIR, "de");
    const char16_t* title = german.Text(u"ids_dimen_title");
    const char16_t* unknown = german.Text(u"ids_unknown_0");
    // Adds 499 further keys so that a cache that moved its strings while growing would leave the
    // two pointers above dangling. Each key is a temporary that dies with its statement.
    for (int i = 1; i < 500; ++i) german.Text(QStringLiteral("ids_unknown_%1").arg(i).toStdU16String().c_str());
    for (const KeyUse& use : AllKeys()) german.Text(use.key);
    // Compares addresses, not characters: the same key must give the same stored text. The lines
    // below then read through the old pointers.
    EXPECT_EQ(german.Text(u"ids_dimen_title"), title);
    EXPECT_EQ(std::u16string(title), u"Bemaßung");
    EXPECT_EQ(std::u16string(unknown), u"ids_unknown_0");
}
