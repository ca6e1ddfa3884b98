// SPDX-License-Identifier: MIT
#pragma once
// TIFF files written with libtiff for the tests: pages of any depth with the tags that
// microscopy programs write (ImageDescription, resolution in any unit).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TestTiffPage {
    uint32_t width = 1, height = 1;
    uint16_t bits = 8, samples = 1;  // 8 or 16 bits; 1 (gray) or 3 (RGB) samples
    // Sample s of pixel (x, y from the top).
    std::function<uint32_t(uint32_t x, uint32_t y, uint32_t s)> value = [](uint32_t, uint32_t, uint32_t) { return 0; };
    std::string description;      // ImageDescription, when not empty
    uint16_t resolutionUnit = 0;  // 1 none, 2 inch, 3 centimetre; 0: no resolution tags
    double xResolution = 0, yResolution = 0;
};

// Writes the pages into one file; false when libtiff refuses.
bool WriteTestTiff(const std::string& path, const std::vector<TestTiffPage>& pages);
