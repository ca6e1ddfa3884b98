// SPDX-License-Identifier: MIT
// dimen-cli show: what a measurement file holds once it is opened.
#include "CliOptions.h"
#include "Commands.h"
#include "JsonText.h"
#include "StandardOutput.h"
#include "OpenedMeasurement.h"

#include "dimension/Measurements.h"
#include "shared/DibHeader.h"
#include "dimension/FreeMeasurements.h"
#include "files/ChunkPayload.h"
#include "files/ExtensionChunkTags.h"
#include "files/FreeMeasurementChunk.h"
#include "measures/MeasureColumns.h"
#include "measures/ObjectGap.h"

#include <cstdio>
#include <string>

namespace {

// Reads a measurement file back and prints its contents as text or JSON. RunShow parses the
// arguments, opens the file and builds one Labels value, so both formats put the same unit on
// their lengths. Lengths and angles are not taken from the file as results but worked out while
// printing, from the stored or rebuilt coordinates, by the small helpers that both printers share.
// Text output adds the extension section after the main part; JSON output ends with the chains.
// The printers return nothing, since PrintOut ends the process itself when a write fails.
const char kHelp[] = "dimen-cli show FILE.msf [--format text|json]\n"
                     "  Opens a measurement file as the window does (the objects are found again\n"
                     "  with the stored parameters, the dimensions rebuilt on them) and prints:\n"
                     "  the image size, bit count and resolution (pixels per metre), the six\n"
                     "  parameters, the number of objects, every tangent record with its eleven\n"
                     "  fields (centres and touch points as x and row, the row counted from the\n"
                     "  bottom image row; outer flag; object indices) and its length, and every\n"
                     "  chain element (centre and picked point, y counted from the top row) with\n"
                     "  the segment lengths and the angles at the inner vertices. Lengths are\n"
                     "  given in pixels and as the drawing labels them, in the unit of the settings\n"
                     "  store (\"px\" when the image has no horizontal resolution).\n"
                     "  --format text|json   output format, text by default\n";

// Text is the default through ShowArgs; a new value needs a branch in ParseArgs and one in
// RunShow, where whatever isn't Json is printed as text.
enum class ShowFormat { Text, Json };

struct ShowArgs {
    // Empty means no file was named yet; ParseArgs relies on that both to spot a second name and
    // to report a missing one, so an empty argument counts as none.
    std::string file;
    ShowFormat format = ShowFormat::Text;
};

// Fills out and returns true, or returns false with the reader's message in error. The reader
// carries the failure state: once Fail was called the loop stops, so the first complaint is the
// one reported. When --format is repeated, the last one wins.
bool ParseArgs(const std::vector<std::string>& args, ShowArgs& out, std::string& error)
{
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.file.empty()) out.file = reader.Name();
            else reader.Fail("show takes one measurement file, not also '" + reader.Name() + "'");
        } else if (reader.Name() == "--format") {
            const auto value = reader.Value();
            // Without a value there is nothing to compare; going back to the loop condition lets
            // the reader's own state decide whether parsing goes on.
            if (!value) continue;
            if (*value == "text") out.format = ShowFormat::Text;
            else if (*value == "json") out.format = ShowFormat::Json;
            else reader.Fail("option --format takes text or json, not '" + *value + "'");
        } else {
            reader.Fail("unknown option " + reader.Name() + " for show");
        }
    }
    // Checked only when nothing failed before, so that an unknown option isn't hidden behind the
    // complaint about a missing file.
    if (!reader.Failed() && out.file.empty()) reader.Fail("show needs a measurement file");
    error = reader.Error();
    return !reader.Failed();
}

// What the drawing labels, computed from the stored coordinates.
struct Labels {
    // Horizontal pixels per metre from the image header. It is applied to lengths in every
    // direction, vertical ones too. RunShow fills this struct by position, and as both fields have
    // the same type, swapping them would still compile.
    int32_t resolution;
    int32_t unit;
    std::string Length(double pixels) const { return LengthLabel(pixels, resolution, unit); }
};

// The tangent drawn between the touch points, rows turned into y from the top.
double TangentLength(const TangentRecord& t, int32_t height)
{
    // Both rows are flipped with the same height, so their difference keeps its size: with height
    // 100, rows 10 and 40 become y 89 and 59, still 30 apart. The printed rows, in contrast, stay
    // as stored.
    return PixelDistance(t.firstTouchX, height - 1 - t.firstTouchRow, t.secondTouchX, height - 1 - t.secondTouchRow);
}
// Measures between the centres, not the picked points. The caller must keep k + 1 below
// chain.size().
double SegmentLength(const Chain& chain, size_t k)
{
    return PixelDistance(chain[k].centreX, chain[k].centreY, chain[k + 1].centreX, chain[k + 1].centreY);
}
// The angle at element k + 1 between its neighbours.
double AngleAt(const Chain& chain, size_t k)
{
    // The middle pair of coordinates is the vertex, so the order of the arguments matters. The
    // caller must keep k + 2 below chain.size().
    return ComputeAngleArc(chain[k].centreX, chain[k].centreY, chain[k + 1].centreX, chain[k + 1].centreY,
                           chain[k + 2].centreX, chain[k + 2].centreY)
        .value;
}

