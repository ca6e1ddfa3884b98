// SPDX-License-Identifier: MIT
#pragma once
// Named calibrations ("10x objective" at 0.645 µm per pixel), kept in the settings
// store under "Calibrations": "Count" (a whole number), then for i from 1 to Count
// "Name<i>" and "UmPerPixel<i>" (text, a decimal number with a dot).
#include <optional>
#include <string>
#include <vector>

struct NamedCalibration {
    std::string name;   // UTF-8
    double umPerPixel;  // positive
};

// The entries with a name and a positive, finite µm per pixel, in store order.
std::vector<NamedCalibration> LoadNamedCalibrations();
void SaveNamedCalibrations(const std::vector<NamedCalibration>& entries);
// The first entry of that name.
std::optional<double> FindNamedCalibration(const std::string& name);

// The pixels per metre of a µm-per-pixel value, as an image block keeps them: rounded,
// and nullopt when that is no positive 32-bit number.
std::optional<int32_t> PelsPerMeterFromUm(double umPerPixel);
