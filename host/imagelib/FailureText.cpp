// SPDX-License-Identifier: MIT
#include "FailureText.h"

#include "shared/U16Text.h"

#include <string_view>

namespace imagelib {
namespace {

// Turns a message key and its arguments into UTF-8 failure text. FailureText tries the lookup lent
// to the current thread, then the built-in English table, and at last returns the key itself, so
// an unknown key still shows up as text. A candidate is used only when Conversions counts as many
// %s in it as there are arguments, which is what lets Fill run without checks of its own.
thread_local CatalogueLookup t_lookup = nullptr;

// The number of %s in `format`, or -1 for any other conversion or a lone % at the end.
int Conversions(std::string_view format)
{
    // Two %s give 2 and "100%%" gives 0, while "%d" or a lone % at the end gives -1, which equals
    // no argument count, so such a text is passed over.
    int count = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (++i == format.size()) return -1;
        if (format[i] == 's') ++count;
        else if (format[i] != '%') return -1;
    }
    return count;
}

// Relies on Conversions having matched `format` to `args`: neither the step past a % nor `next` is
// bounds-checked here.
std::string Fill(std::string_view format, std::initializer_list<std::string> args)
{
    std::string out;
    const std::string* next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
        } else if (format[++i] == 's') {
            out += *next++;
        } else {
            out += '%';
        }
    }
    return out;
}

const char* English(std::u16string_view key)
{
    for (const BuiltInFailureText& t : BuiltInFailureTexts())
        if (key == t.key) return t.english;
    return nullptr;
}

}  // namespace

// The old lookup is saved before the new one replaces it, so scopes can nest; they must end in
// reverse order, on the thread that made them.
CatalogueScope::CatalogueScope(CatalogueLookup lookup) : previous_(t_lookup) { t_lookup = lookup; }
CatalogueScope::~CatalogueScope() { t_lookup = previous_; }

std::string FailureText(const char16_t* key, std::initializer_list<std::string> args)
{
    const int wanted = static_cast<int>(args.size());
    if (t_lookup) {
        const char16_t* text = t_lookup(key);
        if (text && *text && std::u16string_view(text) != key) {
            // Counting in UTF-8 bytes works because no byte of a multi-byte character equals %. A
            // translation with the wrong number of %s falls through to the English text.
            const std::string local = Utf8FromU16(text);
            if (Conversions(local) == wanted) return Fill(local, args);
        }
    }
    const char* english = English(key);
    if (english && Conversions(english) == wanted) return Fill(english, args);
    return Utf8FromU16(key);
}

// An entry's %s must match the arguments its callers pass, or FailureText returns the bare key
// instead.
const std::vector<BuiltInFailureText>& BuiltInFailureTexts()
{
    // Kept equal to the English catalogue (a test compares them).
    static const std::vector<BuiltInFailureText> texts = {
        {u"ids_imagelib_fail_noname", "No file name was given."},
        {u"ids_imagelib_fail_format", "Unknown image format number %s."},
        {u"ids_imagelib_fail_bitcount", "The %s format cannot store %s-bit images."},
        {u"ids_imagelib_fail_memory", "Not enough memory to save the image."},
        {u"ids_imagelib_fail_nobitmap", "No bitmap was given."},
        {u"ids_imagelib_fail_header", "The bitmap header is not valid."},
        {u"ids_imagelib_fail_compressed", "Compressed bitmaps cannot be saved."},
        {u"ids_imagelib_fail_depth", "%s-bit images cannot be saved in any format."},
        {u"ids_imagelib_fail_colours", "The bitmap's colour table is too long."},
        {u"ids_imagelib_fail_bmpsize", "The image is too large for a BMP file."},
        {u"ids_imagelib_fail_quality", "The JPEG quality must lie between 1 and 100."},
        {u"ids_imagelib_fail_level", "The PNG compression level must lie between 0 and 9."},
        {u"ids_imagelib_fail_tiffcompression", "The TIFF compression is not one of none, LZW and Deflate."},
        {u"ids_imagelib_fail_nottiff", "The existing file is not a TIFF file, so no page can be added to it."},
        {u"ids_imagelib_fail_encode", "The %s data could not be written."},
        {u"ids_imagelib_fail_open", "Cannot open the file: %s."},
        {u"ids_imagelib_fail_read", "Cannot read the file: %s."},
        {u"ids_imagelib_fail_notregular", "The path is not a regular file."},
        {u"ids_imagelib_fail_foreignlink",
         "The path is a symbolic link of another user in a shared folder, which is not followed."},
        {u"ids_imagelib_fail_toolarge", "The file is too large."},
    };
    return texts;
}

}  // namespace imagelib
