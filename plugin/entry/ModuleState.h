// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <memory>

#include "PluginRecord.h"
#include "dimension/DimensionModel.h"
#include "image/CBaseDib.h"
#include "image/ImageBlock.h"
#include "segmentation/ObjectModel.h"

// Tool modes of the view.
enum ToolMode : int32_t { kTrackMode = 0, kZoomMode = 1, kCountMode = 2, kCentreDistanceMode = 3, kTangentMode = 4 };

// The plug-in's module-wide state, one instance for the life of the loaded
// library. Apart from the invoke entry's writes before the window's run
// starts, only the user-interface thread touches it.
struct ModuleState {
    HostCallback hostCallback = nullptr;
    void* hostContext = nullptr;

    ImageBlock currentBlock;                      // the block now shown
    std::unique_ptr<CBaseDib> baseDib;            // the image wrapper over it
    std::unique_ptr<ImageDescriptor> descriptor;  // the image descriptor

    int32_t toolMode = kCountMode;
    CNum objectSet;
    DimensionModel dimensions;

    // Builds the wrapper and the descriptor over the current image block.
    void BuildImage();
    // Destroys the wrapper and releases the descriptor (not the block).
    void ReleaseImage();
    // Image height held by the wrapper, 0 without one.
    int32_t ImageHeight() const { return baseDib ? baseDib->Height() : 0; }
};

ModuleState& Module();
