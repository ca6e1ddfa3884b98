// SPDX-License-Identifier: MIT
#include "shell/ObjectStatus.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "shell/UiText.h"

#include <QtCore/QLocale>

#include <QtCore/QStringList>

namespace {

// In the window's language, decimal separator included.
QString Format(const char16_t* key, const char16_t* fallback, const std::vector<FormatArg>& args)
{
    // The formatter takes the separator as a single UTF-16 unit, so a longer one falls back to the
    // full stop.
    const QString point = QLocale().decimalPoint();
    return ToQString(FormatU16(ToU16(UiText(key)), fallback, args, point.size() == 1 ? point[0].unicode() : u'.'));
}

// A text without arguments; the built-in one when the catalogue has none.
QString Text(const char16_t* key, const char16_t* fallback)
{
    const QString text = UiText(key);
    return text.isEmpty() ? ToQString(fallback) : text;
}

}  // namespace

QString LeftOutText(const LeftOutObjects& leftOut)
{
    struct Part {
        int64_t count;
        const char16_t* key;
        const char16_t* fallback;
    };
    // The order here is the order in the text. A limit that left nothing out adds no part, so
    // commas stand only between parts that are present.
    const Part parts[] = {
        {leftOut.aboveAreaMax, u"ids_dimen_leftout_area_max", u"%d larger than the area maximum"},
        {leftOut.belowAreaMin, u"ids_dimen_leftout_area_min", u"%d smaller than the area minimum"},
        {leftOut.abovePerimeterMax, u"ids_dimen_leftout_perimeter_max", u"%d with a perimeter above the maximum"},
        {leftOut.belowPerimeterMin, u"ids_dimen_leftout_perimeter_min", u"%d with a perimeter below the minimum"},
    };
    QStringList texts;
    for (const Part& part : parts)
        if (part.count > 0) texts << Format(part.key, part.fallback, {part.count});
    return texts.join(QStringLiteral(", "));
}

// One object has texts of its own, while zero takes the plural form. The list from LeftOutText
// goes in as the %s argument: 75 objects with 3 below the area minimum give "75 objects (3 smaller
// than the area minimum)" in the built-in text.
QString ObjectCountText(size_t count, const LeftOutObjects& leftOut)
{
    if (leftOut.Total() > 0) {
        const std::u16string left = ToU16(LeftOutText(leftOut));
        if (count == 1) return Format(u"ids_dimen_oneobject_leftout", u"1 object (%s)", {left});
        return Format(u"ids_dimen_objects_leftout", u"%d objects (%s)", {static_cast<int64_t>(count), left});
    }
    if (count == 1) return Text(u"ids_dimen_oneobject", u"1 object");
    return Format(u"ids_dimen_objects", u"%d objects", {static_cast<int64_t>(count)});
}

QString ObjectInfoText(const CRally& object, int32_t index, int32_t imageHeight, int32_t xPelsPerMeter)
{
    // Widened before the addition, so the largest 32-bit index cannot overflow.
    const int64_t number = int64_t{index} + 1;
    const int64_t x = object.centreX;
    // Turns a row counted from the bottom into one counted from the top: in an image 100 rows
    // high, row 0 becomes 99 and row 99 becomes 0.
    const int64_t y = int64_t{imageHeight} - 1 - object.centreRow;
    // Zero or a negative value means there is no resolution to scale by; the test also keeps zero
    // out of the division.
    if (xPelsPerMeter > 0) {
        // At 10000 pixels per metre a pixel is 100 µm wide. A perimeter is scaled by that once and
        // an area by its square, so 4 pixels become 40000 µm².
        const double um = 1e6 / xPelsPerMeter;
        return Format(u"ids_dimen_object_um",
                      u"Object %d: area %.2f \u00B5m\u00B2, perimeter %.2f \u00B5m, centre (%d, %d)",
                      {number, object.area * um * um, object.perimeter * um, x, y});
    }
    return Format(u"ids_dimen_object", u"Object %d: area %d px\u00B2, perimeter %d px, centre (%d, %d)",
                  {number, int64_t{object.area}, int64_t{object.perimeter}, x, y});
}

QString NoObjectText() { return Text(u"ids_dimen_noobject", u"No object here"); }
