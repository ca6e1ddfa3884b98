// SPDX-License-Identifier: MIT
#pragma once
#include "PluginRecord.h"
#include "document/ObjectModel.h"

// The plug-in's module-wide state: what the host boundary needs, one instance
// for the life of the loaded library. The invoke entry writes the callback and
// the context before the window's run starts; otherwise only the
// user-interface thread touches it. Everything a window shows lives in the
// measurement document of its run.
struct ModuleState {
    HostCallback hostCallback = nullptr;
    void* hostContext = nullptr;
    // The segmentation parameters from one window to the next: read from the
    // settings store when the library is loaded, written back when it is unloaded.
    SegmentationParams segmentation;
};

ModuleState& Module();
