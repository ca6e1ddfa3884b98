// SPDX-License-Identifier: MIT
#include "LabelImage.h"

#include "FileNames.h"

#include "shared/SafeFileWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// A run of one object's pixels in a row counted from the top.
struct LabelSpan {
    // Columns, both inclusive: a single pixel has first equal to last.
    int32_t first, last;
    // The object's index + 1, as 0 is left for the background.
    uint32_t label;
};

// The spans of each row, rows from the top: row y's are spans[offsets[y] … offsets[y + 1]).
struct LabelRows {
    // One entry more than there are rows, so that the last row has an end as well.
    std::vector<size_t> offsets;
    std::vector<LabelSpan> spans;
};

// Visits in the same order on every call with the same arguments. CollectRows depends on that,
// since its first pass sizes what its second fills.
template <class Visit>
void ForEachKept(const ObjectList& objects, const std::vector<size_t>* kept, Visit visit)
{
    if (kept) {
        for (size_t i : *kept) visit(i);
    } else {
        for (size_t i = 0; i < objects.size(); ++i) visit(i);
    }
}

// A counting sort of all runs by row: count per row, turn the counts into start positions, then
// place each run. This lets the image be written row by row without holding it in memory. Each
// run's row must lie in 0 to height - 1.
LabelRows CollectRows(const ObjectList& objects, const std::vector<size_t>* kept, int32_t height)
{
    LabelRows rows;
    rows.offsets.assign(static_cast<size_t>(height) + 1, 0);
    ForEachKept(objects, kept, [&](size_t i) {
        const RunRange& runs = objects[i].runs;
        for (size_t r = 0; r < runs.size(); ++r)
            ++rows.offsets[static_cast<size_t>(height - 1 - runs.records()[r].row)];
    });
    // Replaces each count by the sum of those before it: counts 2, 0, 1 and the spare 0 become 0,
    // 2, 2, 3. The spare entry thus ends up as the total.
    size_t total = 0;
    for (size_t& o : rows.offsets) {
        const size_t count = o;
        o = total;
        total += count;
    }
    rows.spans.resize(total);
    // The next free place of each row. It is a copy, because `offsets` must keep the starts for
    // the reader of the spans.
    std::vector<size_t> next(rows.offsets.begin(), rows.offsets.end() - 1);
    ForEachKept(objects, kept, [&](size_t i) {
        const RunRange& runs = objects[i].runs;
        for (size_t r = 0; r < runs.size(); ++r) {
            const RunRecord& run = runs.records()[r];
            rows.spans[next[static_cast<size_t>(height - 1 - run.row)]++] = {run.firstX, run.lastX,
                                                                             static_cast<uint32_t>(i + 1)};
        }
    });
    return rows;
}

// The little-endian bytes of a classic TIFF's directory and what it points to.
class TiffDirectory {
public:
    // These are TIFF's field type codes; an item takes 2, 4 and 8 bytes respectively.
    enum Type : uint16_t { kShort = 3, kLong = 4, kRational = 5 };

    // An empty `values` marks a value held in the entry itself. Entries are written in the order
    // added, and TIFF wants them by ascending tag, so callers must add them that way.
    void Add(uint16_t tag, Type type, uint32_t value) { entries_.push_back({tag, type, 1, value, {}}); }
    void AddArray(uint16_t tag, const std::vector<uint32_t>& values)
    {
        // A single value is kept in `value` too, because TIFF stores an array that fits in four
        // bytes inside the entry, where an offset would otherwise stand.
        entries_.push_back({tag, kLong, static_cast<uint32_t>(values.size()), values.empty() ? 0 : values[0], values});
    }
    void AddRational(uint16_t tag, uint32_t numerator, uint32_t denominator)
    {
        // The count is 1 although two numbers are stored: a rational is one item made of two
        // longs.
        entries_.push_back({tag, kRational, 1, 0, {numerator, denominator}});
    }

