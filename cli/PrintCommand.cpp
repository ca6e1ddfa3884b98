// SPDX-License-Identifier: MIT
// dimen-cli print: the printed page of a measurement file, into a PDF.
#include "Commands.h"
#include "DrawingCommands.h"
#include "CliOptions.h"
#include "FileNames.h"
#include "SegmentedImage.h"

#include "shared/DibHeader.h"

#include "common/Localized.h"
#include "shared/U16Text.h"
#include "common/QtConvert.h"
#include "shared/RuntimeFolder.h"
#include "shared/U16Text.h"
#include "files/MeasurementApply.h"
#include "files/MeasurementFile.h"
#include "files/WriteFailure.h"
#include "print/PdfFile.h"
#include "print/PrintConfigFile.h"
#include "print/PrintPage.h"
#include "document/ViewSettings.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Draws a measurement file onto a PDF page without needing a display. RunPrint checks the
// arguments, creates the QGuiApplication, reads the file and paints in a callback of WritePdfFile.
// The page settings are built in layers: the stored view settings, then texts and fonts from a
// --pcf file, then --percent. The platform has to be chosen before the application object exists,
// and that object has to exist before fonts are asked for or anything is painted.
constexpr int32_t kScreenDpi = 96;
// The resolution of Qt's high-resolution printer output.
constexpr int kPdfDpi = 1200;

// An empty pcf means that no configuration file was given.
struct PrintArgs {
    std::string measurement, output, pcf;
    std::optional<int32_t> percent;
    SegmentationOptions resolution;  // --um-per-pixel, --calibration
};

// Stops at the first failure, and checks the two required names after the loop so that options and
// file may come in any order. ReadResolutionOption does its work inside the condition, hence the
// empty branch.
bool ParseArgs(const std::vector<std::string>& args, PrintArgs& out, std::string& error)
{
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.measurement.empty()) out.measurement = reader.Name();
            else reader.Fail("print takes one measurement file, not also '" + reader.Name() + "'");
        } else if (reader.Name() == "-o" || reader.Name() == "--output") {
            if (const std::optional<std::string> value = reader.Value()) out.output = *value;
        } else if (reader.Name() == "--pcf") {
            if (const std::optional<std::string> value = reader.Value()) out.pcf = *value;
        } else if (reader.Name() == "--percent") {
            const std::optional<std::string> value = reader.Value();
            if (!value) continue;
            // The optional keeps "not given" apart from a given number, so RunPrint replaces the
            // stored percentage just when the option was there.
            out.percent = ParseInt(*value);
            if (!out.percent) reader.Fail("malformed number '" + *value + "' for --percent");
        } else if (ReadResolutionOption(reader, out.resolution)) {
        } else {
            reader.Fail("unknown option " + reader.Name() + " for print");
        }
    }
    if (!reader.Failed() && out.measurement.empty()) reader.Fail("print needs a measurement file");
    if (!reader.Failed() && out.output.empty()) reader.Fail("print needs -o PAGE.pdf");
    error = reader.Error();
    return !reader.Failed();
}

// The message of a file that can't be read, as the plug-in shows it.
int Unreadable(FileResult result, const std::string& path)
{
    // Results other than OpenFailed share the bad-format text, which doesn't carry the path.
    const std::u16string text = result == FileResult::OpenFailed
                                    ? LocalFormat(u"ids_dimen_openfail", {ShownNameU16(path)})
                                    : std::u16string(LocalText(u"ids_dimen_badformat"));
    return Fail(kExitUnreadable, Utf8FromU16(text));
}

// Qt's offscreen platform unless a display is given.
void ChooseHeadlessPlatform()
{
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // The last argument 0 keeps a QT_QPA_PLATFORM that the environment already sets. Qt reads the
    // variable while the application object is built, so a later call would have no effect.
    if (!display) setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

}  // namespace

int RunPrint(const std::vector<std::string>& argv)
{
    PrintArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    std::vector<std::string> inputs{args.measurement};
    // The configuration file is an input too, so the output is checked against it as well as
    // against the measurement file.
    if (!args.pcf.empty()) inputs.push_back(args.pcf);
    if (!OutputIsNoInput(args.output, inputs, error)) return Fail(kExitUsage, error);
    ChooseHeadlessPlatform();
    EnsureRuntimeFolder();
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static and not temporaries. The name is a writable array because Qt takes char pointers,
    // and the list ends with a null as argv does.
    static int qtArgc = 1;
    static char qtName[] = "dimen-cli";
    static char* qtArgv[] = {qtName, nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    MeasurementContent content;
    const FileResult read = ReadMeasurementFile(args.measurement, content);
    if (read != FileResult::Ok) return Unreadable(read, args.measurement);
    std::optional<ChosenResolution> resolution;
    std::string resolutionError;
    if (!ResolveResolution(args.resolution, resolution, resolutionError)) return Fail(kExitUsage, resolutionError);
    if (resolution) {
        std::fprintf(
            stderr, "dimen-cli: %s\n",
            ResolutionNote(*resolution, DibHeader::Read(content.block.data).xPelsPerMeter, ShownName(args.measurement))
                .c_str());
        // Comes after the note, which still reads the old resolution from the block, and before
        // ApplyMeasurement, which takes the content over.
        SetBlockResolution(content.block, resolution->pelsPerMeter);
    }

    ViewSettings settings = ReadViewSettings(ToU16(QGuiApplication::font().family()), kDefaultCharSet);
    if (!args.pcf.empty()) {
        PrintConfig config;
        const FileResult pcf = ReadPrintConfigFile(args.pcf, config);
        if (pcf != FileResult::Ok) return Unreadable(pcf, args.pcf);
        // Just these six fields come from the configuration file; the rest, printPercent included,
        // stays as stored.
        settings.header = config.header;
        settings.body = config.body;
        settings.footer = config.footer;
        settings.headerFont = config.headerFont;
        settings.bodyFont = config.bodyFont;
        settings.footerFont = config.footerFont;
    }
    if (args.percent) settings.printPercent = *args.percent;

    MeasurementDocument m;
    if (!ApplyMeasurement(m, std::move(content)))
        return Fail(kExitUnreadable, Utf8FromU16(LocalText(u"ids_dimen_outofmemory")));

    // Zero means success; another value is the reason that the message is made from. The painting
    // callback borrows m and settings by reference, so both must outlive this call.
    const int reason = WritePdfFile(
        args.output, [](QPdfWriter& writer) { writer.setResolution(kPdfDpi); },
        [&](QPainter& painter, QPdfWriter& writer) {
            PrintInputs in;
            in.viewBlock = m.Block();
            in.settings = &settings;
            in.dimensions = &m.dimensions;
            in.imageHeight = m.ImageHeight();
            in.xPelsPerMeter = m.XPelsPerMeter();
            in.page = QRect(0, 0, writer.width(), writer.height());
            // The printer side follows the writer's resolution and the screen side is fixed: at
            // 1200 dots per inch against 96, one screen pixel corresponds to 12.5 dots.
            in.px = writer.logicalDpiX();
            in.py = writer.logicalDpiY();
            in.sx = in.sy = kScreenDpi;
            PrintPage(painter, in);
        });
    if (reason != 0) return Fail(kExitUnreadable, Utf8FromU16(WriteFailureMessage(ShownNameU16(args.output), reason)));
    return kExitOk;
}
