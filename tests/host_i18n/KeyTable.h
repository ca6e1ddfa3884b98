// SPDX-License-Identifier: MIT
#pragma once
// What the plug-in asks of the catalogues: every key with the arguments its
// callers pass, the stored menu texts, and the dialog texts as the dialogs hold them.
#include "common/U16Format.h"

#include <string>
#include <vector>

// One catalogue key and the arguments its format must take. Both members point at string literals,
// so copies need no ownership.
struct KeyUse {
    // Comparing two of these pointers compares addresses, so the tests turn keys into
    // std::u16string before they collect them in sets.
    const char16_t* key;
    // Conversions the callers fill: "d" integer, "s" text, "" a fixed text,
    // "t" a time format for wcsftime.
    const char* args;
};

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. As the function is inline, all test files that include this header share one table.
inline const std::vector<KeyUse>& AllKeys()
{
    // A new key needs a text in the catalogues. If it takes "d" or "s" arguments, it also needs an
    // equal English entry in BuiltInEnglishFormats, or in the codec library's BuiltInFailureTexts
    // when it begins with "ids_imagelib_fail_"; the LocalizedEnglish tests compare those sets for
    // equality. The letters stand in the order of the arguments, so "ddd" means three integers.
    // The order of the rows has no effect on the tests.
    static const std::vector<KeyUse> keys = {
        {u"IDD_DIMEN_DLG", ""},
        {u"IDD_DIMEN_PARADLG", ""},
        {u"IDD_DIMEN_PRN", ""},
        {u"IDD_SAVEDLG", ""},
        {u"ids_dimen_title", ""},
        {u"ids_toolbar_save", ""},
        {u"ids_toolbar_send", ""},
        {u"ids_toolbar_track", ""},
        {u"ids_toolbar_zoom", ""},
        {u"ids_count_toolbar_count", ""},
        {u"ids_count_toolbar_parameter", ""},
        {u"ids_count_toolbar_show", ""},
        {u"ids_dimen_gray", "ddd"},
        {u"ids_halvaro_bpp", "ddd"},
        {u"ids_halvaro_zoom", "d"},
        {u"ids_dimen_onlyoutsize", ""},
        {u"ids_dimen_onlyinside", ""},
        {u"ids_dimen_showall", ""},
        {u"ids_halvaro_savefilefail1", "ss"},
        {u"ids_halvaro_savefilefail2", "s"},
        {u"ids_dimen_prntime", "t"},
        {u"ids_dimen_measurementsave", ""},
        {u"ids_dimen_savefail", ""},
        {u"ids_dimen_openfail", "s"},
        {u"ids_dimen_badformat", ""},
        {u"ids_dimen_pngfail", ""},
        {u"ids_halvaro_prndlg_context", ""},
        {u"ids_halvaro_prndlg_default", ""},
        {u"ids_halvaro_savedlg_replace", "s"},
        {u"ids_dimen_commandfail", ""},
        {u"ids_dimen_ready", ""},
        {u"ids_dimen_entryinteger", ""},
        {u"ids_dimen_copyfail", "ss"},
        {u"ids_dimen_writefail", "ss"},
        {u"ids_dimen_notregular", ""},
        {u"ids_dimen_foreignlink", ""},
        {u"ids_dimen_filenotfound", "s"},
        {u"ids_dimen_savemeasurement", ""},
        {u"ids_dimen_openmeasurement", ""},
        {u"ids_dimen_exporthtml", ""},
        {u"ids_dimen_exportpcf", ""},
        {u"ids_dimen_importpcf", ""},
        {u"ids_dimen_savepdf", ""},
        {u"ids_dimen_filter_msf", ""},
        {u"ids_dimen_filter_html", ""},
        {u"ids_dimen_filter_pcf", ""},
        {u"ids_dimen_filter_pdf", ""},
        {u"ids_dimen_filter_all", ""},
        {u"ids_dimen_fitpage", ""},
        {u"ids_dimen_pageoverflow", ""},
        {u"ids_dimen_results_notyet", ""},
        {u"ids_dimen_noprinter", ""},
        {u"ids_dimen_printsetup", ""},
        {u"ids_dimen_undoitem", "s"},
        {u"ids_dimen_redoitem", "s"},
        {u"ids_dimen_undo_chainpoint", ""},
        {u"ids_dimen_undo_tangents", ""},
        {u"ids_dimen_undo_newchain", ""},
        {u"ids_dimen_undo_parameter", ""},
        {u"ids_dimen_undo_open", ""},
        {u"ids_dimen_extensionadded", "ss"},
        {u"ids_dimen_exportimage", ""},
        {u"ids_imagelib_png", ""},
        {u"ids_imagelib_tif", ""},
        {u"ids_imagelib_bmp", ""},
        {u"ids_imagelib_jpg", ""},
        {u"ids_imagelib_fail_noname", ""},
        {u"ids_imagelib_fail_format", "s"},
        {u"ids_imagelib_fail_bitcount", "ss"},
        {u"ids_imagelib_fail_memory", ""},
        {u"ids_imagelib_fail_nobitmap", ""},
        {u"ids_imagelib_fail_header", ""},
        {u"ids_imagelib_fail_compressed", ""},
        {u"ids_imagelib_fail_depth", "s"},
        {u"ids_imagelib_fail_colours", ""},
        {u"ids_imagelib_fail_bmpsize", ""},
        {u"ids_imagelib_fail_quality", ""},
        {u"ids_imagelib_fail_level", ""},
        {u"ids_imagelib_fail_tiffcompression", ""},
        {u"ids_imagelib_fail_nottiff", ""},
        {u"ids_imagelib_fail_encode", "s"},
        {u"ids_imagelib_fail_open", "s"},
        {u"ids_imagelib_fail_read", "s"},
        {u"ids_imagelib_fail_notregular", ""},
        {u"ids_imagelib_fail_foreignlink", ""},
        {u"ids_imagelib_fail_toolarge", ""},
    };
    return keys;
}

