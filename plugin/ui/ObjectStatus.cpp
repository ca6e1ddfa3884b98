// SPDX-License-Identifier: MIT
#include "ui/ObjectStatus.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "ui/UiText.h"

namespace {

// Fills the catalogue's pattern for `key` with `args`, handing FormatU16 the built-in pattern as
// well; the counts and object descriptions below go through here, while fixed sentences use Text.
QString Format(const char16_t* key, const char16_t* fallback, const std::vector<FormatArg>& args)
{
    return ToQString(FormatU16(ToU16(UiText(key)), fallback, args));
}

// A text without arguments; the built-in one when the catalogue has none.
QString Text(const char16_t* key, const char16_t* fallback)
{
    const QString text = UiText(key);
    return text.isEmpty() ? ToQString(fallback) : text;
}

}  // namespace

QString ObjectCountText(size_t count)
{
    // Only exactly one takes the singular text; zero goes through the plural pattern.
    if (count == 1) return Text(u"ids_dimen_oneobject", u"1 object");
    return Format(u"ids_dimen_objects", u"%d objects", {static_cast<int64_t>(count)});
}

QString ObjectInfoText(const CRally& object, int32_t index, int32_t imageHeight, int32_t xPelsPerMeter)
{
    // Widened before adding, so the largest index can't overflow.
    const int64_t number = int64_t{index} + 1;
    const int64_t x = object.centreX;
    const int64_t y = int64_t{imageHeight} - 1 - object.centreRow;
    if (xPelsPerMeter > 0) {
        // Micrometres per pixel: 2,000,000 pixels per metre give 0.5, so an area of 8 pixels
        // becomes 8 × 0.5 × 0.5 = 2.00 µm², and a perimeter of 8 becomes 4.00 µm.
        const double um = 1e6 / xPelsPerMeter;
        return Format(u"ids_dimen_object_um",
                      u"Object %d: area %.2f \u00B5m\u00B2, perimeter %.2f \u00B5m, centre (%d, %d)",
                      {number, object.area * um * um, object.perimeter * um, x, y});
    }
    return Format(u"ids_dimen_object", u"Object %d: area %d px\u00B2, perimeter %d px, centre (%d, %d)",
                  {number, int64_t{object.area}, int64_t{object.perimeter}, x, y});
}

QString NoObjectText() { return Text(u"ids_dimen_noobject", u"No object here"); }
