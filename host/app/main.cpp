// SPDX-License-Identifier: MIT
// The stand-in host: opens an image file, hands it to the plug-in as one heap
// block and serves the plug-in's callbacks. It never touches Qt itself.
#include "HostOptions.h"
#include "ImageLib.h"
#include "shared/RuntimeFolder.h"
#include "shared/U16Text.h"
#include "shared/DibHeader.h"
#include "shared/DisplayedSample.h"
#include "PluginRecord.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Opens one image, sets its resolution if asked, hands it to the plug-in and sleeps until the
// window is closed. The plug-in gets the image block, HostCallbackFunction and a pointer to a
// HostContext, and passes that pointer back with each event. The callback prints or saves the
// images sent back, and on closing sets windowClosed under the mutex and wakes main. The context
// lives on main's stack, so main must not return before that flag is set; onSend is filled in
// before the plug-in is invoked and only read afterwards.
struct HostContext {
    std::mutex mutex;
    std::condition_variable closed;
    bool windowClosed = false;
    std::string onSend;
    int sendCount = 0;
};

// Runs on the plug-in's thread: it only records and signals.
void HostCallbackFunction(void* context, int32_t code, void* data, intptr_t)
{
    auto* host = static_cast<HostContext*>(context);
    if (code == kHostImageSent && data) {
        ++host->sendCount;
        const DibHeader header = DibHeader::Read(static_cast<const uint8_t*>(data));
        if (host->onSend.empty()) {
            std::printf("Received image %d: %d x %d, %u bits per pixel\n", host->sendCount, header.width, header.height,
                        unsigned{header.bitCount});
        } else {
            const std::u16string path = U16FromPath(host->onSend);
            if (ImageLib_Save(path.c_str(), data, nullptr))
                std::printf("Received image %d: saved to %s\n", host->sendCount, host->onSend.c_str());
            else std::fprintf(stderr, "dimen-host: could not save the received image to %s\n", host->onSend.c_str());
        }
        // When stdout is a pipe or a file it is fully buffered, and without the flush a reader
        // would see nothing until the host ends.
        std::fflush(stdout);
    } else if (code == kHostWindowClosed) {
        // Setting the flag under the mutex means main can't miss the signal between testing the
        // flag and going to sleep. Notifying while still holding it keeps main from waking and
        // destroying the condition variable during the call.
        std::lock_guard<std::mutex> lock(host->mutex);
        host->windowClosed = true;
        host->closed.notify_all();
    }
}

std::string ExecutableFolder()
{
    char path[PATH_MAX] = {};
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string p(path, static_cast<size_t>(n));
    return p.substr(0, p.find_last_of('/'));
}

