// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

#include "common/ColorRef.h"
#include "common/LogFontW.h"

// The view's persistent settings: read when a view is created, written when it
// is destroyed, under the key path "Dimension" and its four font sub-keys.
struct ViewSettings {
    LogFontW labelFont;
    ColorRef dimensionColour = 0x0000FF;  // red
    ColorRef numberColour = 0x00FF00;     // green
    int32_t tangentDisplay = 0;           // 0 outer, 1 inner, 2 all
    int32_t unitChoice = 0;               // 0 um, 1 mm, 2 cm, 3 m
    int32_t printPercent = 100;
    int32_t printFit =
        0;  // non-zero: the printed image fits the page, whatever the image; printPercent holds the last fit
    int32_t labelHalo = 1;             // non-zero: labels drawn with a contrasting halo
    int32_t placeLabels = 1;           // non-zero: labels moved apart where they would overlap
    int32_t showObjects = 1;           // non-zero: the objects' outlines and numbers over the image, on screen
    ColorRef objectColour = 0x00FFFF;  // yellow: the outlines and numbers of the objects
    int32_t resultsDock = 0;           // non-zero: the Results dock shows
    std::u16string dockLayout;         // the window's docks: where, how wide (Qt's state, in base 64)
    std::u16string header;
    std::u16string body;
    std::u16string footer;
    LogFontW headerFont;
    LogFontW bodyFont;
    LogFontW footerFont;
};

// Capacities of the page texts, terminator included.
constexpr uint32_t kHeaderCapacity = 256;
constexpr uint32_t kBodyCapacity = 2048;
constexpr uint32_t kFooterCapacity = 1024;
constexpr uint32_t kDockLayoutCapacity = 4096;

// Reads every value in the store's order; a missing value yields its default.
// Fonts not stored take the menu font's face name; their character set is the
// menu font's every time.
ViewSettings ReadViewSettings(const std::u16string& menuFaceName, uint8_t menuCharSet);
// Writes the four fonts, then the nine values.
void WriteViewSettings(const ViewSettings& settings);

// One font under its key path: "lfHeight", "lfWeight", "lfItalic", "lfFaceName".
LogFontW ReadFontSetting(const char16_t* keyPath, const std::u16string& menuFaceName, uint8_t menuCharSet);
void WriteFontSetting(const char16_t* keyPath, const LogFontW& font);
