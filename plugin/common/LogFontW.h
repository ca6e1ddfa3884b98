// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The platform's wide logical-font record: 92 bytes little-endian, five 32-bit
// fields, eight bytes, then a 32-unit UTF-16 face name.
struct LogFontW {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char16_t faceName[32] = {};

    static constexpr size_t kRecordSize = 92;
    static constexpr size_t kFaceNameUnits = 32;

    // The face name up to its terminator, or all 32 units when there is none.
    std::u16string FaceName() const;
    // Copies at most 31 units and terminates.
    void SetFaceName(const std::u16string& name);

    void Write(uint8_t* out92) const;
    static LogFontW Read(const uint8_t* in92);

    bool operator==(const LogFontW& o) const;
    bool operator!=(const LogFontW& o) const { return !(*this == o); }
};

// The character set of every font the plug-in makes: the default set, since Qt
// chooses glyphs by script itself.
constexpr uint8_t kDefaultCharSet = 1;

// Heights from files are clamped before any use: |INT_MIN| must not overflow
// and a huge height must not make rendering unbounded.
constexpr int32_t kMaxFontHeight = 2000;
int32_t ClampedFontHeight(int32_t height);
