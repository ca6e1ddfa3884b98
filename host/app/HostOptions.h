// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

struct HostOptions {
    std::string image;
    std::string onSend;           // write every sent image there
    double umPerPixel = 0;        // calibration: sets the image's resolution
    uint64_t maxImagePixels = 0;  // --max-image-megapixels; 0 for the codec library's default
    uint32_t page = 1;            // --page, from 1
    bool displayRange = false;    // --display-range given
    int32_t displayLow = 0, displayHigh = 0;
    bool help = false;
};

// False with a one-line reason on bad arguments.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* HostUsage();
