// SPDX-License-Identifier: MIT
// dimen-cli segment: the objects of images, one row per object in list order.
#include "BatchRunner.h"
#include "Commands.h"
#include "FileNames.h"
#include "ImageInputs.h"
#include "JsonText.h"
#include "SegmentReport.h"
#include "SegmentedImage.h"
#include "StandardOutput.h"

#include "segmentation/ObjectStepRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

namespace {

// Measures the objects of images side by side and prints them in input order as CSV or JSON.
// ParseArgs fills a SegmentArgs, and RunSegment turns its names into a list of images and pages
// and its options into one SegmentSettings that the jobs share. RunInOrder has ReportImage make a
// report for each input and passes it to ReportPrinter::Deliver, which writes the rows and may
// hold summaries back. Finish has to follow the last report, since it closes the JSON and writes
// the held summaries. The settings must stay unchanged and alive while jobs and printer use them.
const char kHelp[] =
    "dimen-cli segment IMAGE|FOLDER... [--files-from LIST [--null]]\n"
    "                        [--gray MIN:MAX|auto|auto-dark] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
    "                        [--format csv|json] [--outline]\n"
    "                        [--measure LIST|all] [--exclude-edges] [--summary | --summary-only]\n"
    "                        [--region X,Y,W,H | --region-polygon X,Y;X,Y;...] [--fill-holes]\n"
    "                        [--split [--split-tolerance PX]] [--remove I,J,...]\n"
    "                        [--jobs N] [--page N] [--labels FILE.tif] [--geojson FILE]\n"
    "  Loads IMAGE (BMP, PNG, JPEG or TIFF), keeps the pixels whose gray value\n"
    "  0.3 R + 0.59 G + 0.11 B lies in the gray window, joins them into 8-connected\n"
    "  objects and prints the objects whose area and perimeter lie within the limits,\n"
    "  the object nearest the bottom of the image first.\n"
    "  --gray MIN:MAX       gray window, both ends included: gray values 0 to 255, or the\n"
    "                       16-bit samples 0 to 65535 of a 16-bit image (gray, or RGB with\n"
    "                       the same weights), which is segmented in its own values\n"
    "  --gray auto          the window from Otsu's threshold T of the image's gray values:\n"
    "                       T+1:255 (bright objects); auto-dark: 0:T (dark objects); of a\n"
    "                       16-bit image over its 65536 values, T+1:65535 or 0:T. The\n"
    "                       window goes to standard error and, with json, into the output\n"
    "  --area MIN:MAX       area limits in pixels, both ends included\n"
    "  --perimeter MIN:MAX  perimeter limits in pixel edges, both ends included\n"
    "                       (each unset window or limit comes from the settings store;\n"
    "                       its defaults are 180:255, 0:10000 and 0:10000)\n"
    "  --format csv|json    output format, csv by default\n"
    "  --outline            also print each object's outline points\n"
    "  --measure LIST       extra columns, comma-separated, or all: bbox_x, bbox_y,\n"
    "                       bbox_width, bbox_height, touches_edge, equivalent_diameter,\n"
    "                       major_axis, minor_axis, orientation, feret_max,\n"
    "                       feret_max_angle, feret_min, feret_min_angle, solidity,\n"
    "                       circularity, holes_area, holes_count (with --fill-holes: what\n"
    "                       was filled); lengths also in um (NAME_um) with a resolution\n"
    "  --exclude-edges      leave out objects with a pixel on the image's outermost ring\n"
    "                       (the other objects keep their index)\n"
    "  --region X,Y,W,H     threshold only the pixels of this rectangle (x, y from the top\n"
    "                       left corner); objects are cut at its border and the summary's\n"
    "                       area fraction is taken of its area\n"
    "  --region-polygon X,Y;X,Y;...  the same for a polygon (corners in pixels; a pixel\n"
    "                       is inside when its centre is)\n"
    "  --fill-holes         background enclosed by an object becomes part of it\n"
    "  --split              cut touching objects along the valleys of their distance map\n"
    "  --split-tolerance PX how far a maximum of the distance map must stand out to start\n"
    "                       a part of its own (0.5 by default)\n"
    "  --remove I,J,...     leave out the objects with these indices (the others keep theirs)\n"
    "                       The steps run in this order: region, threshold, objects, fill\n"
    "                       holes, split, area and perimeter limits, edge objects, removals.\n"
    "  --summary            after the rows, a summary: count, total_area, area_fraction and\n"
    "                       mean, median, stddev, min and max of area and equivalent\n"
    "                       diameter (in um and um2 too with a resolution)\n"
    "  --summary-only       the summary without the rows\n"
    "  --files-from LIST    also the images named in the file LIST (- for standard input),\n"
    "                       one a line, in that order; the table is always that of several\n"
    "                       images, however many the list holds (none: the header alone)\n"
    "  --null               the names in LIST end with a NUL byte instead of a line break\n"
    "  --jobs N             images measured side by side (default: one for each thread\n"
    "                       the program may use); an image is measured on the threads\n"
    "                       that the jobs leave free\n"
    "  --page N             page N (from 1) of each multi-page TIFF alone; without it every\n"
    "                       page of such a file is an image of its own, named FILE#N\n"
    "  --labels FILE.tif    also write the label image: each pixel the index + 1 of its\n"
    "                       object in the table, 0 the background; 16-bit when the largest\n"
    "                       label fits, else 32-bit; uncompressed TIFF with the image's\n"
    "                       resolution (one image only)\n"
    "  --geojson FILE       also write the table's objects as a GeoJSON FeatureCollection:\n"
    "                       one Feature per object, a Polygon along its pixels' corners in\n"
    "                       pixel coordinates (y down from the top edge), holes as inner\n"
    "                       rings, the json values as properties (one image only)\n"
    "  Columns: index, area (pixels), perimeter (pixel edges), centre_x, centre_y\n"
    "  (y counted from the top image row), centre_row (counted from the bottom row),\n"
    "  outline_points; when the image has a horizontal resolution also area_um2 and\n"
    "  perimeter_um, with 1 pixel = 1e6 / (horizontal pixels per metre) um on both\n"
    "  axes (area_um2 = area x that length squared). With --outline, csv adds a column\n"
    "  outline of \"x,y\" points separated by spaces, json an array of [x, y] pairs,\n"
    "  in outline order, y counted from the top.\n"
    "  A 16-bit image says so on standard error (and, with json, as \"depth\": 16).\n"
    "  Several images (or a folder's images, sorted by name, or a list) make one table\n"
    "  whose first column is file, with the um columns empty for an image without a\n"
    "  resolution; json then, as with --summary or --gray auto, is {\"images\":\n"
    "  [{\"file\", \"gray_window\", \"objects\", \"summary\"}, ...]}. A file that can't be\n"
    "  read gets its error on standard error and the others go on; the exit code is\n"
    "  then 1, as it is for a folder's entry that is no image file (a link to nothing,\n"
    "  a FIFO). On a terminal, standard error shows the progress.\n"
    "  File names: csv and standard error show a control character or a byte that is\n"
    "  no UTF-8 as \\n, \\t or \\xHH, and a backslash doubled; json writes such a name\n"
    "  with U+FFFD for each stray byte and adds its bytes in base64 as \"file_bytes\".\n" DIMEN_IMAGE_LIMIT_HELP;

// An image, folder or list file, in command-line order.
struct InputArgument {
    // A path, or the name of a list when `list` is set; "-" is counted as standard input for a
    // list alone.
    std::string text;
    bool list = false;  // a --files-from LIST
};

struct SegmentArgs {
    std::vector<InputArgument> inputs;
    bool nulSeparated = false;
    SegmentationOptions segmentation;
    // Set by --gray auto or auto-dark. ReadGrayOption clears this when a window is given and
    // clears the window when this is set, so the last --gray decides.
    std::optional<ObjectBrightness> autoGray;
    OutputFormat format = OutputFormat::Csv;
    bool outline = false;
    std::vector<const MeasureColumn*> measures;
    ObjectSteps steps;
    // steps.splitTolerance has a value even when the option is absent, so this flag is what lets
    // ParseArgs refuse a tolerance without --split.
    bool splitTolerance = false;  // --split-tolerance given
    SummaryMode summary = SummaryMode::None;
    unsigned jobs = 0;  // one per thread of the pool
    std::string labelsPath, geoJsonPath;
    uint32_t page = 0;  // --page, from 1; 0: every page
};

// --gray takes a window or auto / auto-dark.
void ReadGrayOption(ArgReader& reader, SegmentArgs& out)
{
    const auto value = reader.Value();
    if (!value) return;
    if (*value == "auto" || *value == "auto-dark") {
        out.autoGray = *value == "auto" ? ObjectBrightness::Bright : ObjectBrightness::Dark;
        out.segmentation.gray.reset();
        return;
    }
    // The first parse is there for the message, which has to mention auto and auto-dark.
    // ReadGrayWindow then reads the value again and stores it.
    if (!ParseRange(*value)) {
        reader.Fail("option --gray needs MIN:MAX with whole numbers, auto or auto-dark, not '" + *value + "'");
        return;
    }
    ReadGrayWindow(reader, *value, out.segmentation.gray);
    out.autoGray.reset();
}

// Reads the arguments once and stops at the first failure. Rules between options, such as
// --split-tolerance needing --split, are checked after the loop so that the order of the options
// doesn't matter.
bool ParseArgs(const std::vector<std::string>& args, SegmentArgs& out, std::string& error)
{
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            out.inputs.push_back({reader.Name(), false});
        } else if (reader.Name() == "--files-from") {
            if (const auto value = reader.Value()) out.inputs.push_back({*value, true});
        } else if (reader.Name() == "--null") {
            out.nulSeparated = true;
        } else if (reader.Name() == "--gray") {
            // Must stay ahead of ReadSegmentationOption, which also takes --gray for the new
            // command; here the words auto and auto-dark have to be recognised first.
            ReadGrayOption(reader, out);
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "--format") {
            ReadFormatOption(reader, out.format);
        } else if (reader.Name() == "--outline") {
            out.outline = true;
        } else if (reader.Name() == "--measure") {
            const auto value = reader.Value();
            std::string why;
            if (value && !ParseMeasureList(*value, out.measures, why)) reader.Fail("option --measure: " + why);
        } else if (reader.Name() == "--page") {
            const auto value = reader.Value();
            const auto n = value ? ParseInt(*value) : std::nullopt;
            // The message is tied to `value`, so an option without a value isn't reported a second
            // time here. Zero is refused because out.page uses it to mean every page.
            if (value && (!n || *n < 1))
                reader.Fail("option --page needs a page number from 1 on, not '" + *value + "'");
            else if (n) out.page = static_cast<uint32_t>(*n);
        } else if (reader.Name() == "--labels" || reader.Name() == "--geojson") {
            const std::string option = reader.Name();
            const auto value = reader.Value();
            // An empty name is refused because RunSegment takes an empty path to mean that the
            // option wasn't given.
            if (value && value->empty()) reader.Fail("option " + option + " needs a file name");
            else if (value) (option == "--labels" ? out.labelsPath : out.geoJsonPath) = *value;
        } else if (reader.Name() == "--exclude-edges") {
            out.steps.excludeEdges = true;
        } else if (reader.Name() == "--fill-holes") {
            out.steps.fillHoles = true;
        } else if (reader.Name() == "--split") {
            out.steps.split = true;
        } else if (reader.Name() == "--split-tolerance") {
            const auto value = reader.Value();
            char* end = nullptr;
            const double t = value ? std::strtod(value->c_str(), &end) : 0;
            // strtod stops at the first character it can't use, so "0.5" ends at the size of the
            // text and passes, while "0.5px" ends early and is refused. An empty text would pass
            // the end test, hence its own check. The range is written as a negation so that NaN,
            // for which both comparisons are false, is refused as well.
            if (value && (value->empty() || end != value->c_str() + value->size() || !(t >= 0 && t <= 1000)))
                reader.Fail("option --split-tolerance needs a number of pixels from 0 to 1000, not '" + *value + "'");
            else if (value) {
                out.steps.splitTolerance = t;
                out.splitTolerance = true;
            }
        } else if (reader.Name() == "--region" || reader.Name() == "--region-polygon") {
            const std::string option = reader.Name();
            const auto value = reader.Value();
            std::string why;
            // One region is allowed in total: a second one is refused whether it is of the same or
            // the other kind, instead of replacing or joining the first.
            if (value && out.steps.region.Active()) reader.Fail("--region and --region-polygon take one region");
            else if (value && !(option == "--region" ? ParseRegionRectangle(*value, out.steps.region, why)
                                                     : ParseRegionPolygon(*value, out.steps.region, why)))
                reader.Fail("option " + option + " " + why);
        } else if (reader.Name() == "--remove") {
            const auto value = reader.Value();
            std::string why;
            if (value && !ParseRemovedObjects(*value, out.steps.removed, why)) reader.Fail("option --remove " + why);
        } else if (reader.Name() == "--summary" || reader.Name() == "--summary-only") {
            const SummaryMode mode = reader.Name() == "--summary" ? SummaryMode::WithRows : SummaryMode::Only;
            // Repeating the same option is accepted; just the mixture of the two is refused.
            if (out.summary != SummaryMode::None && out.summary != mode)
                reader.Fail("--summary and --summary-only exclude each other");
            out.summary = mode;
        } else if (reader.Name() == "--jobs") {
            const auto value = reader.Value();
            const auto n = value ? ParseInt(*value) : std::nullopt;
            // Zero can't be given, since out.jobs uses it for the default of one job per pool
            // thread.
            if (value && (!n || *n < 1 || *n > 1024))
                reader.Fail("option --jobs needs a whole number from 1 to 1024, not '" + *value + "'");
            else if (n) out.jobs = static_cast<unsigned>(*n);
        } else {
            reader.Fail("unknown option " + reader.Name() + " for segment");
        }
    }
    const auto lists =
        std::count_if(out.inputs.begin(), out.inputs.end(), [](const InputArgument& a) { return a.list; });
    // Standard input can be read to its end once, so a second "-" would have nothing left to read.
    // Lists in files may be named as often as wanted.
    const auto fromStandardInput = std::count_if(out.inputs.begin(), out.inputs.end(),
                                                 [](const InputArgument& a) { return a.list && a.text == "-"; });
    // Each check is skipped once something has failed, so the user sees the first problem and not
    // a chain of them.
    if (!reader.Failed() && out.inputs.empty()) reader.Fail("segment needs an image file");
    if (!reader.Failed() && out.splitTolerance && !out.steps.split) reader.Fail("--split-tolerance needs --split");
    if (!reader.Failed() && out.nulSeparated && lists == 0) reader.Fail("--null needs --files-from");
    if (!reader.Failed() && fromStandardInput > 1) reader.Fail("standard input can be read as a list only once");
    error = reader.Error();
    return !reader.Failed();
}

