// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// The folder of the loaded file (program or library) that holds address, as the
// loader names it; "." when that can't be told. A library passes one of its own
// functions to find the folder it was loaded from.
std::string ModuleFolder(const void* address);
