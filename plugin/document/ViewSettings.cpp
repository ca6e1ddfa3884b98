// SPDX-License-Identifier: MIT
#include "document/ViewSettings.h"

#include "plugin_settings.h"

#include <vector>

namespace {

// Moves the view's settings between a ViewSettings value and the plugin_ settings store. Scalars
// and page texts lie directly under one key, while each of the four fonts has a sub-key of its
// own. Reading supplies a default for each number and the menu font's name for a face, so a first
// run needs no stored values. The read and write functions pair up by value name: a name or cast
// changed on one side must change on the other, or the setting no longer survives from one view to
// the next.
constexpr const char16_t* kKey = u"Dimension";
constexpr const char16_t* kLabelFontKey = u"Dimension\\font";
constexpr const char16_t* kHeaderFontKey = u"Dimension\\HeaderFont";
constexpr const char16_t* kBodyFontKey = u"Dimension\\TextFont";
constexpr const char16_t* kFooterFontKey = u"Dimension\\FooterFont";

uint32_t ReadDword(const char16_t* key, const char16_t* name, uint32_t def)
{
    // Set beforehand, so the default also stands if the call leaves the variable untouched; its
    // result is not looked at.
    uint32_t value = def;
    plugin_getregdword(key, name, &value, def);
    return value;
}

// The capacity counts the terminator and must be at least 1, since the last unit is overwritten.
// With 256, at most 255 units come back; the string ends at the first zero unit.
std::u16string ReadText(const char16_t* name, uint32_t capacity)
{
    std::vector<char16_t> buffer(capacity, u'\0');
    plugin_getregstring(kKey, name, buffer.data(), capacity, u"");
    buffer.back() = u'\0';
    return std::u16string(buffer.data());
}

}  // namespace

LogFontW ReadFontSetting(const char16_t* keyPath, const std::u16string& menuFaceName, uint8_t menuCharSet)
{
    LogFontW font;  // every field zero
    const uint32_t height = ReadDword(keyPath, u"lfHeight", 12);
    const uint32_t weight = ReadDword(keyPath, u"lfWeight", 400);
    const uint32_t italic = ReadDword(keyPath, u"lfItalic", 0);
    // The face-name field holds 32 units: the store never writes past them.
    char16_t face[LogFontW::kFaceNameUnits] = {};
    // Cut to 31 units, so that the fallback and its terminator fit the 32-unit field.
    std::u16string fallback = menuFaceName.substr(0, LogFontW::kFaceNameUnits - 1);
    plugin_getregstring(keyPath, u"lfFaceName", face, LogFontW::kFaceNameUnits, fallback.c_str());
    face[LogFontW::kFaceNameUnits - 1] = u'\0';
    // The store holds unsigned values, so a negative height travels as its two's complement: -12
    // is written as 0xFFFFFFF4 and this cast turns it back into -12.
    font.height = static_cast<int32_t>(height);
    font.weight = static_cast<int32_t>(weight);
    // Keeps the low byte only, as the field is one byte wide: a stored 0x101 gives 1.
    font.italic = static_cast<uint8_t>(italic & 0xFF);
    font.charSet = menuCharSet;
    font.SetFaceName(face);
    return font;
}

// The character set is not written, because ReadFontSetting takes it from the menu font each time.
void WriteFontSetting(const char16_t* keyPath, const LogFontW& font)
{
    plugin_setregdword(keyPath, u"lfHeight", static_cast<uint32_t>(font.height));
    plugin_setregdword(keyPath, u"lfWeight", static_cast<uint32_t>(font.weight));
    plugin_setregdword(keyPath, u"lfItalic", font.italic);
    plugin_setregstring(keyPath, u"lfFaceName", font.FaceName().c_str());
}

ViewSettings ReadViewSettings(const std::u16string& menuFaceName, uint8_t menuCharSet)
{
    ViewSettings s;
    // The numeric defaults here repeat the member initialisers of ViewSettings; change both
    // together, or a fresh ViewSettings differs from one read from an empty store.
    s.dimensionColour = ReadDword(kKey, u"dimenclr", 0x0000FF);
    s.numberColour = ReadDword(kKey, u"numberclr", 0x00FF00);
    s.tangentDisplay = static_cast<int32_t>(ReadDword(kKey, u"TanIndex", 0));
    s.unitChoice = static_cast<int32_t>(ReadDword(kKey, u"Resolution", 0));
    s.printPercent = static_cast<int32_t>(ReadDword(kKey, u"Percent", 100));
    s.printFit = static_cast<int32_t>(ReadDword(kKey, u"PrintFit", 0));
    s.labelHalo = static_cast<int32_t>(ReadDword(kKey, u"halo", 1));
    s.placeLabels = static_cast<int32_t>(ReadDword(kKey, u"placelabels", 1));
    s.showObjects = static_cast<int32_t>(ReadDword(kKey, u"ShowObjects", 1));
    s.objectColour = ReadDword(kKey, u"objectclr", 0x00FFFF);
    s.resultsDock = static_cast<int32_t>(ReadDword(kKey, u"ResultsDock", 0));
    s.dockLayout = ReadText(u"DockLayout", kDockLayoutCapacity);
    s.header = ReadText(u"Header", kHeaderCapacity);
    s.body = ReadText(u"Text", kBodyCapacity);
    s.footer = ReadText(u"Footer", kFooterCapacity);
    s.labelFont = ReadFontSetting(kLabelFontKey, menuFaceName, menuCharSet);
    s.headerFont = ReadFontSetting(kHeaderFontKey, menuFaceName, menuCharSet);
    s.bodyFont = ReadFontSetting(kBodyFontKey, menuFaceName, menuCharSet);
    s.footerFont = ReadFontSetting(kFooterFontKey, menuFaceName, menuCharSet);
    return s;
}

void WriteViewSettings(const ViewSettings& s)
{
    WriteFontSetting(kLabelFontKey, s.labelFont);
    WriteFontSetting(kHeaderFontKey, s.headerFont);
    WriteFontSetting(kBodyFontKey, s.bodyFont);
    WriteFontSetting(kFooterFontKey, s.footerFont);
    plugin_setregdword(kKey, u"dimenclr", s.dimensionColour);
    plugin_setregdword(kKey, u"numberclr", s.numberColour);
    plugin_setregdword(kKey, u"TanIndex", static_cast<uint32_t>(s.tangentDisplay));
    plugin_setregdword(kKey, u"Resolution", static_cast<uint32_t>(s.unitChoice));
    plugin_setregdword(kKey, u"Percent", static_cast<uint32_t>(s.printPercent));
    plugin_setregdword(kKey, u"PrintFit", static_cast<uint32_t>(s.printFit));
    plugin_setregdword(kKey, u"halo", static_cast<uint32_t>(s.labelHalo));
    plugin_setregdword(kKey, u"placelabels", static_cast<uint32_t>(s.placeLabels));
    plugin_setregdword(kKey, u"ShowObjects", static_cast<uint32_t>(s.showObjects));
    plugin_setregdword(kKey, u"objectclr", s.objectColour);
    plugin_setregdword(kKey, u"ResultsDock", static_cast<uint32_t>(s.resultsDock));
    // Passed as a C string, so a text is stored only up to its first zero unit.
    plugin_setregstring(kKey, u"DockLayout", s.dockLayout.c_str());
    plugin_setregstring(kKey, u"Header", s.header.c_str());
    plugin_setregstring(kKey, u"Text", s.body.c_str());
    plugin_setregstring(kKey, u"Footer", s.footer.c_str());
}