// Prints the reports in input order as they come: the header before the first
// rows, errors and chosen windows on standard error between the progress lines.
class ReportPrinter {
public:
    ReportPrinter(const SegmentSettings& settings, bool batch, size_t count)
        : settings_(settings), batch_(batch), progress_(count)
    {
    }

    // `keepRooms`: how many texts of written rows may wait for images still to come.
    void Deliver(const std::string& path, ImageReport& r, size_t done, size_t keepRooms)
    {
        // The progress line shares the terminal with the messages, so it is cleared before one is
        // printed; otherwise the text would run into it.
        if (!r.resolution.empty()) {
            progress_.Clear();
            std::fprintf(stderr, "dimen-cli: %s\n", OneLineMessage(r.resolution).c_str());
        }
        if (!r.note.empty() || !r.leftOut.empty() || !r.steps.empty() || !r.ok) progress_.Clear();
        if (!r.note.empty()) std::fprintf(stderr, "dimen-cli: %s\n", OneLineMessage(r.note).c_str());
        if (!r.steps.empty()) std::fprintf(stderr, "dimen-cli: %s\n", OneLineMessage(r.steps).c_str());
        if (!r.leftOut.empty()) std::fprintf(stderr, "dimen-cli: %s\n", OneLineMessage(r.leftOut).c_str());
        if (!r.ok) {
            // Called for the message alone: the returned code is dropped because the other images
            // go on. failed_ remembers the failure for the exit code.
            Fail(kExitUnreadable, r.error);
            failed_ = true;
        }
        if (settings_.format == OutputFormat::Csv) DeliverCsv(r);
        else DeliverJson(path, r);
        // Rows leave the buffer before the progress line is drawn again, so that on a terminal the
        // two don't get out of order.
        FlushOut();
        // Moves the row texts out of the report, so it has to come after the delivery that writes
        // them.
        GiveBackRowRoom(std::move(r.rows), keepRooms);
        progress_.Done(done);
    }