// Writes the sections in a fixed order, each list headed by its count, so an empty list still
// shows as a line with 0. Length and label come from the same unrounded d; the three decimals are
// only for display.
void PrintText(const OpenedMeasurement& m, const Labels& labels)
{
    const DibHeader h = DibHeader::Read(m.Block().data);
    const MeasurementDocument& s = m.State();
    const SegmentationParams p = s.objectSet.Params();
    PrintOut("image: %d x %d, %u bit, %d x %d pixels/m\n", h.width, h.height, unsigned(h.bitCount), h.xPelsPerMeter,
             h.yPelsPerMeter);
    // Ranges read minimum to maximum here, while PrintJson lists each maximum first; the arguments
    // have to follow the format string in each place.
    PrintOut("parameters: gray %d..%d, area %d..%d, perimeter %d..%d\n", p.grayMin, p.grayMax, p.areaMin, p.areaMax,
             p.perimeterMin, p.perimeterMax);
    PrintOut("objects: %zu\n", s.objectSet.objects.size());
    PrintOut("tangents: %zu\n", s.dimensions.tangents.size());
    for (size_t i = 0; i < s.dimensions.tangents.size(); ++i) {
        const TangentRecord& t = s.dimensions.tangents[i];
        const double d = TangentLength(t, s.ImageHeight());
        // The eleven numbers stand in the same order as in the output of the tangents command, so
        // the two can be compared directly.
        PrintOut("  tangent %zu: %d %d %d %d %d %d %d %d %d %d %d  length %s px  label %s\n", i, t.firstCentreX,
                 t.firstCentreRow, t.secondCentreX, t.secondCentreRow, t.firstTouchX, t.firstTouchRow, t.secondTouchX,
                 t.secondTouchRow, t.outer, t.firstIndex, t.secondIndex, FixedText(d, 3).c_str(),
                 labels.Length(d).c_str());
    }
    PrintOut("chains: %zu\n", s.dimensions.chains.size());
    for (size_t c = 0; c < s.dimensions.chains.size(); ++c) {
        const Chain& chain = s.dimensions.chains[c];
        PrintOut("  chain %zu: %zu elements\n", c, chain.size());
        for (size_t k = 0; k < chain.size(); ++k)
            PrintOut("    element %zu: centre %d %d  picked %d %d\n", k, chain[k].centreX, chain[k].centreY,
                     chain[k].pickedX, chain[k].pickedY);
        // Written as k + 1 < size() because size() is unsigned: size() - 1 would wrap to a huge
        // number for an empty chain and read far past its end.
        for (size_t k = 0; k + 1 < chain.size(); ++k) {
            const double d = SegmentLength(chain, k);
            PrintOut("    segment %zu-%zu: %s px  label %s\n", k, k + 1, FixedText(d, 3).c_str(),
                     labels.Length(d).c_str());
        }
        // An angle needs a neighbour on both sides. A chain of 4 elements gives k = 0 and 1,
        // printed as angles at 1 and 2; chains of two or fewer print none.
        for (size_t k = 0; k + 2 < chain.size(); ++k) {
            PrintOut("    angle at %zu: %s\n", k + 1, AngleLabel(AngleAt(chain, k)).c_str());
        }
    }
}

std::string PointText(FreePoint p) { return FixedText(p.x, 2) + "," + FixedText(p.y, 2); }

