// SPDX-License-Identifier: MIT
#pragma once
// The boundary between the host and the plug-in: the record that pi_init
// fills, the invoke entry it hands over, and the host callback.
#include <cstdint>

extern "C" {

// Codes of the host callback.
enum : int32_t { kHostImageSent = 2, kHostWindowClosed = 4 };

// (host context, code, data, always 0)
typedef void (*HostCallback)(void* context, int32_t code, void* data, intptr_t zero);
// (image block, unused, host callback, host context)
typedef void (*InvokeEntry)(void* imageBlock, void* unused, HostCallback callback, void* context);
typedef int32_t (*PiInitFunction)(void* record);

// Byte offsets of the fields that pi_init writes in the host's record.
enum : int { kRecordVersionOffset = 0, kRecordInvokeOffset = 8, kRecordNullOffset = 24, kRecordMinSize = 32 };

int32_t pi_init(void* record);
}
