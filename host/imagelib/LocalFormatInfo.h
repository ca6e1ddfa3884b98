// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "ImageLib.h"

namespace imagelib {

// A format's information record with its display name in the user's language,
// from the host's catalogues ("ids_imagelib_<extension>"), or the built-in
// English name when they have none. Null for an unknown number.
const ImageLibFmtInfo* LocalFormatInfo(uint32_t format);

}  // namespace imagelib
