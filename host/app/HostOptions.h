// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

struct HostOptions {
    std::string image;
    std::string onSend;           // write every sent image there
    double umPerPixel = 0;        // calibration: sets the image's resolution
    uint64_t maxImagePixels = 0;  // --max-image-megapixels; 0 for the codec library's default
    bool help = false;
};

// False with a one-line reason on bad arguments.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* HostUsage();