// Sample arguments of the kinds `args` names.
inline std::vector<FormatArg> SampleArgs(const std::string& args)
{
    // One argument is added per letter, in the same order: "ss" gives two texts, "ddd" three
    // integers.
    std::vector<FormatArg> out;
    // Other letters add nothing, so "" and "t" both give an empty list. For "" that is the right
    // expectation, a text without conversions; a caller must sort out "t" beforehand.
    for (char c : args) {
        // The value is arbitrary, but its type counts: the cast picks the integer kind of
        // FormatArg, as LocalFormat's callers do with int64_t.
        if (c == 'd') out.emplace_back(int64_t{7});
        if (c == 's') out.emplace_back(std::u16string(u"x"));
    }
    return out;
}

// The menu as stored, one list per menu: its title first, then its items.
inline const std::vector<std::vector<const char*>>& StoredMenus()
{
    // These strings are the lookup keys for Translate in the context "menu", so the '&' and the
    // dots belong to them and must match the catalogues' source texts exactly. No list may be
    // empty, because the tests read entry 0 as the title. Mnemonics must differ within a menu:
    // "&Print..." takes 'p' in the first one, so "P&rint Setup..." uses 'r'. The titles, compared
    // among themselves, use 'f', 'v', 'o' and 's'.
    static const std::vector<std::vector<const char*>> menus = {
        {"&File", "&Open Measurement...", "Save &Measurement...", "&Export Image File...", "Export &Html...", "&Save",
         "Save &As...", "P&rint Setup...", "&Print...", "E&xit"},
        {"&View", "&Best Fit", "&Actual Size"},
        {"&Operation", "&Center Distance Dimension...", "&Tangent Dimension..."},
        {"&Setting", "&Parameter...", "&Tangent Setting...", "P&rint Setting..."},
    };
    return menus;
}

// The texts of one dialog together with the context they are translated in. The same text may
// occur under several keys, as "Cancel" does, and is looked up separately for each.
struct DialogTexts {
    // Passed to Translate as the context, which is why it is a narrow string here and not UTF-16
    // as in KeyUse. A text found under one key is not found under another: "Gray Minimum" gives
    // null for IDD_DIMEN_DLG.
    const char* key;
    // The source texts, which serve as lookup keys themselves; a colon or "..." at the end is part
    // of the key.
    std::vector<const char*> texts;
};

// Captions and control texts of the four dialogs as their templates hold them.
inline const std::vector<DialogTexts>& StoredDialogTexts()
{
    // A caption changed in a dialog has to be changed here and in the catalogues as well, or its
    // lookup finds nothing. IDD_IMAGELIB_OPTIONS holds the PNG, JPEG and TIFF option texts under a
    // single key, so shared ones such as "OK" are listed once.
    static const std::vector<DialogTexts> dialogs = {
        {"IDD_DIMEN_PARADLG", {"Parameter",
                               "Gray Window",
                               "Gray Minimum",
                               "Gray Maximum",
                               "Area",
                               "Area Minimum",
                               "Area Maximum",
                               "Perimeter",
                               "Perimeter Minimum",
                               "Perimeter Maximum",
                               "Color",
                               "DIMENCLR",
                               "NUMBERCLR",
                               "Halo around labels",
                               "Font",
                               "Font Name",
                               "Font Size",
                               "Font...",
                               "Unit:",
                               "OK",
                               "Cancel"}},
        {"IDD_DIMEN_DLG", {"Tangent Setting", "Tangent", "OK", "Cancel"}},
        {"IDD_DIMEN_PRN",
         {"Print Setting", "Title", "Content:", "Text", "Footer", "Font...", "Export...", "Import...", "OK", "Cancel"}},
        {"IDD_SAVEDLG", {"Save As", "Option"}},
        {"IDD_IMAGELIB_OPTIONS",
         {"PNG Options", "JPEG Options", "TIFF Options", "Compression level (0-9):", "Quality (1-100):", "Compression:",
          "None", "LZW", "Deflate", "Add as a new page to an existing file", "OK", "Cancel"}},
    };
    return dialogs;
}
