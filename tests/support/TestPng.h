// SPDX-License-Identifier: MIT
#pragma once
// 16-bit PNG files written with libpng for the tests: gray or RGB, plain or interlaced.
#include <cstdint>
#include <functional>
#include <string>

// Sample s (0 for gray; 0, 1, 2 red, green, blue) of pixel (x, y from the top); false when
// libpng refuses.
bool WriteTestPng16(const std::string& path, uint32_t width, uint32_t height, int channels, bool interlaced,
                    const std::function<uint16_t(uint32_t x, uint32_t y, uint32_t s)>& value);
