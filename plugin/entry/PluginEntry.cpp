// SPDX-License-Identifier: MIT
#include "entry/PluginEntry.h"

#include "entry/CPibThread.h"
#include "entry/HostExit.h"
#include "entry/ModuleState.h"
#include "entry/UiThread.h"

#include "shared/DibHeader.h"
#include "image/ImageOrigin.h"
#include "shared/U16Text.h"
#include "files/FileMessages.h"
#include "files/MeasurementFile.h"

#include "ImageLib.h"

#include <algorithm>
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

namespace {

// Starts the window's run; false when it can't (the run is deleted, with what it holds).
bool StartRun(CPibThread* run, HostCallback callback, void* context)
{
    if (!run) return false;
    ModuleState& m = Module();
    m.hostCallback = callback;
    m.hostContext = context;
    g_uiThread.store(run);
    if (!UiThread::Instance().Start(run)) {
        g_uiThread.store(nullptr);
        delete run;
        return false;
    }
    WatchHostExit();
    return true;
}

// A measurement file named in the host's notes: read here, on the host's thread (it
// touches nothing of the module), so that a file that can't be read opens no window
// and the host hears why.
void OpenMeasurementForHost(const HostImageNotes& notes, HostCallback callback, void* context)
{
    const std::u16string path = U16FromPointer(notes.measurementFile);
    auto content = std::make_unique<MeasurementContent>();
    const FileResult result = ReadMeasurementFile(PathFromU16(path), *content);
    if (result != FileResult::Ok) {
        const std::u16string why = FileResultText(result, path);
        if (notes.failure && notes.failureCapacity > 0) {
            const size_t n = std::min<size_t>(why.size(), notes.failureCapacity - 1);
            std::copy(why.begin(), why.begin() + static_cast<std::ptrdiff_t>(n), notes.failure);
            notes.failure[n] = 0;
        }
        return;
    }
    StartRun(new (std::nothrow) CPibThread(std::move(content), path), callback, context);
}

}  // namespace

void PluginInvoke(void* imageBlock, void* /*unused*/, HostCallback callback, void* context)
{
    // The host's notes come through its codec library, for this very block; a host that
    // left none (any other host) is served as ever.
    auto* notes = static_cast<HostImageNotes*>(ImageLib_TakeImageNotes(imageBlock));
    if (notes &&
        (std::memcmp(notes->signature, DIMEN_IMAGE_NOTES_SIGNATURE, 8) != 0 || notes->size != sizeof(HostImageNotes)))
        notes = nullptr;
    if (!imageBlock) {
        if (notes && notes->measurementFile && callback && context && !g_uiThread.load())
            OpenMeasurementForHost(*notes, callback, context);
        return;
    }
    if (!callback || !context) return;  // the block stays with its giver
    const DibHeader header = DibHeader::Read(static_cast<const uint8_t*>(imageBlock));
    std::unique_ptr<ImageOrigin> origin = TakeHostImageNotes(notes, header.width, header.height);
    if (g_uiThread.load()) {
        std::free(imageBlock);  // a window is open: refused
        return;
    }
    UniqueImageBlock image = UniqueImageBlock::AdoptHost(imageBlock);

    // Everything the window's run reads is written before it is handed over.
    // The run owns the block from here on; without a run, `image` frees it.
    StartRun(new (std::nothrow) CPibThread(std::move(image), std::move(origin)), callback, context);
}
