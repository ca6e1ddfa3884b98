// SPDX-License-Identifier: MIT
// The plug-in library's one export, and what its load and unload do.
#include "entry/ModuleState.h"
#include "entry/PluginEntry.h"
#include "segmentation/SegmentationSettings.h"

namespace {

// Constructed when the library is loaded: the object set reads its parameters.
// Destroyed when it is unloaded, after the user-interface thread (started
// later, so ended earlier) has ended: the parameters are written back.
struct ModuleLifetime {
    ModuleLifetime() { LoadSegmentationSettings(Module().objectSet); }
    ~ModuleLifetime()
    {
        SaveSegmentationSettings(Module().objectSet);
        Module().objectSet.ClearObjects();
        Module().dimensions.Clear();
    }
};
const ModuleLifetime g_lifetime;

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t pi_init(void* record) { return FillPluginRecord(record); }
