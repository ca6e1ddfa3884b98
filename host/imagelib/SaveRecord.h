// SPDX-License-Identifier: MIT
#pragma once
// The 540-byte save-options record: format number, the passed bytes of the options value
// and the failure text.
#include <cstdint>
#include <string_view>

#include "Formats.h"

namespace imagelib {

// Record bytes 4-7 = value bytes 0-3, 8 = 4, 9 = 5, 10 = zero, 11-14 = 6-9; value bytes 10-11
// are not passed and come back as zero.
uint32_t RecordFormat(const uint8_t* record);
OptionsValue RecordOptions(const uint8_t* record);

// Writes a UTF-8 text as the record's failure text, cut to 255 UTF-16 units; empty clears it.
void SetFailureText(uint8_t* record, std::string_view text);

}  // namespace imagelib
