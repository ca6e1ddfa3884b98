// SPDX-License-Identifier: MIT
// dimen-cli render: the picture that Export Image File writes, without a window.
#include "CliOptions.h"
#include "Commands.h"
#include "DrawingCommands.h"
#include "FileNames.h"
#include "OpenedMeasurement.h"

#include "ImageLib.h"
#include "shared/RuntimeFolder.h"
#include "shared/U16Text.h"
#include "files/Render.h"
#include "files/SaveTypes.h"
#include "shared/DibHeader.h"
#include "measures/ScaleBar.h"
#include "document/ViewSettings.h"

// Qt
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

}  // namespace

// Draws a measurement file as a picture and saves it in the format that the output's extension
// names. The arguments, the format and a given resolution are settled before the measurement file
// is opened, so usage errors cost no drawing. After that the QGuiApplication is created, the view
// settings are read, the optional objects and scale bar are collected in a RenderAdditions, and
// the drawn block goes to ImageLib_Save. Usage errors give kExitUsage; failures to open, draw or
// save give kExitUnreadable.
int RunRender(const std::vector<std::string>& argv)
{
    std::vector<std::string> files;
    bool objects = false;
    std::optional<ScaleBarRequest> scaleBar;
    SegmentationOptions resolutionOptions;
    ArgReader reader(argv);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            files.push_back(reader.Name());
        } else if (reader.Name() == "--objects") {
            objects = true;
        } else if (reader.Name() == "--scale-bar") {
            const auto value = reader.Value();
            // The assignment is part of the test: a value that can't be parsed leaves scaleBar
            // empty and brings the message. A later --scale-bar replaces an earlier one.
            if (value && !(scaleBar = ParseScaleBarRequest(*value)))
                reader.Fail("option --scale-bar takes a length such as 50um, 0.5mm or 200px, or auto, not '" + *value +
                            "'");
        } else if (ReadResolutionOption(reader, resolutionOptions)) {
        } else {
            reader.Fail("unknown option " + ShownName(reader.Name()) + " for render");
        }
    }
    if (reader.Failed()) return Fail(kExitUsage, reader.Error());
    if (files.size() != 2) {
        std::fprintf(stderr, "dimen-cli: render needs a measurement file and an output image\n");
        return kExitUsage;
    }
    const std::string& out = files[1];
    const size_t dot = out.rfind('.');
    const uint32_t unknown = ~0u;
    uint32_t format = unknown;
    // A dot followed by a '/' belongs to a folder name: "out.d/picture" has no extension, while
    // "a.b.png" gives "png".
    if (dot != std::string::npos && out.find('/', dot) == std::string::npos) {
        const std::u16string extension = U16FromUtf8(out.substr(dot + 1));
        // The table ends at an entry without an extension text. The given extension is lowered
        // first, so PNG and png find the same format.
        for (const ImageLibExtEntry* e = ImageLib_ExtFmt(); e && e->extension; ++e)
            if (LowerAscii(extension) == e->extension) format = e->format;
    }
    if (format == unknown) {
        return Fail(kExitUsage, ShownName(out) + " has no image extension (png, jpg, tif or bmp)");
    }

    std::string error;
    if (!OutputIsNoInput(out, {files[0]}, error)) return Fail(kExitUsage, error);
    std::optional<ChosenResolution> resolution;
    if (!ResolveResolution(resolutionOptions, resolution, error)) return Fail(kExitUsage, error);
    OpenedMeasurement m;
    if (!m.Open(files[0], error, resolution)) return Fail(kExitUnreadable, error);

    // Painting needs a GUI application; no display is needed.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because the application object refers to argc and argv during its whole life.
    static int argc = 1;
    static char name[] = "dimen-cli";
    static char* args[] = {name, nullptr};
    EnsureRuntimeFolder();
    QGuiApplication app(argc, args);
    const ViewSettings settings =
        ReadViewSettings(U16FromUtf8(QGuiApplication::font().family().toStdString()), kDefaultCharSet);

    RenderAdditions additions;
    // Points into m, which stays alive until the picture is drawn.
    if (objects) additions.objects = &m.State().objectSet;
    if (scaleBar) {
        const int32_t ppm = m.State().XPelsPerMeter();
        const DibHeader header = DibHeader::Read(m.Block().data);
        // The last argument is the width of a pixel in micrometres: 4000 pixels per metre give
        // 250. Zero says that the image has no resolution, and a length that can't be turned into
        // pixels then ends in the message below.
        const std::optional<ScaleBar> bar = ResolveScaleBar(*scaleBar, header.width, ppm > 0 ? 1e6 / ppm : 0);
        if (!bar)
            return Fail(kExitUnreadable, "the image of " + ShownName(files[0]) +
                                             " has no resolution for a scale bar in " + scaleBar->unit +
                                             " (give it in px)");
        additions.scaleBar = true;
        additions.scaleBarPixels = bar->pixels;
        additions.scaleBarLabel = bar->label;
    }
    ImageBlock rendered =
        RenderMeasurement(m.Block(), settings, m.State().dimensions, m.State().ImageHeight(), additions);
    if (!rendered) {
        std::fprintf(stderr, "dimen-cli: the picture could not be drawn\n");
        return kExitUnreadable;
    }
    // The record carries format and options into ImageLib_Save and the cause of a failure back
    // out, so it is still needed after the call.
    std::array<uint8_t, kImageLibRecordSize> record{};
    OptionsValue options{};
    iopt_get_default(options.data(), format);
    PackSaveRecord(record.data(), format, options);
    const bool saved = ImageLib_Save(U16FromPath(out).c_str(), rendered.data, record.data()) != 0;
    // The block is released by hand, before the result is looked at, so that the failing and the
    // successful path both free it. A return added above this line would have to release it too.
    ReleaseImageBlock(rendered);
    if (!saved)
        return Fail(kExitUnreadable,
                    "cannot write " + ShownName(out) + ": " + Utf8FromU16(RecordFailureText(record.data())));
    return kExitOk;
}
