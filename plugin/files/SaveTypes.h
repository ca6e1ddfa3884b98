// SPDX-License-Identifier: MIT
#pragma once
// The save dialog's file types and the rules that keep a typed file name in
// step with them; plain strings, no widgets, so they are checked on their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ImageLib.h"

using OptionsValue = std::array<uint8_t, kImageLibOptionsSize>;

// One entry of the dialog's filter.
struct SaveType {
    uint32_t format = 0;
    std::u16string description;  // "Display Name (*.tif;*.tiff)"
    std::u16string patterns;     // "*.tif;*.tiff"
};

// The patterns of every type, upper case, in filter order.
std::vector<std::u16string> BuildPatternList(const std::vector<SaveType>& types);

// True when one ";"-separated piece of `patterns`, taken after its first "."
// (the whole piece when it has none), equals `extension`, ignoring case.
bool PatternsContain(const std::u16string& patterns, const std::u16string& extension);

// The index of the type to select for an initial file name: the first whose
// patterns hold the name's extension; 0 when the name has none, or none matches.
size_t PreselectType(const std::u16string& initialName, const std::vector<std::u16string>& patternList);

// What follows the first "." of `patterns`, up to the first ";".
std::u16string FirstExtension(const std::u16string& patterns);

// The format of `extension` in the codec library's table (ignoring case), 0 when it has none.
uint32_t FormatOfExtension(const ImageLibExtEntry* table, const std::u16string& extension);

// The file name box after a type change: the folder part is dropped; a name
// whose extension belongs to the type is kept as typed, any other gets its
// extension replaced by (or, without one, appended) "." + `firstExtension` in
// lower case. Nothing when the box holds no name.
std::optional<std::u16string> FixFileName(const std::u16string& boxText, const std::u16string& upperPatterns,
                                          const std::u16string& firstExtension);

// The file a confirmed name is saved as, and the type it is saved with.
struct SaveTarget {
    std::u16string path;
    size_t type = 0;
};
// A file name (after the last "/" of `path`) whose extension belongs to one of
// the types takes the first such type, whatever type is chosen; a name with an
// extension no type has, or with none, keeps the chosen type and gets that
// type's first extension appended (in lower case, after a "." unless the name
// ends with one). So the extension always tells the file's format.
SaveTarget ResolveSaveTarget(const std::u16string& path, size_t chosenType, const std::vector<SaveType>& types);

// The 540-byte save-options record of a format and its options value, zero but
// for the format, value bytes 0-9 (byte 10 of the record stays zero) and no failure text.
void PackSaveRecord(uint8_t* record540, uint32_t format, const OptionsValue& value);

// The failure text that the codec library left in a record (empty when none).
std::u16string RecordFailureText(const uint8_t* record540);

// Upper and lower case of ASCII letters; other units unchanged.
std::u16string UpperAscii(std::u16string s);
std::u16string LowerAscii(std::u16string s);
