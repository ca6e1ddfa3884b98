// SPDX-License-Identifier: MIT
// The plug-in library's one export, and what its load and unload do.
#include "common/ThreadsSetting.h"
#include "entry/ModuleState.h"
#include "entry/PluginEntry.h"
#include "segmentation/SegmentationSettings.h"

namespace {

// Constructed when the library is loaded: the object set's parameters are read, and
// the worker pool's size.
// Destroyed when it is unloaded, after the user-interface thread (started
// later, so ended earlier) has ended and its last window handed its
// parameters back: they are written.
struct ModuleLifetime {
    ModuleLifetime()
    {
        CNum set;
        LoadSegmentationSettings(set);
        Module().segmentation = set.Params();
        ApplyThreadsSetting();
    }
    ~ModuleLifetime()
    {
        CNum set;
        set.SetParams(Module().segmentation);
        SaveSegmentationSettings(set);
    }
};
const ModuleLifetime g_lifetime;

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t pi_init(void* record) { return FillPluginRecord(record); }
