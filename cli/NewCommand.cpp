// SPDX-License-Identifier: MIT
// dimen-cli new: a measurement file built from an image without a window.
#include "Commands.h"
#include "FileNames.h"
#include "SegmentedImage.h"

#include "common/Localized.h"
#include "shared/U16Text.h"
#include "dimension/CentreDistance.h"
#include "dimension/TangentSearch.h"
#include "files/ChunkPayload.h"
#include "files/ExtensionChunkTags.h"
#include "files/FreeMeasurementChunk.h"
#include "files/MeasurementFile.h"
#include "files/WriteFailure.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Builds a measurement file from command-line text in stages: ParseArgs fills a NewArgs without
// touching the image, RunNew segments the image and matches the requested index pairs and points
// to the objects it found, and WriteMeasurementFile stores the outcome. Tangents and chains
// collect in a DimensionModel, while gaps, free measurements and a calibration name become chunks
// of an ExtensionSection. Object indices can be checked once the objects are known, so a wrong
// index is reported after the image was loaded but before the output is written.
const char kHelp[] = "dimen-cli new IMAGE -o FILE.msf [--gray MIN:MAX] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
                     "                    [--chain X,Y;X,Y;...]... [--tangent I,J]... [--gap I,J]...\n"
                     "                    [--length X,Y;X,Y]... [--polyline X,Y;X,Y;...]...\n"
                     "                    [--angle X,Y;X,Y;X,Y]... [--circle X,Y;X,Y;X,Y]...\n"
                     "  Segments IMAGE as the Parameter dialog does and writes a measurement file\n"
                     "  with the dimensions that picking would have built:\n"
                     "  --chain X,Y;...   one centre-distance chain through the objects under these\n"
                     "                    image points (y counted from the top row); a point on no\n"
                     "                    object, or on the object picked just before, adds nothing\n"
                     "  --tangent I,J     the common tangents of the objects at list positions I and J\n"
                     "                    (0-based, as segment lists them)\n"
                     "  --gap I,J         the gap between the objects at list positions I and J\n"
                     "  --length P;Q      a free length from P to Q (points X,Y in image pixels, y from\n"
                     "                    the top edge, fractions allowed)\n"
                     "  --polyline P;Q;.. a free polyline through two or more points\n"
                     "  --angle P;V;Q     the angle at V between the rays to P and Q\n"
                     "  --circle P;Q;R    the circle through three points (not on one line)\n"
                     "  -o, --output FILE the measurement file to write\n"
                     "  Unset segmentation options come from the settings store.\n" DIMEN_IMAGE_LIMIT_HELP;

// The lists keep the order in which their options came. The order between chains, tangents and
// gaps is lost, but the four free kinds share one list and so keep theirs.
struct NewArgs {
    std::string image;
    std::string output;
    SegmentationOptions segmentation;
    std::vector<std::vector<IntPoint>> chains;
    // A pair of object list positions held in an IntPoint: x is the first object, y the second.
    // These are not image coordinates, and the same goes for `gaps`.
    std::vector<IntPoint> tangents;
    std::vector<IntPoint> gaps;
    std::vector<FreeMeasurement> free;
};

// "X,Y;X,Y;..." with decimal numbers.
std::optional<std::vector<FreePoint>> ParseFreePoints(const std::string& text)
{
    std::vector<FreePoint> points;
    // The bound includes text.size() so that an empty last item is still looked at: a trailing ';'
    // or an empty text gives an item without a comma, and the whole value is refused. For
    // "1,2;3,4" start goes 0, 4 and then 8, which is past the size of 7 and ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t comma = item.find(',');
        if (comma == std::string::npos) return std::nullopt;
        FreePoint p;
        const char* first = item.data();
        const auto x = std::from_chars(first, first + comma, p.x);
        const auto y = std::from_chars(first + comma + 1, first + item.size(), p.y);
        // Both numbers must use up their text, so "1,2x" and "1,2,3" fail on the end pointer and
        // "1," fails on the error code. from_chars also reads words such as inf and nan, which the
        // isfinite tests turn away. It ignores the locale, so the decimal sign is a dot
        // everywhere.
        if (x.ec != std::errc() || x.ptr != first + comma || y.ec != std::errc() || y.ptr != first + item.size() ||
            !std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        points.push_back(p);
        start = end + 1;
    }
    return points;
}

