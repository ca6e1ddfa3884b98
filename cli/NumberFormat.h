// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// A number with a fixed count of decimals and a dot, whatever the locale.
std::string FormatFixed(double value, int decimals);