    // The directory placed at `offset`, with the data of its larger values after it.
    std::vector<uint8_t> Bytes(uint32_t offset) const
    {
        std::vector<uint8_t> out;
        Put16(out, static_cast<uint16_t>(entries_.size()));
        // Where the outside data begins: after the 2-byte count, 12 bytes an entry and the 4-byte
        // link to a next directory. With 12 entries at offset 1000 that is 1150.
        uint32_t extra = offset + 2 + 12 * static_cast<uint32_t>(entries_.size()) + 4;
        std::vector<uint8_t> data;
        for (const Entry& e : entries_) {
            Put16(out, e.tag);
            Put16(out, e.type);
            Put32(out, e.count);
            // A rational never fits in the four value bytes; an array does with at most one
            // element.
            const bool inside = e.type != kRational && e.values.size() <= 1;
            if (inside) {
                if (e.type == kShort) {
                    Put16(out, static_cast<uint16_t>(e.value));
                    // A short fills the first two of the four value bytes; the rest is padding
                    // that keeps the entry at 12 bytes.
                    Put16(out, 0);
                } else {
                    Put32(out, e.value);
                }
                continue;
            }
            // File position of this value's data, which is collected apart and joined on after the
            // last entry.
            Put32(out, extra + static_cast<uint32_t>(data.size()));
            for (uint32_t v : e.values) Put32(data, v);
        }
        Put32(out, 0);  // no next directory
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }

    // Bytes(offset).size() without making them.
    uint64_t Size() const
    {
        // Must follow the layout in Bytes, including its test for values stored outside; the size
        // limit in WriteLabelImage is checked with it.
        uint64_t size = 2 + 12 * entries_.size() + 4;
        for (const Entry& e : entries_)
            if (e.type == kRational || e.values.size() > 1) size += 4 * e.values.size();
        return size;
    }

private:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t value;
        std::vector<uint32_t> values;
    };
    static void Put16(std::vector<uint8_t>& out, uint16_t v)
    {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<Entry> entries_;
};

}  // namespace

// The largest label decides, not the number of objects: keeping only index 70000 still needs 32
// bits, and index 65534, label 65535, is the last to fit in 16. No objects give 16.
uint16_t LabelBits(const ObjectList& objects, const std::vector<size_t>* kept)
{
    size_t largest = 0;
    ForEachKept(objects, kept, [&](size_t i) { largest = std::max(largest, i + 1); });
    return largest <= 65535 ? 16 : 32;
}