    // Call once, after the last Deliver. What is left to write depends on whether anything was
    // started, so that a run without reports still gives complete output for a batch.
    void Finish()
    {
        if (settings_.format == OutputFormat::Csv) {
            if (!started_ && batch_) {  // folders without images: the table without rows
                // DeliverCsv writes the header before it looks at `ok`, and a report that nothing
                // was filled into is not ok, so this prints the header and no rows.
                ImageReport none;
                DeliverCsv(none);
            }
            // The summaries form a second table, set off by an empty line. summaries_ starts with
            // its header line, so it is not empty once a report has come through.
            if (settings_.summary == SummaryMode::WithRows && !summaries_.empty()) {
                WriteOut("\n");
                WriteOut(summaries_);
            }
        } else if (settings_.jsonImages) {
            // Closes the array that the first DeliverJson opened. With no report at all the
            // complete, empty object is written instead.
            WriteOut(started_ ? "\n]}\n" : "{\"images\": []}\n");
        } else if (started_) {
            // With objects the bracket goes on a line of its own; without them it follows the
            // opening one directly, giving "[]". If the one image couldn't be read nothing was
            // started, and nothing is printed.
            WriteOut(anyObject_ ? "\n]\n" : "]\n");
        }
    }

    bool Failed() const { return failed_; }

private:
    // A batch has one header for images with and without a resolution, so it has to include the
    // unit columns. A single image has them when it is calibrated.
    bool UnitsIn(const ImageReport& r) const { return batch_ || r.calibrated; }

