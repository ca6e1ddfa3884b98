// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>

// A scale bar's length as asked for: "50um", "0.5mm", "2cm", "1m", "120px" or "auto".
struct ScaleBarRequest {
    bool automatic = false;
    double value = 0;  // in `unit`
    std::string unit;  // "um", "mm", "cm", "m" or "px"
};

// None for text that is neither "auto" nor a positive number followed by one of the units.
std::optional<ScaleBarRequest> ParseScaleBarRequest(const std::string& text);

// The bar to draw: its length in image pixels and its label ("50 µm", "2 mm", "120 px").
struct ScaleBar {
    double pixels = 0;
    std::string label;
};

// For an image `imageWidth` pixels wide of `umPerPixel` µm a pixel (0: no resolution).
// "auto" takes the round length (1, 2 or 5 times a power of ten) nearest a fifth of
// the width, in µm below a millimetre and in mm from there on, or in pixels without a
// resolution. None for a length in µm, mm, cm or m on an image without a resolution.
std::optional<ScaleBar> ResolveScaleBar(const ScaleBarRequest& request, int32_t imageWidth, double umPerPixel);
