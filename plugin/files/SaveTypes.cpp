// SPDX-License-Identifier: MIT
#include "files/SaveTypes.h"

#include <cstring>

namespace {

// Matches file name extensions against the ";"-separated patterns of the save types, and packs and
// reads the record shared with the codec library. PatternsContain is the one test of whether an
// extension belongs to a type; PreselectType, FixFileName and ResolveSaveTarget all decide through
// it. Case folding covers ASCII letters only, so the result doesn't depend on the locale. No
// function keeps state between calls.
bool EqualIgnoringCase(const std::u16string& a, const std::u16string& b) { return UpperAscii(a) == UpperAscii(b); }

std::u16string TrimBlanks(const std::u16string& s)
{
    const size_t first = s.find_first_not_of(u" \t");
    // Once a non-blank character is found, the search from the end finds one too, so only this
    // case needs a test.
    if (first == std::u16string::npos) return {};
    const size_t last = s.find_last_not_of(u" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::u16string UpperAscii(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return s;
}

std::u16string LowerAscii(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

std::vector<std::u16string> BuildPatternList(const std::vector<SaveType>& types)
{
    std::vector<std::u16string> list;
    list.reserve(types.size());
    // Entry i belongs to types[i]; the index PreselectType returns relies on this order.
    for (const SaveType& t : types) list.push_back(UpperAscii(t.patterns));
    return list;
}

bool PatternsContain(const std::u16string& patterns, const std::u16string& extension)
{
    size_t start = 0;
    // With "<=" an empty list still yields one empty piece, and so does a trailing ";". After the
    // last piece, start becomes size + 1 and ends the loop. For "*.tif;*.tiff" and "tiff", the
    // first piece gives "tif", the second starts at 6 and matches.
    while (start <= patterns.size()) {
        size_t end = patterns.find(u';', start);
        if (end == std::u16string::npos) end = patterns.size();
        const std::u16string piece = patterns.substr(start, end - start);
        const size_t dot = piece.find(u'.');
        const std::u16string tail = dot == std::u16string::npos ? piece : piece.substr(dot + 1);
        if (EqualIgnoringCase(tail, extension)) return true;
        start = end + 1;
    }
    return false;
}

size_t PreselectType(const std::u16string& initialName, const std::vector<std::u16string>& patternList)
{
    const std::u16string name = TrimBlanks(initialName);
    const size_t dot = name.rfind(u'.');
    // Names such as "scan", ".tif" and "scan." count as having no extension and select the first
    // type.
    if (name.empty() || dot == std::u16string::npos || dot == 0 || dot + 1 == name.size()) return 0;
    const std::u16string extension = UpperAscii(name.substr(dot + 1));
    for (size_t i = 0; i < patternList.size(); ++i)
        if (PatternsContain(patternList[i], extension)) return i;
    return 0;
}

std::u16string FirstExtension(const std::u16string& patterns)
{
    const size_t dot = patterns.find(u'.');
    const std::u16string tail = dot == std::u16string::npos ? patterns : patterns.substr(dot + 1);
    // Without a ";" find returns npos and substr takes the whole rest; "*.tif;*.tiff" gives "tif".
    return tail.substr(0, tail.find(u';'));
}

uint32_t FormatOfExtension(const ImageLibExtEntry* table, const std::u16string& extension)
{
    if (!table) return 0;
    // The table ends at the entry whose extension is null.
    for (const ImageLibExtEntry* e = table; e->extension; ++e)
        if (EqualIgnoringCase(e->extension, extension)) return e->format;
    return 0;
}

std::optional<std::u16string> FixFileName(const std::u16string& boxText, const std::u16string& upperPatterns,
                                          const std::u16string& firstExtension)
{
    const size_t slash = boxText.rfind(u'/');
    std::u16string name = slash == std::u16string::npos ? boxText : boxText.substr(slash + 1);
    if (name.empty()) return std::nullopt;
    const size_t dot = name.rfind(u'.');
    const std::u16string extension = dot == std::u16string::npos ? std::u16string() : UpperAscii(name.substr(dot + 1));
    // With the patterns "*.TIF;*.TIFF" and first extension "TIF", "scan.tiff" stays as it is,
    // while "scan.png" and "scan." both become "scan.tif".
    if (PatternsContain(upperPatterns, extension)) return name;
    if (dot != std::u16string::npos) name.resize(dot);
    return name + u"." + LowerAscii(firstExtension);
}

SaveTarget ResolveSaveTarget(const std::u16string& path, size_t chosenType, const std::vector<SaveType>& types)
{
    // Starts from the path and type as chosen; the steps below change only what they must.
    SaveTarget target{path, chosenType};
    const size_t slash = path.rfind(u'/');
    const size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind(u'.');
    // A leading "." starts a hidden file's name, not an extension.
    if (dot != std::u16string::npos && dot > nameStart && dot + 1 < path.size()) {
        const std::u16string extension = path.substr(dot + 1);
        // Types are tried in filter order, so an extension shared by two types goes to the earlier
        // one.
        for (size_t i = 0; i < types.size(); ++i)
            if (PatternsContain(types[i].patterns, extension)) {
                target.type = i;
                return target;
            }
    }
    // Without a valid type there is no extension to append, so the path is returned unchanged.
    if (chosenType >= types.size()) return target;
    // An unknown extension is kept, unlike in FixFileName: with a TIFF type chosen, "scan.png"
    // becomes "scan.png.tif" if no type has "png", and "scan." becomes "scan.tif".
    if (target.path.empty() || target.path.back() != u'.') target.path += u'.';
    target.path += LowerAscii(FirstExtension(types[chosenType].patterns));
    return target;
}

void PackSaveRecord(uint8_t* record540, uint32_t format, const OptionsValue& value)
{
    // Clears the whole record first, so that byte 10 and the failure text are zero whatever the
    // buffer held.
    std::memset(record540, 0, kImageLibRecordSize);
    // The format is stored low byte first on every platform: 0x0102 gives the bytes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) record540[i] = static_cast<uint8_t>(format >> (8 * i));
    std::memcpy(record540 + 4, value.data(), 4);
    record540[8] = value[4];
    record540[9] = value[5];
    // Value bytes 6-9 go to record bytes 11-14, skipping byte 10.
    std::memcpy(record540 + 11, value.data() + 6, 4);
}

std::u16string RecordFailureText(const uint8_t* record540)
{
    std::u16string text;
    const uint8_t* p = record540 + kImageLibFailureOffset;
    // The limit ends the text even when the field is full and has no terminating zero.
    for (size_t i = 0; i < kImageLibFailureUnits; ++i) {
        const char16_t unit = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}