// What the extension section keeps beside the dimensions: printed only when it holds it.
void PrintExtensionText(const OpenedMeasurement& m, const Labels& labels)
{
    const ExtensionSection& e = m.Extension();
    if (const ExtensionChunk* c = e.Find(kCalibrationNameTag)) {
        PayloadReader r(c->payload);
        std::string name;
        // The name is printed only if it fills the payload exactly; with bytes left over, or a
        // failed read, the line is left out without a message.
        if (r.Text(name) && r.AtEnd()) PrintOut("calibration: %s\n", name.c_str());
    }
    std::vector<FreeMeasurement> free;
    if (const ExtensionChunk* c = e.Find(kFreeMeasurementsTag)) {
        // A failed decode doesn't end the listing: the message goes to standard error, apart from
        // the result, and the count and lines below cover whatever the decoder left in the vector.
        if (!DecodeFreeMeasurements(c->payload, free))
            std::fprintf(stderr, "dimen-cli: the free measurements of %s could not be read; they are kept\n",
                         ShownName(m.Path()).c_str());
        PrintOut("free measurements: %zu\n", free.size());
    }
    // The number i runs through all kinds together, so a length followed by a circle is printed as
    // length 0 and circle 1.
    for (size_t i = 0; i < free.size(); ++i) {
        const std::vector<FreePoint>& p = free[i].points;
        // The fixed indices below need at least two points for a length and three for an angle or
        // a circle; DecodeFreeMeasurements has to deliver them.
        switch (free[i].kind) {
        case FreeKind::Length: {
            const LengthMeasure l = MeasureLength(p[0], p[1]);
            PrintOut("  length %zu: %s to %s  length %s px  label %s  direction %s\n", i, PointText(p[0]).c_str(),
                     PointText(p[1]).c_str(), FixedText(l.length, 3).c_str(), labels.Length(l.length).c_str(),
                     FixedText(l.direction, 3).c_str());
            break;
        }
        case FreeKind::Polyline: {
            const PolylineMeasure pl = MeasurePolyline(p);
            PrintOut("  polyline %zu: %zu points  total %s px  label %s\n", i, p.size(), FixedText(pl.total, 3).c_str(),
                     labels.Length(pl.total).c_str());
            for (size_t k = 0; k < pl.segments.size(); ++k)
                PrintOut("    segment %zu-%zu: %s px  label %s\n", k, k + 1, FixedText(pl.segments[k], 3).c_str(),
                         labels.Length(pl.segments[k]).c_str());
            // Corner k belongs to point k + 1, as the first point has no segment before it: corner
            // 0 is printed as the angle at 1.
            for (size_t k = 0; k < pl.corners.size(); ++k)
                PrintOut("    angle at %zu: %s\n", k + 1, AngleLabel(pl.corners[k]).c_str());
            break;
        }
        case FreeKind::Angle:
            // The second point is the vertex, so it is the one shown after "at".
            PrintOut("  angle %zu: %s at %s  %s\n", i, FixedText(AngleAtVertex(p[0], p[1], p[2]), 3).c_str(),
                     PointText(p[1]).c_str(), AngleLabel(AngleAtVertex(p[0], p[1], p[2])).c_str());
            break;
        case FreeKind::Circle:
            // No circle comes back when the points lie on one line, hence the test before use. The
            // label gives the diameter, not the radius.
            if (const auto circle = CircleThrough(p[0], p[1], p[2]))
                PrintOut("  circle %zu: centre %s  radius %s px  diameter %s px  label %s\n", i,
                         PointText(circle->centre).c_str(), FixedText(circle->radius, 3).c_str(),
                         FixedText(circle->Diameter(), 3).c_str(), labels.Length(circle->Diameter()).c_str());
            else PrintOut("  circle %zu: its three points lie on one line\n", i);
            break;
        }
    }
    std::vector<GapPair> gaps;
    if (const ExtensionChunk* c = e.Find(kGapDimensionsTag)) {
        if (!DecodeGapPairs(c->payload, gaps))
            std::fprintf(stderr, "dimen-cli: the gaps of %s could not be read; they are kept\n",
                         ShownName(m.Path()).c_str());
        PrintOut("gaps: %zu\n", gaps.size());
    }
    const ObjectList& objects = m.State().objectSet.objects;
    for (size_t i = 0; i < gaps.size(); ++i) {
        const GapPair g = gaps[i];
        // The indices refer to the objects found on opening, so they are checked against that list
        // before it is indexed. With 5 objects, 0 to 4 are valid: the pairs 2 5 and 2 2 are both
        // reported as naming no two objects, and the loop goes on with the numbering intact.
        if (g.first < 0 || g.second < 0 || size_t(g.first) >= objects.size() || size_t(g.second) >= objects.size() ||
            g.first == g.second) {
            PrintOut("  gap %zu: objects %d %d  names no two objects\n", i, g.first, g.second);
            continue;
        }
        const double d =
            GapBetween(GapOutline(objects[size_t(g.first)]), GapOutline(objects[size_t(g.second)])).Length();
        PrintOut("  gap %zu: objects %d %d  length %s px  label %s\n", i, g.first, g.second, FixedText(d, 3).c_str(),
                 labels.Length(d).c_str());
    }
}