// A free measurement option's value, checked for its kind's points.
void ReadFreeMeasurement(ArgReader& reader, FreeKind kind, std::vector<FreeMeasurement>& out)
{
    const auto v = reader.Value();
    if (!v) return;
    const auto points = ParseFreePoints(*v);
    // A value that didn't parse gets an empty point list just so that m can be built; the
    // `!points` test then reports it before HasPointsForKind is asked.
    FreeMeasurement m{kind, points ? *points : std::vector<FreePoint>{}};
    if (!points || !HasPointsForKind(m)) {
        const char* wants = kind == FreeKind::Polyline ? "two or more points"
                            : kind == FreeKind::Length ? "two points"
                                                       : "three points";
        reader.Fail(reader.Name() + " takes " + wants + " X,Y separated by ';', not '" + *v + "'");
        return;
    }
    // This follows the point count check because it reads three points by index. Points on one
    // line parse well and have the right count, so they need a message of their own.
    if (kind == FreeKind::Circle && !CircleThrough(m.points[0], m.points[1], m.points[2])) {
        reader.Fail("--circle '" + *v + "': the three points lie on one line, no circle passes through them");
        return;
    }
    out.push_back(m);
}

// Splits at ';' with the same loop bounds as ParseFreePoints but leaves each piece to ParsePoint,
// which gives whole-number points. One malformed piece discards the whole chain, so a chain is not
// stored in part.
std::optional<std::vector<IntPoint>> ParseChain(const std::string& text)
{
    std::vector<IntPoint> points;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const auto point = ParsePoint(text.substr(start, end - start));
        if (!point) return std::nullopt;
        points.push_back(*point);
        start = end + 1;
    }
    return points;
}

// Reads the arguments once and stops at the first failure, because the loop tests Failed().
// ReadSegmentationOption both recognises and reads its options, which is why its branch has an
// empty body. `out` may be partly filled when the result is false, so the caller must not use it
// then.
bool ParseArgs(const std::vector<std::string>& args, NewArgs& out, std::string& error)
{
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.image.empty()) out.image = reader.Name();
            else reader.Fail("new takes one image, not also '" + reader.Name() + "'");
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "-o" || reader.Name() == "--output") {
            if (const auto v = reader.Value()) out.output = *v;
        } else if (reader.Name() == "--chain") {
            const auto v = reader.Value();
            if (!v) continue;
            // Each --chain becomes a chain of its own; giving the option twice does not lengthen
            // the first one.
            const auto chain = ParseChain(*v);
            if (chain) out.chains.push_back(*chain);
            else reader.Fail("option --chain takes points X,Y separated by ';', not '" + *v + "'");
        } else if (reader.Name() == "--tangent") {
            const auto v = reader.Value();
            if (!v) continue;
            // The point parser serves for index pairs too: "2,5" gives x = 2 and y = 5. Whether
            // such objects exist is left to RunNew, which knows the count.
            const auto pair = ParsePoint(*v);
            if (pair) out.tangents.push_back(*pair);
            else reader.Fail("option --tangent takes two object indices I,J, not '" + *v + "'");
        } else if (reader.Name() == "--gap") {
            const auto v = reader.Value();
            if (!v) continue;
            const auto pair = ParsePoint(*v);
            if (pair) out.gaps.push_back(*pair);
            else reader.Fail("option --gap takes two object indices I,J, not '" + *v + "'");
        } else if (reader.Name() == "--length") {
            ReadFreeMeasurement(reader, FreeKind::Length, out.free);
        } else if (reader.Name() == "--polyline") {
            ReadFreeMeasurement(reader, FreeKind::Polyline, out.free);
        } else if (reader.Name() == "--angle") {
            ReadFreeMeasurement(reader, FreeKind::Angle, out.free);
        } else if (reader.Name() == "--circle") {
            ReadFreeMeasurement(reader, FreeKind::Circle, out.free);
        } else {
            reader.Fail("unknown option " + reader.Name() + " for new");
        }
    }
    // These checks are skipped after a failure, so the first message is the one that reaches the
    // user.
    if (!reader.Failed() && out.image.empty()) reader.Fail("new needs an image file");
    if (!reader.Failed() && out.output.empty()) reader.Fail("new needs -o FILE.msf");
    error = reader.Error();
    return !reader.Failed();
}