// The plug-in beside the host's own libraries: DIMEN_PLUGIN, then ../lib, then ../lib/dimen, then here.
void* LoadPlugin(std::string& tried)
{
    std::string candidates[4];
    int count = 0;
    if (const char* env = std::getenv("DIMEN_PLUGIN"); env && *env) candidates[count++] = env;
    const std::string here = ExecutableFolder();
    candidates[count++] = here + "/../lib/libdimen.so";
    candidates[count++] = here + "/../lib/dimen/libdimen.so";
    candidates[count++] = here + "/libdimen.so";
    for (int i = 0; i < count; ++i) {
        // A candidate that can't be read is passed over, but the first readable one decides: if it
        // fails to load, its own error is reported and no later folder is tried.
        if (access(candidates[i].c_str(), R_OK) != 0) continue;
        // RTLD_NOW resolves every function at once, so a missing library symbol shows up here and
        // not in the middle of a measurement.
        if (void* handle = dlopen(candidates[i].c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        tried = dlerror();
        return nullptr;
    }
    tried = "libdimen.so not found beside " + here;
    return nullptr;
}

// The block's gray values from the 16-bit samples through the display range (its smallest to its
// largest sample unless given): an 8-bit block's indices into its gray table, a 24-bit one's
// three bytes alike. The notes tell the plug-in the page and the mapping.
HostImageNotes BlankNotes()
{
    HostImageNotes notes{};
    std::memcpy(notes.signature, DIMEN_IMAGE_NOTES_SIGNATURE, 8);
    notes.size = sizeof notes;
    return notes;
}

HostImageNotes MakeNotes(const HostOptions& options, const ImageLibPageInfo& page, void* block)
{
    HostImageNotes notes = BlankNotes();
    notes.page = options.page;
    notes.pageCount = page.pageCount;
    notes.sampleBits = page.sampleBits;
    if (!page.samples) return notes;
    auto* bytes = static_cast<uint8_t*>(block);
    const DibHeader header = DibHeader::Read(bytes);
    const size_t pixels = size_t(header.width) * size_t(header.height);
    int32_t low = options.displayLow, high = options.displayHigh;
    if (!options.displayRange) {
        const auto [least, most] = std::minmax_element(page.samples, page.samples + pixels);
        low = *least;
        high = *most;
    }
    const uint32_t bits = header.bitCount;
    uint8_t* rows = bytes + DibHeader::kSize + (bits <= 8 ? 4 * size_t(DibColourEntries(bits, header.clrUsed)) : 0);
    const size_t stride = size_t(DibStride(int32_t(bits), header.width));
    for (int32_t y = 0; y < header.height; ++y) {
        uint8_t* row = rows + size_t(header.height - 1 - y) * stride;
        const uint16_t* in = page.samples + size_t(y) * size_t(header.width);
        for (int32_t x = 0; x < header.width; ++x) {
            const uint8_t v = DisplayedSample(in[x], low, high);
            if (bits == 8) row[x] = v;
            else row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
        }
    }
    notes.displayLow = low;
    notes.displayHigh = high;
    notes.width = header.width;
    notes.height = header.height;
    notes.samples = page.samples;
    std::printf("Showing the %u-bit samples %d to %d as 0 to 255\n", page.sampleBits, low, high);
    std::fflush(stdout);
    return notes;
}

// A name ending in ".msf", in any case.
bool IsMeasurementFileName(const std::string& path)
{
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".msf";
}

}  // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "dimen-host: %s\n%s", error.c_str(), HostUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostUsage(), stdout);
        return 0;
    }

    char16_t reason[512] = {};
    const std::u16string path = U16FromPath(options.image);
    // A measurement file is the plug-in's to read: it opens it in the window (its image,
    // parameters and dimensions), or says why it can't.
    const bool measurement = IsMeasurementFileName(options.image);
    void* block = nullptr;
    HostImageNotes notes = BlankNotes();
    if (measurement) {
        notes.measurementFile = path.c_str();
        notes.failure = reason;
        notes.failureCapacity = sizeof reason / sizeof reason[0];
    } else {
        int result = kImageLibLoadOk;
        ImageLibPageInfo page{};
        block = ImageLib_LoadPage(path.c_str(), options.maxImagePixels, options.page - 1, kImageLibLoadSamples, nullptr,
                                  &page, &result, reason, sizeof reason / sizeof reason[0]);
        if (!block) {
            std::fprintf(stderr, "dimen-host: can't open %s: %s%s\n", options.image.c_str(),
                         reason[0] ? Utf8FromU16(reason).c_str()
                                   : "not a readable BMP, PNG, JPEG or TIFF image, nor a measurement file (.msf)",
                         result == kImageLibLoadOverLimit ? " Raise the limit with --max-image-megapixels." : "");
            return 1;
        }
        notes = MakeNotes(options, page, block);
        notes.fileName = path.c_str();  // the window suggests its name for what it writes
    }
    if (block && options.umPerPixel > 0) {
        auto* bytes = static_cast<uint8_t*>(block);
        DibHeader header = DibHeader::Read(bytes);
        header.xPelsPerMeter = header.yPelsPerMeter = static_cast<int32_t>(1e6 / options.umPerPixel + 0.5);
        header.Write(bytes);
    }

    // Before the plug-in starts its thread: this changes the environment.
    EnsureRuntimeFolder();
    std::string loadError;
    void* plugin = LoadPlugin(loadError);
    if (!plugin) {
        std::free(block);
        std::free(notes.samples);
        std::fprintf(stderr, "dimen-host: can't load the plug-in: %s\n", loadError.c_str());
        return 1;
    }
    auto piInit = reinterpret_cast<PiInitFunction>(dlsym(plugin, "pi_init"));
    alignas(8) unsigned char record[64] = {};
    if (!piInit || piInit(record) != 1) {
        std::free(block);
        std::free(notes.samples);
        std::fprintf(stderr, "dimen-host: the plug-in has no usable pi_init\n");
        return 1;
    }
    InvokeEntry invoke = nullptr;
    std::memcpy(&invoke, record + kRecordInvokeOffset, sizeof invoke);

    HostContext context;
    context.onSend = options.onSend;
    // The plug-in takes the samples over with the block; the notes wait for it in the codec
    // library, beside the block they speak of.
    ImageLib_LeaveImageNotes(block, &notes);
    invoke(block, nullptr, &HostCallbackFunction, &context);
    ImageLib_LeaveImageNotes(nullptr, nullptr);
    if (measurement && reason[0]) {
        std::fprintf(stderr, "dimen-host: can't open %s: %s\n", options.image.c_str(), Utf8FromU16(reason).c_str());
        dlclose(plugin);
        return 1;
    }
    {
        std::unique_lock<std::mutex> lock(context.mutex);
        context.closed.wait(lock, [&] { return context.windowClosed; });
    }
    dlclose(plugin);  // waits for the window's thread to end and saves the settings
    return 0;
}