// Builds the JSON by hand, piece by piece. Each list item writes its separating comma in front of
// itself unless it is the first, so no trailing comma can appear. Labels go through JsonString,
// which must supply the quotes, as the format strings have none around them; lengths and degrees
// are inserted bare, as numbers.
void PrintJson(const OpenedMeasurement& m, const Labels& labels)
{
    const DibHeader h = DibHeader::Read(m.Block().data);
    const MeasurementDocument& s = m.State();
    const SegmentationParams p = s.objectSet.Params();
    PrintOut("{\n  \"image\": {\"width\": %d, \"height\": %d, \"bit_count\": %u, \"x_pels_per_meter\": %d, "
             "\"y_pels_per_meter\": %d},\n",
             h.width, h.height, unsigned(h.bitCount), h.xPelsPerMeter, h.yPelsPerMeter);
    PrintOut("  \"parameters\": {\"gray_max\": %d, \"gray_min\": %d, \"area_max\": %d, \"area_min\": %d, "
             "\"perimeter_max\": %d, \"perimeter_min\": %d},\n",
             p.grayMax, p.grayMin, p.areaMax, p.areaMin, p.perimeterMax, p.perimeterMin);
    PrintOut("  \"objects\": %zu,\n  \"tangents\": [", s.objectSet.objects.size());
    for (size_t i = 0; i < s.dimensions.tangents.size(); ++i) {
        const TangentRecord& t = s.dimensions.tangents[i];
        const double d = TangentLength(t, s.ImageHeight());
        PrintOut("%s\n    {\"first_centre_x\": %d, \"first_centre_row\": %d, \"second_centre_x\": %d, "
                 "\"second_centre_row\": %d, \"first_touch_x\": %d, \"first_touch_row\": %d, "
                 "\"second_touch_x\": %d, \"second_touch_row\": %d, \"outer\": %d, \"first_index\": %d, "
                 "\"second_index\": %d, \"length_px\": %s, \"label\": %s}",
                 i ? "," : "", t.firstCentreX, t.firstCentreRow, t.secondCentreX, t.secondCentreRow, t.firstTouchX,
                 t.firstTouchRow, t.secondTouchX, t.secondTouchRow, t.outer, t.firstIndex, t.secondIndex,
                 FixedText(d, 3).c_str(), JsonString(labels.Length(d)).c_str());
    }
    // Closes the list by whether anything was in it: an empty one becomes [] on one line,
    // otherwise the bracket moves to a line of its own.
    PrintOut("%s],\n  \"chains\": [", s.dimensions.tangents.empty() ? "" : "\n  ");
    for (size_t c = 0; c < s.dimensions.chains.size(); ++c) {
        const Chain& chain = s.dimensions.chains[c];
        PrintOut("%s\n    {\"elements\": [", c ? "," : "");
        for (size_t k = 0; k < chain.size(); ++k)
            PrintOut("%s{\"centre_x\": %d, \"centre_y\": %d, \"picked_x\": %d, \"picked_y\": %d}", k ? ", " : "",
                     chain[k].centreX, chain[k].centreY, chain[k].pickedX, chain[k].pickedY);
        PrintOut("],\n     \"segments\": [");
        // Chains with fewer than two elements give an empty segments list, and those with fewer
        // than three an empty angles list; both keys are still present for a reader to rely on.
        for (size_t k = 0; k + 1 < chain.size(); ++k) {
            const double d = SegmentLength(chain, k);
            PrintOut("%s{\"from\": %zu, \"to\": %zu, \"length_px\": %s, \"label\": %s}", k ? ", " : "", k, k + 1,
                     FixedText(d, 3).c_str(), JsonString(labels.Length(d)).c_str());
        }
        PrintOut("],\n     \"angles\": [");
        for (size_t k = 0; k + 2 < chain.size(); ++k) {
            const double degrees = AngleAt(chain, k);
            PrintOut("%s{\"at\": %zu, \"degrees\": %s, \"label\": %s}", k ? ", " : "", k + 1,
                     FixedText(degrees, 3).c_str(), JsonString(AngleLabel(degrees)).c_str());
        }
        PrintOut("]}");
    }
    PrintOut("%s]\n}\n", s.dimensions.chains.empty() ? "" : "\n  ");
}

// Both failures return before anything is printed, so standard output stays empty then. The exit
// code tells them apart: usage for bad arguments, unreadable for a file that can't be opened.
int RunShow(const std::vector<std::string>& argv)
{
    ShowArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    OpenedMeasurement m;
    if (!m.Open(args.file, error)) return Fail(kExitUnreadable, error);
    // Only possible after Open succeeded, since the resolution is read from the opened image
    // block.
    const Labels labels{DibHeader::Read(m.Block().data).xPelsPerMeter, StoredUnitChoice()};
    if (args.format == ShowFormat::Json) PrintJson(m, labels);
    else {
        PrintText(m, labels);
        PrintExtensionText(m, labels);
    }
    return kExitOk;
}

}  // namespace

// The main program finds this entry by its name and calls RunShow with the arguments after it. It
// answers --help from the help text before that, unless the option follows "--". A namespace-scope
// const is local to its file by default, so an extern declaration must come first for the command
// table to refer to it.
const CliCommand kShowCommand{"show", "print what a measurement file holds, with its lengths and angles", kHelp,
                              RunShow};
