// The plug-in's one export.
#include "entry/PluginEntry.h"

extern "C" __attribute__((visibility("default"))) int32_t pi_init(void* record) { return FillPluginRecord(record); }
