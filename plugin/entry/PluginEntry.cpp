// SPDX-License-Identifier: MIT
#include "entry/PluginEntry.h"

#include "entry/CPibThread.h"
#include "entry/HostExit.h"
#include "entry/ModuleState.h"
#include "entry/UiThread.h"

#include "image/DibHeader.h"
#include "image/ImageOrigin.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Read by the host's thread in the invoke entry, written by both threads.
std::atomic<CPibThread*> g_uiThread{nullptr};
}  // namespace

CPibThread* CurrentUiThread() { return g_uiThread.load(); }

void ClearUiThreadPointer(CPibThread* run)
{
    CPibThread* expected = run;
    g_uiThread.compare_exchange_strong(expected, nullptr);
}

int32_t FillPluginRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const int32_t one = 1;
    const InvokeEntry invoke = &PluginInvoke;
    void* const null = nullptr;
    std::memcpy(bytes + kRecordVersionOffset, &one, sizeof one);
    std::memcpy(bytes + kRecordInvokeOffset, &invoke, sizeof invoke);
    std::memcpy(bytes + kRecordNullOffset, &null, sizeof null);
    return 1;
}

void PluginInvoke(void* imageBlock, void* notes, HostCallback callback, void* context)
{
    if (!imageBlock) return;
    if (!callback || !context) return;  // the block stays with its giver
    const DibHeader header = DibHeader::Read(static_cast<const uint8_t*>(imageBlock));
    std::unique_ptr<ImageOrigin> origin = TakeHostImageNotes(notes, header.width, header.height);
    if (g_uiThread.load()) {
        std::free(imageBlock);  // a window is open: refused
        return;
    }
    ModuleState& m = Module();
    m.hostCallback = callback;
    m.hostContext = context;
    UniqueImageBlock image = UniqueImageBlock::AdoptHost(imageBlock);

    // Everything the window's run reads is written before it is handed over.
    // The run owns the block from here on; without a run, `image` frees it.
    auto* run = new (std::nothrow) CPibThread(std::move(image), std::move(origin));
    if (run) g_uiThread.store(run);
    if (!run || !UiThread::Instance().Start(run)) {
        g_uiThread.store(nullptr);
        delete run;
        return;
    }
    WatchHostExit();
}
