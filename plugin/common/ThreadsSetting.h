// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The most threads the worker pool is given, by the setting or by an option.
constexpr uint32_t kMaxWorkerThreads = 1024;

// Sizes the worker pool from the settings store: "threads" under "Dimension", the
// number of threads that heavy work (a segmentation) runs on; 0 or none, as by
// default, means every core this process may run on. Read once, when the plug-in is
// loaded or dimen-cli starts; never written (a user sets it).
void ApplyThreadsSetting();