    // The header goes out with the first report. In a batch this happens even when that report
    // failed, so the table has its header although no image could be read.
    void DeliverCsv(const ImageReport& r)
    {
        if (!r.ok && !batch_) return;  // one image that can't be read prints nothing
        const bool calibrated = r.calibrated;
        if (!started_) {
            started_ = true;
            if (settings_.summary != SummaryMode::Only) WriteOut(ObjectTableHeader(settings_.layout, calibrated));
            if (settings_.summary != SummaryMode::None)
                summaryHeader_ = SummaryHeader(settings_.layout.fileColumn, UnitsIn(r), settings_.layout.measures);
            // With --summary-only the summary is the main table and is written straight away.
            // Otherwise it collects in summaries_, because the rows of later images are still to
            // come. Without a summary option summaryHeader_ is empty and the collected text starts
            // out empty too.
            if (settings_.summary == SummaryMode::Only) WriteOut(summaryHeader_);
            else summaries_ = summaryHeader_;
        }
        // Comes after the header on purpose: a failed image in a batch adds no row but must not
        // keep the header from being written.
        if (!r.ok) return;
        r.WriteRows();
        if (settings_.summary == SummaryMode::Only) WriteOut(r.summary);
        else summaries_ += r.summary;
    }

    // Writes one of two shapes: a bare array of objects, or an object whose "images" array has an
    // entry per report. Finish adds the closing brackets of both, so the opening text here and the
    // closing text there have to be changed together.
    void DeliverJson(const std::string& path, const ImageReport& r)
    {
        if (!settings_.jsonImages) {
            if (!r.ok) return;
            WriteOut(started_ ? "" : "[");
            if (r.HasRows()) {
                // The comma separates this report's rows from those of an earlier one. anyObject_
                // is updated after the rows are written, so the first report with rows gets no
                // comma.
                if (anyObject_) WriteOut(",", 1);  // its first entry has none of its own
                r.WriteRows();
            }
            anyObject_ = anyObject_ || r.HasRows();
            started_ = true;
            return;
        }
        // The first entry opens the object and later ones begin with the comma that parts them
        // from their predecessor, so no comma is left over at the end.
        std::string s = started_ ? ",\n" : "{\"images\": [\n";
        started_ = true;
        s += "  {" + JsonFileMember("file", path);
        if (r.ok && r.depth > 8) s += ", \"depth\": " + std::to_string(r.depth);
        if (!r.ok) {
            // An image that couldn't be read keeps its place in the array, with an error in place
            // of the objects, so entries and inputs match one to one.
            s += ", \"error\": " + JsonString(r.error) + "}";
        } else {
            if (!r.gray.empty()) s += ", \"gray_window\": " + r.gray;
            if (!r.stepsJson.empty()) s += ", \"steps\": " + r.stepsJson;
            if (settings_.summary != SummaryMode::Only) {
                // WriteRows writes to the output itself and not into s, so the text before the
                // rows has to go out first. s is then emptied and collects what follows them.
                WriteOut(s + ", \"objects\": [");
                s.clear();
                r.WriteRows();
                s += r.HasRows() ? "\n  ]" : "]";
            }
            if (settings_.summary != SummaryMode::None) s += ", \"summary\": " + r.summary;
            s += "}";
        }
        WriteOut(s);
    }

