// SPDX-License-Identifier: MIT
#pragma once
#include <string>

struct HostOptions {
    std::string image;
    std::string onSend;     // write every sent image there
    double umPerPixel = 0;  // calibration: sets the image's resolution
    bool help = false;
};

// False with a one-line reason on bad arguments.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* HostUsage();
