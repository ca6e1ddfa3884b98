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

// What the host may say about the image beside its block, left for the plug-in through
// ImageLib_LeaveImageNotes: the page of its file and, for an image of 16-bit
// samples shown through a display range, those samples. The plug-in reads it during the
// invoke entry only, and only when it begins with this signature and size.
#define DIMEN_IMAGE_NOTES_SIGNATURE "DIMNOTE1"
struct HostImageNotes {
    char signature[8];                // DIMEN_IMAGE_NOTES_SIGNATURE, without its terminating zero
    uint32_t size;                    // sizeof(HostImageNotes)
    uint32_t page;                    // the page shown, from 1
    uint32_t pageCount;               // the pages of the file
    uint32_t sampleBits;              // 16 when the block's gray values were mapped from 16-bit samples
    int32_t displayLow, displayHigh;  // the samples shown as 0 and as 255 (between them evenly)
    int32_t width, height;            // of the samples: the block's own
    // The samples, width × height, top row first, in a malloc block that the plug-in takes
    // over with the image block (and frees as it frees a refused block); null when the
    // block was not mapped.
    uint16_t* samples;
    // The file the image was read from (UTF-16, zero-terminated), or null: the window
    // suggests its name for the files it writes.
    const char16_t* fileName;
    // A measurement file (".msf") to open in the window in place of an image, or null;
    // the image block is null then. When the file can't be read, the invoke entry
    // opens no window and writes why into `failure` (room for `failureCapacity` UTF-16
    // units, the terminating zero included) for the host to report; it leaves
    // `failure` as it was when the window opens.
    const char16_t* measurementFile;
    char16_t* failure;
    uint32_t failureCapacity;
};

// Byte offsets of the fields that pi_init writes in the host's record.
enum : int { kRecordVersionOffset = 0, kRecordInvokeOffset = 8, kRecordNullOffset = 24, kRecordMinSize = 32 };

int32_t pi_init(void* record);
}
