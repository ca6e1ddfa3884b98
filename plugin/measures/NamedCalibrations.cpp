// SPDX-License-Identifier: MIT
#include "measures/NamedCalibrations.h"

#include "plugin_settings.h"
#include "shared/U16Text.h"

#include <charconv>
#include <cmath>

namespace {

// Keeps calibrations in the settings store as numbered name and value texts, finds one by name,
// and converts a value to pixels per metre. Loading and saving share this key and the numbering
// from 1 that Numbered builds, so the two must change together. FindNamedCalibration loads the
// whole list anew on each call instead of keeping a copy.
constexpr char16_t kKey[] = u"Calibrations";

std::string ReadText(const std::u16string& name)
{
    char16_t buffer[512] = {};
    plugin_getregstring(kKey, name.c_str(), buffer, sizeof buffer / sizeof buffer[0], u"");
    return Utf8FromU16(std::u16string(buffer));
}

std::u16string Numbered(const char* what, size_t i) { return U16FromUtf8(what + std::to_string(i)); }

}  // namespace

std::vector<NamedCalibration> LoadNamedCalibrations()
{
    uint32_t count = 0;
    plugin_getregdword(kKey, u"Count", &count, 0);
    std::vector<NamedCalibration> out;
    // The cap bounds the reads however large the stored count is.
    for (uint32_t i = 1; i <= count && i <= 1000; ++i) {
        const std::string name = ReadText(Numbered("Name", i));
        const std::string value = ReadText(Numbered("UmPerPixel", i));
        double um = 0;
        const auto read = std::from_chars(value.data(), value.data() + value.size(), um);
        // The number must use up the whole text: "0,645" stops at the comma, so that entry is
        // skipped.
        if (name.empty() || read.ec != std::errc() || read.ptr != value.data() + value.size() || !std::isfinite(um) ||
            um <= 0)
            continue;
        out.push_back(NamedCalibration{name, um});
    }
    return out;
}

void SaveNamedCalibrations(const std::vector<NamedCalibration>& entries)
{
    plugin_setregdword(kKey, u"Count", static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        plugin_setregstring(kKey, Numbered("Name", i + 1).c_str(), U16FromUtf8(entries[i].name).c_str());
        // Enough digits to read back the same double.
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, entries[i].umPerPixel);
        plugin_setregstring(kKey, Numbered("UmPerPixel", i + 1).c_str(),
                            U16FromUtf8(std::string(text, written.ptr)).c_str());
    }
}

std::optional<double> FindNamedCalibration(const std::string& name)
{
    for (const NamedCalibration& c : LoadNamedCalibrations())
        if (c.name == name) return c.umPerPixel;
    return std::nullopt;
}

std::optional<int32_t> PelsPerMeterFromUm(double umPerPixel)
{
    if (!std::isfinite(umPerPixel) || umPerPixel <= 0) return std::nullopt;
    // 0.645 µm gives 1550387.6, rounded to 1550388; a value above 2000000 µm rounds to 0 and is
    // refused below.
    const double ppm = std::round(1e6 / umPerPixel);
    if (!(ppm >= 1 && ppm <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(ppm);
}
