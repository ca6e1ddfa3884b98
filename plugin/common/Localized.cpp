// SPDX-License-Identifier: MIT
#include "common/Localized.h"

#include "i18n.h"

#include <string_view>

// The table is built on the first call and lives until the process ends, so the returned reference
// and the pointers in it may be kept. Lookups return the first entry with a matching key.
const std::vector<EnglishFormat>& BuiltInEnglishFormats()
{
    // Kept equal to the English catalogue (a test compares them).
    static const std::vector<EnglishFormat> formats = {
        {u"ids_dimen_gray", u"X: %d  Y: %d  Gray: %d"},
        {u"ids_halvaro_bpp", u"%d bit  %d × %d px/m"},
        {u"ids_halvaro_zoom", u"Zoom %d%%"},
        {u"ids_halvaro_savefilefail1", u"The image could not be saved as \"%s\":\n%s"},
        {u"ids_halvaro_savefilefail2", u"The image could not be saved as \"%s\"."},
        {u"ids_dimen_openfail", u"The file \"%s\" could not be opened."},
        {u"ids_halvaro_savedlg_replace", u"\"%s\" already exists.\nDo you want to replace it?"},
        {u"ids_dimen_writefail", u"The file \"%s\" could not be written: %s"},
        {u"ids_dimen_copyfail", u"The HTML template could not be copied to \"%s\":\n%s"},
        {u"ids_dimen_filenotfound", u"\"%s\" was not found.\nPlease check the file name."},
        {u"ids_dimen_undoitem", u"&Undo %s"},
        {u"ids_dimen_extensionadded", u"No type offered here writes \"%s\": it is saved as \"%s\"."},
        {u"ids_dimen_redoitem", u"&Redo %s"},
    };
    return formats;
}

// Compares keys by their characters, not by pointer, so a key built at run time is found too.
const char16_t* BuiltInEnglishFormat(const char16_t* key)
{
    // A string view built from null would read through it to find the length.
    if (!key) return nullptr;
    const std::u16string_view k(key);
    for (const EnglishFormat& f : BuiltInEnglishFormats())
        if (k == f.key) return f.format;
    return nullptr;
}

// A null key skips the library call and, like a key without a text, gives the empty literal.
const char16_t* LocalText(const char16_t* key)
{
    const char16_t* text = key ? i18n_stringW(key) : nullptr;
    return text ? text : u"";
}

std::u16string LocalFormat(const char16_t* key, const std::vector<FormatArg>& args)
{
    // A key outside the table gives null here, and a std::u16string can't be built from null. The
    // empty fallback put in its place matches only an empty argument list, so such a key with
    // arguments and a mismatched catalogue format comes back unexpanded.
    const char16_t* english = BuiltInEnglishFormat(key);
    return FormatU16(LocalText(key), english ? english : u"", args);
}
