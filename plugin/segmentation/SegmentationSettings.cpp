// SPDX-License-Identifier: MIT
#include "segmentation/SegmentationSettings.h"

#include "plugin_settings.h"

namespace {

// Copies the six limits between an object set and the settings store, each under its own short
// name, with one helper per direction doing the sign conversion.
constexpr const char16_t* kKeyPath = u"Dimension";

int32_t ReadValue(const char16_t* name, uint32_t defaultValue)
{
    uint32_t value = defaultValue;
    // The default is put back when the read fails, so nothing depends on what the call left in
    // value.
    if (!plugin_getregdword(kKeyPath, name, &value, defaultValue)) value = defaultValue;
    return static_cast<int32_t>(value);
}

void WriteValue(const char16_t* name, int32_t value)
{
    // A negative limit survives the round trip: -1 is stored as 4294967295 and read back as -1.
    plugin_setregdword(kKeyPath, name, static_cast<uint32_t>(value));
}

}  // namespace

void LoadSegmentationSettings(CNum& set)
{
    set.grayMax = ReadValue(u"max", 255);
    set.grayMin = ReadValue(u"min", 180);
    set.areaMax = ReadValue(u"maxA", 10000);
    set.areaMin = ReadValue(u"minA", 0);
    set.perimeterMax = ReadValue(u"maxP", 10000);
    set.perimeterMin = ReadValue(u"minP", 0);
}

void SaveSegmentationSettings(const CNum& set)
{
    WriteValue(u"max", set.grayMax);
    WriteValue(u"maxA", set.areaMax);
    WriteValue(u"maxP", set.perimeterMax);
    WriteValue(u"min", set.grayMin);
    WriteValue(u"minA", set.areaMin);
    WriteValue(u"minP", set.perimeterMin);
}
