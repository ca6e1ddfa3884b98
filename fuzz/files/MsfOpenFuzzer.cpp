// SPDX-License-Identifier: MIT
// Opens arbitrary bytes as a measurement file the whole way the window does:
// the file is read, its image segmented with the stored parameters, the stored
// dimensions rebuilt on the objects found, and the image with its dimensions
// drawn into a picture, as Export Image File does. Nothing may crash, hang or
// allocate without bound; a drawn picture must have the image's size.
#include "files/MeasurementApply.h"
#include "files/MeasurementFile.h"
#include "shared/RuntimeFolder.h"
#include "files/Render.h"
#include "shared/DibHeader.h"
#include "document/MeasurementDocument.h"
#include "document/ViewSettings.h"

// Qt
#include <QtGui/QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureRuntimeFolder();
    static int argc = 1;
    static char name[] = "msf_open_fuzzer";
    static char* argv[] = {name, nullptr};
    // Drawing text needs a GUI application; it lives as long as the process.
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MeasurementContent content;
    if (ParseMeasurement(data, size, content) != FileResult::Ok) return 0;

    MeasurementDocument document;
    ApplyMeasurement(document, std::move(content));
    if (!document.HasImage()) return 0;

    // Every tangent choice and unit, picked by the input so that each input draws the same way.
    ViewSettings settings;
    settings.labelFont.height = 12;
    settings.labelFont.weight = 400;
    settings.labelFont.SetFaceName(u"DejaVu Sans");
    settings.tangentDisplay = static_cast<int32_t>(size % 3);
    settings.unitChoice = static_cast<int32_t>(size / 3 % 4);

    ImageBlock picture = RenderMeasurement(document.Block(), settings, document.dimensions, document.ImageHeight());
    if (picture) {
        const DibLayout source = ComputeDibLayout(document.Block().data, document.Block().length);
        const DibLayout drawn = ComputeDibLayout(picture.data, picture.length);
        if (!drawn.fits || drawn.header.width != source.header.width || drawn.header.height != source.header.height ||
            drawn.header.bitCount != 24)
            std::abort();
    }
    ReleaseImageBlock(picture);
    return 0;
}