    // A reference, not a copy: the settings object has to outlive the printer.
    const SegmentSettings& settings_;
    bool batch_;
    ProgressLine progress_;
    // started_ says that a header or an opening bracket has been written, anyObject_ that the bare
    // array already has an entry, and failed_ stays set from the first failed image on.
    bool started_ = false, anyObject_ = false, failed_ = false;
    std::string summaryHeader_, summaries_;
};

// Problems with the arguments or a name list end the run before an image is measured. After that a
// failing image is reported, the rest continue, and the failure shows in the exit code.
int RunSegment(const std::vector<std::string>& argv)
{
    SegmentArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    std::vector<std::string> named;
    bool anyList = false;
    // Lists are expanded at their place among the arguments, so for "a.png --files-from L b.png"
    // the names in L come between the two images. A list that can't be read stops the command,
    // unlike an image that can't be read.
    for (const InputArgument& a : args.inputs) {
        if (!a.list) {
            named.push_back(a.text);
        } else if (!ReadNameList(a.text, args.nulSeparated, named, error)) {
            return Fail(kExitUnreadable, error);
        }
        anyList = anyList || a.list;
    }
    bool anyFolder = false;
    // Names become files first, and files become pages second, so from here on an input is a
    // single image. Where expansion met a problem, the input carries its error text along and is
    // reported in its turn.
    const std::vector<ImageInput> inputs = ExpandPages(ExpandImageInputs(named, anyFolder), args.page);
    named = {};
    // A list or folder makes the table of several images, so that parts of one list
    // measured apart join into the table of the whole, whatever each part holds.
    const bool batch = inputs.size() != 1 || anyFolder || anyList;
    if (!args.labelsPath.empty() || !args.geoJsonPath.empty()) {
        // Tested before inputs[0] is used below: when it is not a batch, there is exactly one
        // input.
        if (batch)
            return Fail(kExitUsage, "--labels and --geojson take one image, not several (of a multi-page file, "
                                    "choose one page with --page N)");
        if (!args.labelsPath.empty() && args.labelsPath == args.geoJsonPath)
            return Fail(kExitUsage, "--labels and --geojson need two different files");
        // Both outputs are checked against the image before it is measured, so a refusal comes
        // before a file is written.
        for (const std::string* output : {&args.labelsPath, &args.geoJsonPath})
            if (!output->empty() && !OutputIsNoInput(*output, {inputs[0].path}, error)) return Fail(kExitUsage, error);
    }

    SegmentSettings settings;
    settings.params = ResolveSegmentationParams(args.segmentation);
    settings.maxImagePixels = args.segmentation.maxImagePixels;
    if (!ResolveResolution(args.segmentation, settings.resolution, error)) return Fail(kExitUsage, error);
    settings.autoGray = args.autoGray;
    settings.format = args.format;
    settings.layout.measures = args.measures;
    settings.layout.outline = args.outline;
    // The file column and the unit columns depend on the batch and not on an image, because one
    // header has to fit the rows of them all.
    settings.layout.fileColumn = batch;
    settings.layout.unitColumns = batch;
    settings.steps = args.steps;
    settings.summary = args.summary;
    // A 16-bit image says its depth, which the plain array of objects has no place for.
    const bool deep = !batch && !inputs.empty() && inputs[0].sampleBits > 8;
    // The bare array has room for objects and nothing else. Several images, a chosen gray window,
    // a summary, a depth above 8 bits or processing steps need the object form. --exclude-edges as
    // the sole step keeps the bare array.
    settings.jsonImages = batch || args.autoGray || args.summary != SummaryMode::None || deep ||
                          (args.steps.Any() && args.steps.Names() != "exclude-edges");
    settings.grayOption = args.segmentation.gray;
    // A single image has no others whose rows could come in between. In a batch the rows stay in
    // their report until its turn, so that the input order holds.
    settings.streamRows = !batch;
    settings.labelsPath = args.labelsPath;
    settings.geoJsonPath = args.geoJsonPath;

    // Created after the last change to settings, which it refers to from now on.
    ReportPrinter printer(settings, batch, inputs.size());
    // The pool's threads join the jobs only where these leave cores free (fewer jobs
    // than threads, the last images of a run): see RunInOrder.
    const unsigned jobs =
        args.jobs ? args.jobs : static_cast<unsigned>(std::min(WorkerPool::Instance().Threads(), inputs.size()));
    // Images measured side by side allocate side by side: a heap of its own for each
    // job instead of the two that main() allows, so that the jobs don't wait for each
    // other's allocations (measured on 15 cores: the batch a tenth faster). Set before
    // the jobs start: the C library fixes the number at the first thread that asks for
    // a heap. The environment's MALLOC_ARENA_MAX still decides.
    if (jobs > 1 && !std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, static_cast<int>(jobs) + 1);
    // Counts the inputs that a job has taken up. Relaxed order is enough because no other data
    // depends on the number; it decides just how much row memory is kept for reuse.
    std::atomic<size_t> started{0};
    // The first function runs on the jobs and touches nothing shared but the counter, the settings
    // and the inputs, which it just reads. The second receives the reports in input order and is
    // the one that uses the printer, so output belongs there and not in the first.
    RunInOrder<ImageReport>(
        inputs.size(), jobs,
        [&](size_t i) {
            started.fetch_add(1, std::memory_order_relaxed);
            // An input that was already found unusable becomes a failed report instead of being
            // printed here, so that its message appears in order with the rest.
            if (!inputs[i].error.empty()) {
                ImageReport failed;
                failed.error = inputs[i].error;
                return failed;
            }
            return ReportImage(inputs[i].path, settings, inputs[i].page, inputs[i].name);
        },
        [&](size_t i, ImageReport& report) {
            // While inputs are still waiting, up to `jobs` row texts are kept for them; once the
            // last one has started, none are. With 10 images and 4 jobs that is 4 until the tenth
            // begins and 0 afterwards.
            const bool more = started.load(std::memory_order_relaxed) < inputs.size();
            printer.Deliver(inputs[i].name, report, i + 1, more ? jobs : 0);
        });
    printer.Finish();
    // One failed image is enough for kExitUnreadable, even when the others were printed in full.
    return printer.Failed() ? kExitUnreadable : kExitOk;
}

}  // namespace

// RunSegment and its helpers are local to the unnamed namespace, so this record is what ties the
// command name to them.
const CliCommand kSegmentCommand{"segment", "list the objects of images with their area, perimeter, centre and shape",
                                 kHelp, RunSegment};
