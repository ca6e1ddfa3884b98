// SPDX-License-Identifier: MIT
#include "SaveRecord.h"

#include <cstring>
#include <string>

#include "Utf.h"
#include "shared/U16Text.h"

namespace imagelib {

// Reads the packed fields of a save record and writes its failure text, byte by byte with the low
// byte first, so the result depends on neither alignment nor the host's byte order.
uint32_t RecordFormat(const uint8_t* record)
{
    return uint32_t(record[0]) | uint32_t(record[1]) << 8 | uint32_t(record[2]) << 16 | uint32_t(record[3]) << 24;
}

OptionsValue RecordOptions(const uint8_t* record)
{
    OptionsValue value{};
    std::memcpy(value.data(), record + 4, 4);
    value[4] = record[8];
    value[5] = record[9];
    std::memcpy(value.data() + 6, record + 11, 4);
    return value;
}

void SetFailureText(uint8_t* record, std::string_view text)
{
    std::u16string units = U16FromUtf8(text);
    // Holding back one unit keeps a zero terminator after even the longest text, since the whole
    // field is cleared first.
    if (units.size() > kImageLibFailureUnits - 1) units.resize(kImageLibFailureUnits - 1);
    uint8_t* out = record + kImageLibFailureOffset;
    std::memset(out, 0, kImageLibFailureUnits * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        out[2 * i] = uint8_t(units[i]);
        out[2 * i + 1] = uint8_t(units[i] >> 8);
    }
}

}  // namespace imagelib