// Writes header, pixel rows and then the directory, in one forward pass. All sizes are computed
// first, since the header already names the directory's position. Width and height must be
// positive, as a row of zero bytes would be a divisor here.
bool WriteLabelImage(const std::string& path, const ObjectList& objects, const std::vector<size_t>* kept,
                     const LabelImageGeometry& g, std::string& error)
{
    const uint16_t bits = LabelBits(objects, kept);
    const uint32_t bytesPerPixel = bits / 8;
    const uint64_t rowBytes = static_cast<uint64_t>(g.width) * bytesPerPixel;
    const uint64_t pixelBytes = rowBytes * static_cast<uint64_t>(g.height);
    // Strips of about 64 KiB: readers take one at a time.
    const uint32_t rowsPerStrip = static_cast<uint32_t>(
        std::min<uint64_t>(static_cast<uint64_t>(g.height), std::max<uint64_t>(1, 65536 / rowBytes)));
    // Rounded up: 100 rows in strips of 32 make 4 strips, the last with 4 rows.
    const uint32_t strips = static_cast<uint32_t>((static_cast<uint64_t>(g.height) + rowsPerStrip - 1) / rowsPerStrip);
    std::vector<uint32_t> offsets(strips), counts(strips);
    for (uint32_t s = 0; s < strips; ++s) {
        const uint64_t rows =
            std::min<uint64_t>(rowsPerStrip, static_cast<uint64_t>(g.height) - uint64_t(s) * rowsPerStrip);
        // Pixels start after the 8-byte header, and strips follow without gaps: 8, 64008, 128008
        // in the example. Too large an image would cut these values short, but it is refused below
        // before anything is written.
        offsets[s] = static_cast<uint32_t>(8 + uint64_t(s) * rowsPerStrip * rowBytes);
        counts[s] = static_cast<uint32_t>(rows * rowBytes);
    }
    // Tags are added in ascending order, and a new one has to go in at its place.
    TiffDirectory directory;
    directory.Add(256, TiffDirectory::kLong, static_cast<uint32_t>(g.width));
    directory.Add(257, TiffDirectory::kLong, static_cast<uint32_t>(g.height));
    directory.Add(258, TiffDirectory::kShort, bits);
    directory.Add(259, TiffDirectory::kShort, 1);  // no compression
    directory.Add(262, TiffDirectory::kShort, 1);  // 0 is black
    directory.AddArray(273, offsets);
    directory.Add(277, TiffDirectory::kShort, 1);
    directory.Add(278, TiffDirectory::kLong, rowsPerStrip);
    directory.AddArray(279, counts);
    const bool calibrated = g.xPelsPerMeter > 0 && g.yPelsPerMeter > 0;
    if (calibrated) {
        // Pixels per metre over 100 are pixels per centimetre, with nothing rounded: 2835 is
        // stored as 2835/100.
        directory.AddRational(282, static_cast<uint32_t>(g.xPelsPerMeter), 100);
        directory.AddRational(283, static_cast<uint32_t>(g.yPelsPerMeter), 100);
        directory.Add(296, TiffDirectory::kShort, 3);  // per centimetre
    }
    directory.Add(339, TiffDirectory::kShort, 1);  // unsigned whole numbers
    // TIFF places a directory at an even offset. The padding term is the same as in the write
    // after the rows, and the two must agree.
    const uint64_t directoryAt = 8 + pixelBytes + (pixelBytes & 1);
    // Classic TIFF has 32-bit offsets. Checking before the writer opens leaves the target path
    // untouched on refusal.
    if (directoryAt + directory.Size() > UINT32_MAX) {
        error = "the label image of " + std::to_string(g.width) + " x " + std::to_string(g.height) +
                " pixels is too large for a TIFF file (4 GiB)";
        return false;
    }

    const LabelRows rows = CollectRows(objects, kept, g.height);
    SafeFileWriter writer;
    auto failed = [&](int reason) {
        error = "cannot write the label image " + ShownName(path) + ": " + WriteFailureText(reason);
        return false;
    };
    if (const int reason = writer.Open(path)) return failed(reason);
    // "II" announces little-endian order, which the directory and the pixel bytes below keep to.
    const uint8_t header[8] = {'I',
                               'I',
                               42,
                               0,
                               static_cast<uint8_t>(directoryAt),
                               static_cast<uint8_t>(directoryAt >> 8),
                               static_cast<uint8_t>(directoryAt >> 16),
                               static_cast<uint8_t>(directoryAt >> 24)};
    writer.Write(header, sizeof header);
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    for (int32_t y = 0; y < g.height && !writer.Error(); ++y) {
        // The row buffer is reused, so the labels of the row before must go; what no span covers
        // stays 0.
        std::fill(row.begin(), row.end(), 0);
        for (size_t s = rows.offsets[static_cast<size_t>(y)]; s < rows.offsets[static_cast<size_t>(y) + 1]; ++s) {
            const LabelSpan& span = rows.spans[s];
            // Where spans overlap, the later one in the row's list wins.
            for (int32_t x = span.first; x <= span.last; ++x)
                for (uint32_t b = 0; b < bytesPerPixel; ++b)
                    row[static_cast<size_t>(x) * bytesPerPixel + b] = static_cast<uint8_t>(span.label >> (8 * b));
        }
        writer.Write(row.data(), row.size());
    }
    if (pixelBytes & 1) writer.Write("", 1);
    const std::vector<uint8_t> tail = directory.Bytes(static_cast<uint32_t>(directoryAt));
    writer.Write(tail.data(), tail.size());
    // A write failure that ended the row loop early comes out here as the reason.
    if (const int reason = writer.Commit()) return failed(reason);
    return true;
}
