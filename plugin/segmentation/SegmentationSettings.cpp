// SPDX-License-Identifier: MIT
#include "segmentation/SegmentationSettings.h"

#include "plugin_settings.h"

namespace {

// Copies the six segmentation limits between a set and the settings store, under the same value
// names in both directions. Loading replaces a value that can't be read by its default and hands
// the limits to the set together.
constexpr const char16_t* kKeyPath = u"Dimension";

int32_t ReadValue(const char16_t* name, int32_t defaultValue)
{
    const uint32_t fallback = static_cast<uint32_t>(defaultValue);
    uint32_t value = fallback;
    // Assigned again on failure, so the default does not depend on what the call left in value.
    if (!plugin_getregdword(kKeyPath, name, &value, fallback)) value = fallback;
    return static_cast<int32_t>(value);
}

void WriteValue(const char16_t* name, int32_t value)
{
    // A limit of -1 is stored as 4294967295, which the cast in ReadValue turns back into -1.
    plugin_setregdword(kKeyPath, name, static_cast<uint32_t>(value));
}

}  // namespace

void LoadSegmentationSettings(CNum& set)
{
    const SegmentationParams defaults;
    SegmentationParams p;
    p.grayMax = ReadValue(u"max", defaults.grayMax);
    p.grayMin = ReadValue(u"min", defaults.grayMin);
    p.areaMax = ReadValue(u"maxA", defaults.areaMax);
    p.areaMin = ReadValue(u"minA", defaults.areaMin);
    p.perimeterMax = ReadValue(u"maxP", defaults.perimeterMax);
    p.perimeterMin = ReadValue(u"minP", defaults.perimeterMin);
    set.SetParams(p);
}

void SaveSegmentationSettings(const CNum& set)
{
    const SegmentationParams& p = set.Params();
    WriteValue(u"max", p.grayMax);
    WriteValue(u"maxA", p.areaMax);
    WriteValue(u"maxP", p.perimeterMax);
    WriteValue(u"min", p.grayMin);
    WriteValue(u"minA", p.areaMin);
    WriteValue(u"minP", p.perimeterMin);
}
