// SPDX-License-Identifier: MIT
// dimen-cli chain: the centre-distance chain that clicks at image points build,
// with its lengths and angles as the drawing labels them.
#include "Commands.h"
#include "StandardOutput.h"
#include "SegmentedImage.h"

#include "dimension/CentreDistance.h"
#include "dimension/Measurements.h"

#include "plugin_settings.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Turns the command line into ChainArgs, has the image loaded and segmented, replays the points as
// clicks on a fresh model and prints the chain that results. RunChain drives these steps in a
// fixed order, and no element, length or angle is printed until both the arguments and the image
// have been accepted. Elements are numbered from 0 by their index in the chain, and the length and
// angle lines refer back to those numbers.
const char kHelp[] = "dimen-cli chain IMAGE --point X,Y [--point X,Y ...] [--unit um|mm|cm|m]\n"
                     "                      [--gray MIN:MAX] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
                     "  Segments IMAGE as dimen-cli segment does and clicks at each point in turn (x\n"
                     "  from the left, y from the top image row), as the centre-distance dimensioning\n"
                     "  does: a point on an object adds that object's centre, a point beside every\n"
                     "  object or on the object just added adds nothing. Prints one line per element,\n"
                     "    element K CENTRE_X CENTRE_Y PICKED_X PICKED_Y\n"
                     "  then the length of each segment from element K to K + 1 and the angle at each\n"
                     "  inner element K, exactly as the drawing labels them:\n"
                     "    length K LABEL      (\"%.2f\" and the unit; \"px\" without a resolution)\n"
                     "    angle K LABEL       (degrees, \"%.3f\", 0 to 180)\n"
                     "  --unit um|mm|cm|m     the length unit when the image has a resolution;\n"
                     "                        unset, the view's unit setting (um by default)\n" DIMEN_IMAGE_LIMIT_HELP;

// `points` keeps the order of the options, because each click extends the chain built so far. An
// unset `unitChoice` means the stored setting applies, which differs from 0, the choice of um.
struct ChainArgs {
    std::string image;
    SegmentationOptions segmentation;
    std::vector<IntPoint> points;
    std::optional<int32_t> unitChoice;
};

// Matches the exact lower-case text. Since um gives an optional holding 0, callers have to test
// whether a value is present, not whether it is nonzero.
std::optional<int32_t> ParseUnit(const std::string& text)
{
    if (text == "um") return 0;
    if (text == "mm") return 1;
    if (text == "cm") return 2;
    if (text == "m") return 3;
    return std::nullopt;
}

bool ParseArgs(const std::vector<std::string>& args, ChainArgs& out, std::string& error)
{
    ArgReader reader(args);
    // Failed() is asked before Next(), so the first error ends the loop. That is why a missing
    // option value below needs only `continue`: Value() has already recorded the message.
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.image.empty()) out.image = reader.Name();
            else reader.Fail("chain takes one image, not also '" + reader.Name() + "'");
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "--point") {
            const std::optional<std::string> value = reader.Value();
            if (!value) continue;
            const std::optional<IntPoint> point = ParsePoint(*value);
            if (point) out.points.push_back(*point);
            else reader.Fail("malformed point '" + *value + "' for --point (expected X,Y)");
        } else if (reader.Name() == "--unit") {
            const std::optional<std::string> value = reader.Value();
            if (!value) continue;
            out.unitChoice = ParseUnit(*value);
            if (!out.unitChoice) reader.Fail("unknown unit '" + *value + "' for --unit (um, mm, cm or m)");
        } else {
            reader.Fail("unknown option " + reader.Name() + " for chain");
        }
    }
    // An image is required but points are not: `chain --point 3,4` is refused here, while `chain
    // a.bmp` passes.
    if (!reader.Failed() && out.image.empty()) reader.Fail("chain needs an image file");
    error = reader.Error();
    return !reader.Failed();
}

// The unit choice the view would use: its "Resolution" setting, 0 (um) by default.
int32_t StoredUnitChoice()
{
    uint32_t value = 0;
    plugin_getregdword(u"Dimension", u"Resolution", &value, 0);
    return static_cast<int32_t>(value);
}

void PrintChain(const Chain& chain, int32_t xPelsPerMeter, int32_t unitChoice)
{
    for (size_t k = 0; k < chain.size(); ++k) {
        const ChainElement& e = chain[k];
        PrintOut("element %zu %d %d %d %d\n", k, e.centreX, e.centreY, e.pickedX, e.pickedY);
    }
    // The bound is k + 1 < size, not k < size - 1, because the unsigned subtraction would wrap on
    // an empty chain and the loop would read past its end.
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
        const ChainElement& a = chain[k];
        const ChainElement& b = chain[k + 1];
        // Measured between the objects' centres; the picked positions appear only in the element
        // lines.
        const double pixels = PixelDistance(a.centreX, a.centreY, b.centreX, b.centreY);
        PrintOut("length %zu %s\n", k, LengthLabel(pixels, xPelsPerMeter, unitChoice).c_str());
    }
    for (size_t k = 0; k + 2 < chain.size(); ++k) {
        const ChainElement& a = chain[k];
        const ChainElement& b = chain[k + 1];
        const ChainElement& c = chain[k + 2];
        // The middle element b is the vertex, hence the label k + 1: elements 0, 1 and 2 give
        // angle 1.
        const AngleArc arc = ComputeAngleArc(a.centreX, a.centreY, b.centreX, b.centreY, c.centreX, c.centreY);
        PrintOut("angle %zu %s\n", k + 1, AngleLabel(arc.value).c_str());
    }
}

int RunChain(const std::vector<std::string>& argv)
{
    ChainArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    SegmentedImage image;
    if (!image.Load(args.image, args.segmentation, error)) return Fail(kExitUnreadable, error);
    DimensionModel model;
    // The chain is started before the clicks, and chains.back() reads it afterwards. Without
    // points it is printed as StartChain left it.
    model.StartChain();
    for (const IntPoint& p : args.points) AppendChainElement(image.Objects(), model, image.Height(), p.x, p.y);
    // The test is for presence, so an explicit um (0) still overrides the setting, which is looked
    // up only when --unit was not given.
    PrintChain(model.chains.back(), image.XPelsPerMeter(), args.unitChoice ? *args.unitChoice : StoredUnitChoice());
    return kExitOk;
}

}  // namespace

// The only definition outside the anonymous namespace; the help text and RunChain are reached
// through it.
const CliCommand kChainCommand{"chain", "print the chain that clicks at image points build, with lengths and angles",
                               kHelp, RunChain};
