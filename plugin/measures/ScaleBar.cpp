// SPDX-License-Identifier: MIT
#include "measures/ScaleBar.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Reads a requested scale bar length and turns it into pixels and a label for one image. Parsing
// checks only the text; whether the image has a resolution matters later, when the request is
// resolved. Both steps use the same unit table, whose factors convert to micrometres. Pixel
// lengths are answered before that table is used for conversion, so their factor of 0 never
// reaches the arithmetic.
struct Unit {
    const char* name;
    double micrometres;  // 0 for pixels
};
constexpr Unit kUnits[] = {{"um", 1}, {"mm", 1e3}, {"cm", 1e4}, {"m", 1e6}, {"px", 0}};

// The shortest text of a number: "50", "0.5", "2.25".
std::string NumberText(double v)
{
    // The shortest form of a double needs at most 24 characters, so 32 are enough.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "0";
}

std::string Label(double value, const std::string& unit)
{
    return NumberText(value) + " " + (unit == "um" ? std::string("\u00b5m") : unit);
}

// 1, 2 or 5 times a power of ten, nearest `target` (> 0) on a log scale.
double RoundLength(double target)
{
    // For 150 the decade is 100, and 200 wins over 100 because 200/150 is a smaller ratio than
    // 150/100.
    const double decade = std::pow(10.0, std::floor(std::log10(target)));
    double best = decade;
    // Step 10 is the next decade's 1: for a target of 80, 100 is nearer than 50.
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        const double v = step * decade;
        if (std::abs(std::log(v / target)) < std::abs(std::log(best / target))) best = v;
    }
    return best;
}

}  // namespace

std::optional<ScaleBarRequest> ParseScaleBarRequest(const std::string& text)
{
    ScaleBarRequest request;
    if (text == "auto") {
        request.automatic = true;
        return request;
    }
    for (const Unit& u : kUnits) {
        const std::string unit = u.name;
        // The text must be longer than the unit, so a bare "mm" is no request.
        if (text.size() <= unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0) continue;
        const std::string number = text.substr(0, text.size() - unit.size());
        // "1m" also ends in "m": only a number before the unit counts.
        double value = 0;
        const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must fill everything before the unit: "50um" tried as metres would leave
        // "50u" and fail here.
        if (r.ec != std::errc() || r.ptr != number.data() + number.size()) continue;
        // from_chars also reads "inf" and "nan"; the negated comparison catches NaN as well as
        // zero and negative lengths.
        if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
        request.value = value;
        request.unit = unit;
        return request;
    }
    return std::nullopt;
}

std::optional<ScaleBar> ResolveScaleBar(const ScaleBarRequest& request, int32_t imageWidth, double umPerPixel)
{
    if (imageWidth <= 0) return std::nullopt;
    const bool calibrated = umPerPixel > 0;
    if (request.automatic) {
        if (!calibrated) {
            const double px = RoundLength(imageWidth / 5.0);
            return ScaleBar{px, Label(px, "px")};
        }
        // At 1000 pixels and 0.65 µm a pixel, a fifth is 130 µm, which rounds to 100 µm, a bar of
        // about 153.8 pixels.
        const double um = RoundLength(imageWidth / 5.0 * umPerPixel);
        return ScaleBar{um / umPerPixel, um < 1000 ? Label(um, "um") : Label(um / 1000, "mm")};
    }
    // Comes before the resolution check, since a length in pixels needs none.
    if (request.unit == "px") return ScaleBar{request.value, Label(request.value, "px")};
    if (!calibrated) return std::nullopt;
    for (const Unit& u : kUnits)
        if (request.unit == u.name)
            return ScaleBar{request.value * u.micrometres / umPerPixel, Label(request.value, u.name)};
    return std::nullopt;
}
