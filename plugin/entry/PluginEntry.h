// SPDX-License-Identifier: MIT
#pragma once
#include "PluginRecord.h"

class CPibThread;

// Fills the host's plug-in record: 1 at byte 0, the invoke entry at byte 8,
// null at byte 24; nothing else. Returns 1.
int32_t FillPluginRecord(void* record);

// The invoke entry: takes the image block over and opens a window for it.
void PluginInvoke(void* imageBlock, void* unused, HostCallback callback, void* context);

// The running window's thread object, null between windows.
CPibThread* CurrentUiThread();
// The thread object's last act: from now on an invoke opens a window again.
void ClearUiThreadPointer(CPibThread* run);
