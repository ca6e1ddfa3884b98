// SPDX-License-Identifier: MIT
#include "LocalFormatInfo.h"

#include <array>
#include <string>

#include "Formats.h"
#include "i18n.h"

namespace imagelib {

const ImageLibFmtInfo* LocalFormatInfo(uint32_t format)
{
    // Copied once: the catalogues choose their language once per process, and
    // their texts stay valid as long as the localisation library is loaded.
    static const std::array<ImageLibFmtInfo, kFormatCount> records = [] {
        std::array<ImageLibFmtInfo, kFormatCount> out{};
        for (uint32_t f = 0; f < kFormatCount; ++f) {
            out[f] = *FormatInfo(f);
            const std::u16string key = u"ids_imagelib_" + std::u16string(out[f].defaultExtension);
            const char16_t* name = i18n_stringW(key.c_str());
            // The library answers an unknown key with the key itself.
            if (name && *name && key != name) out[f].displayName = name;
        }
        return out;
    }();
    return IsFormat(format) ? &records[format] : nullptr;
}

}  // namespace imagelib
