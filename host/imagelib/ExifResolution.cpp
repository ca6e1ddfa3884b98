// SPDX-License-Identifier: MIT
#include "ExifResolution.h"

#include <libexif/exif-data.h>

#include <climits>

#include "Resolution.h"

namespace imagelib {
namespace {

// Accepts the tag only when its format, component count and size cover one whole 8-byte rational,
// because the bytes are then read straight from the entry. A zero denominator counts as absent, so
// 300/1 gives 300.0 and 300/0 gives false. On false, `value` is left as it was.
bool Rational(ExifData* data, ExifTag tag, double& value)
{
    ExifEntry* e = exif_content_get_entry(data->ifd[EXIF_IFD_0], tag);
    if (!e || e->format != EXIF_FORMAT_RATIONAL || e->components < 1 || e->size < 8) return false;
    const ExifRational r = exif_get_rational(e->data, exif_data_get_byte_order(data));
    if (r.denominator == 0) return false;
    value = double(r.numerator) / double(r.denominator);
    return true;
}

uint32_t Unit(ExifData* data)
{
    ExifEntry* e = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_RESOLUTION_UNIT);
    if (!e || e->format != EXIF_FORMAT_SHORT || e->components < 1 || e->size < 2) return 2;  // inch by default
    return exif_get_short(e->data, exif_data_get_byte_order(data));
}

}  // namespace

bool ExifResolution(const uint8_t* bytes, size_t size, int32_t& xPelsPerMeter, int32_t& yPelsPerMeter)
{
    xPelsPerMeter = yPelsPerMeter = 0;
    // The library takes the length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (!bytes || size == 0 || size > UINT_MAX) return false;
    ExifData* data = exif_data_new();
    if (!data) return false;
    // Following the standard would fill in missing mandatory tags, a made-up 72 per inch among them.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, bytes, unsigned(size));
    double x = 0, y = 0;
    // Both axes must be readable: with only one present, both results stay 0.
    if (Rational(data, EXIF_TAG_X_RESOLUTION, x) && Rational(data, EXIF_TAG_Y_RESOLUTION, y)) {
        const uint32_t unit = Unit(data);
        xPelsPerMeter = PelsPerMeterFromTiff(x, unit);
        yPelsPerMeter = PelsPerMeterFromTiff(y, unit);
    }
    // The entries read above belong to `data`, so it is released only after their numbers have
    // been copied out.
    exif_data_unref(data);
    // An axis that converts to zero or less discards the other too, so the caller gets both or
    // neither.
    if (xPelsPerMeter > 0 && yPelsPerMeter > 0) return true;
    xPelsPerMeter = yPelsPerMeter = 0;
    return false;
}

}  // namespace imagelib