// Cheap checks come first: arguments, then a clash of output and input, then the image. Wrong
// options and indices return kExitUsage; an image that can't be loaded or a file that can't be
// written returns kExitUnreadable.
int RunNew(const std::vector<std::string>& argv)
{
    NewArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    if (!OutputIsNoInput(args.output, {args.image}, error)) return Fail(kExitUsage, error);
    SegmentedImage image;
    // A measurement file keeps the 8-bit image, which the window segments again.
    if (!image.Load(args.image, args.segmentation, error, false)) return Fail(kExitUnreadable, error);
    const CNum& objects = image.Objects();
    const int32_t count = static_cast<int32_t>(objects.objects.size());
    DimensionModel model;
    for (const IntPoint& pair : args.tangents) {
        // Positions count from 0, so with 3 objects 0 to 2 pass and 3 is refused. A pair of equal
        // indices passes here, unlike for --gap, and is left to AddTangents. A wrong index ends
        // the command without a file, while a pair that yields no tangent is just mentioned.
        if (pair.x < 0 || pair.y < 0 || pair.x >= count || pair.y >= count) {
            std::fprintf(stderr, "dimen-cli: --tangent %d,%d names no object; the image has %d\n", pair.x, pair.y,
                         count);
            return kExitUsage;
        }
        if (!AddTangents(objects, pair.x, pair.y, model.tangents))
            std::fprintf(stderr, "dimen-cli: --tangent %d,%d adds no tangent\n", pair.x, pair.y);
    }
    for (const std::vector<IntPoint>& chain : args.chains) {
        // AppendChainElement is given the model and no chain number, so the new, empty chain has
        // to be in place before its points. A point that adds nothing is reported and passed over,
        // so a chain can end up with fewer elements than points.
        model.chains.emplace_back();
        for (const IntPoint& p : chain)
            if (!AppendChainElement(objects, model, image.Height(), p.x, p.y))
                std::fprintf(stderr, "dimen-cli: chain point %d,%d adds no element\n", p.x, p.y);
    }

    std::vector<GapPair> gaps;
    for (const IntPoint& pair : args.gaps) {
        // A gap needs two different objects, so equal indices are refused along with those outside
        // 0 to count - 1.
        if (pair.x < 0 || pair.y < 0 || pair.x >= count || pair.y >= count || pair.x == pair.y) {
            std::fprintf(stderr, "dimen-cli: --gap %d,%d names no two objects; the image has %d\n", pair.x, pair.y,
                         count);
            return kExitUsage;
        }
        gaps.push_back(GapPair{pair.x, pair.y});
    }
    ExtensionSection extension;
    // A chunk is set when there is something to put into it; without free measurements, gaps or a
    // calibration name the section stays empty.
    if (!args.free.empty()) extension.Set(kFreeMeasurementsTag, EncodeFreeMeasurements(args.free));
    if (!gaps.empty()) extension.Set(kGapDimensionsTag, EncodeGapPairs(gaps));
    if (args.segmentation.calibrationName) {
        PayloadWriter name;
        name.Text(*args.segmentation.calibrationName);
        extension.Set(kCalibrationNameTag, name.bytes);
    }
    // The object list itself is not handed over, just the parameters it was found with. Whoever
    // opens the file has to segment the stored image with them again, and the indices in tangents
    // and gaps hold as long as that gives the same list.
    const WriteResult result = WriteMeasurementFile(args.output, image.Image().Block(), objects.Params(),
                                                    model.tangents, model.chains, {}, extension);
    if (result == FileResult::Ok) return kExitOk;
    return Fail(kExitUnreadable, Utf8FromU16(WriteFailureMessage(ShownNameU16(args.output), result.reason)));
}

}  // namespace

const CliCommand kNewCommand{"new", "write a measurement file from an image and picked points", kHelp, RunNew};
