// SPDX-License-Identifier: MIT
#include "segmentation/Segment.h"

#include "common/LargeBlockAllocator.h"

#include "segmentation/MaskPicture.h"
#include "segmentation/ObjectCompare.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The gray window is fixed at 180 to 255 and the default limits pass all objects of the small
// pictures, so a test names just the limits it is about.
CNum Limits(int32_t areaMin = 0, int32_t areaMax = 10000, int32_t perimeterMin = 0, int32_t perimeterMax = 10000)
{
    CNum set;
    set.params.grayMin = 180;
    set.params.grayMax = 255;
    set.params.areaMin = areaMin;
    set.params.areaMax = areaMax;
    set.params.perimeterMin = perimeterMin;
    set.params.perimeterMax = perimeterMax;
    return set;
}

// Needs at least one row, and takes the image width from the first, so the rows of a picture must
// be equally long. The set comes in by value: the caller's own stays unfilled, and what returns is
// a copy of the list. The result of Segment is dropped here, so a refused image would show up as
// an empty list.
ObjectList SegmentPicture(const std::vector<std::string>& rows, int bits = 24, CNum set = Limits())
{
    TestImage image(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), bits);
    DrawPicture(image, rows);
    Segment(set, image.Descriptor());
    return set.objects;
}

// Reduces the runs to row and first pixel but keeps their stored order, so that comparing the
// result also pins down the order in which pieces were merged.
std::vector<PixelPos> RunStarts(const CRally& o)
{
    std::vector<PixelPos> starts;
    for (const CLine& run : o.runs) starts.push_back(PixelPos{run.row, run.firstX});
    return starts;
}

}  // namespace

// The figures expected of one object, filled by position in the cases below. The perimeter counts
// pixel sides not shared with another object pixel, those around a hole included: the ring has 8
// pixels and 8 shared sides, 8 × 4 − 2 × 8 = 16, which is 12 outside and 4 inside. Centres that
// fall on a half round up, and pixels on the image's outer ring give no outline point, hence the 0
// of the strip on the bottom edge.
struct Summary {
    int32_t area, perimeter, centreRow, centreX;
    size_t outlinePoints;
};

// The objects stand in the order the list must have them: by lowest row, then from the left.
struct PictureCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Summary> objects;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureObjects : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureObjects, AreaPerimeterCentreAndOutlineInEveryBitCount)
{
    const PictureCase& c = GetParam();
    // The same picture has to give the same figures whatever the pixel format, so one set of
    // expectations serves all four depths.
    for (int bits : {1, 4, 8, 24}) {
        const ObjectList objects = SegmentPicture(c.rows, bits);
        // Has to be an ASSERT: with more objects than expected, the loop below would index past
        // the end of c.objects.
        ASSERT_EQ(objects.size(), c.objects.size()) << bits << " bits";
        for (size_t k = 0; k < objects.size(); ++k) {
            const Summary& e = c.objects[k];
            EXPECT_EQ(objects[k].area, e.area) << k;
            EXPECT_EQ(objects[k].perimeter, e.perimeter) << k;
            EXPECT_EQ(objects[k].centreRow, e.centreRow) << k;
            EXPECT_EQ(objects[k].centreX, e.centreX) << k;
            EXPECT_EQ(objects[k].outline.pixels.size(), e.outlinePoints) << k;
            EXPECT_EQ(objects[k].objectIndex, static_cast<int32_t>(k));
        }
    }
}

// Rows of the pictures count from the top; object rows from the bottom.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PictureObjects,
    ::testing::Values(PictureCase{"empty", {"....", "....", "...."}, {}},
                      PictureCase{"single", {"...", ".#.", "..."}, {{1, 4, 1, 1, 1}}},
                      PictureCase{"corner_pair", {"....", ".#..", "..#.", "...."}, {{2, 8, 2, 2, 2}}},
                      PictureCase{"square", {".....", ".###.", ".###.", ".###.", "....."}, {{9, 12, 2, 2, 8}}},
                      PictureCase{"ring", {".....", ".###.", ".#.#.", ".###.", "....."}, {{8, 16, 2, 2, 8}}},
                      // along the bottom edge: no outline points at all
                      PictureCase{"bottom_strip", {".....", ".....", "#####"}, {{5, 12, 0, 2, 0}}},
                      PictureCase{"left_strip", {"#...", "#...", "#...", "#..."}, {{4, 10, 2, 0, 0}}},
                      // a 3 × 3 square in the bottom-left corner of a 4 × 4 image: only pixels off the outer ring count
                      PictureCase{"corner_square", {"....", "###.", "###.", "###."}, {{9, 12, 1, 1, 3}}},
                      // the lower blob first; at equal lowest rows the left one
                      PictureCase{"order",
                                  {"....#.", "......", ".##...", "....##", "#.....", "......"},
                                  {{1, 4, 1, 0, 0}, {2, 6, 2, 5, 1}, {2, 6, 3, 2, 2}, {1, 4, 5, 4, 0}}},
                      PictureCase{
                          "same_row", {".....", "#.#.#", "....."}, {{1, 4, 1, 0, 0}, {1, 4, 1, 2, 1}, {1, 4, 1, 4, 0}}},
                      PictureCase{"full", {"###", "###"}, {{6, 10, 1, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Object rows count up from the bottom, so the legs in rows 10 and 11 are met before the bar in
// row 12 and start as two separate pieces. It is the bar that shows they belong together, which
// makes this the case for merging one piece into another.
TEST(Segment, TwoLegsJoinedByABarAboveThem)
{
    TestImage image(30, 16, 24);
    // SetOn counts y from the top, and in a 16-row image row r from the bottom is y = 15 − r: the
    // legs are at y 5 and 4, the bar at y 3.
    for (int32_t row : {10, 11}) {
        image.SetOn(20, 15 - row, true);
        image.SetOn(22, 15 - row, true);
    }
    for (int32_t x = 20; x <= 22; ++x) image.SetOn(x, 15 - 12, true);
    CNum set = Limits();
    Segment(set, image.Descriptor());
    ASSERT_EQ(set.objects.size(), 1u);
    const CRally& o = set.objects[0];
    EXPECT_EQ(o.area, 7);
    // 7 pixels have 28 sides; 4 vertical contacts in the legs and 2 horizontal ones in the bar are
    // shared, and 28 − 2 × 6 = 16.
    EXPECT_EQ(o.perimeter, 16);
    EXPECT_EQ(o.centreRow, 11);
    EXPECT_EQ(o.centreX, 21);
    // the second leg is merged into the first piece, behind its runs
    EXPECT_EQ(RunStarts(o), (std::vector<PixelPos>{{10, 20}, {11, 20}, {12, 20}, {10, 22}, {11, 22}}));
    EXPECT_EQ(o.runs[2].lastX, 22);
    // A run's perimeter is that of the run standing alone: 3 × 4 − 2 × 2 = 8, with the legs below
    // it not taken off. The contacts between rows come off in the object's figure: 4 × 4 + 8 − 2 ×
    // 4 = 16.
    EXPECT_EQ(o.runs[2].runPerimeter, 8);
    EXPECT_EQ(o.runs[2].pixels, (std::vector<PixelPos>{{12, 20}, {12, 21}, {12, 22}}));
    // All seven pixels are outline points, and they follow the order of the runs, not that of the
    // rows: the second leg comes last here too.
    EXPECT_EQ(o.outline.pixels,
              (std::vector<PixelPos>{{10, 20}, {11, 20}, {12, 20}, {12, 21}, {12, 22}, {10, 22}, {11, 22}}));
    // The loop takes in the second leg's runs, which must carry the same mark and object position
    // as those of the piece they were merged into.
    for (const CLine& run : o.runs) {
        EXPECT_EQ(run.joined, 1);
        EXPECT_EQ(run.objectPos, 0);
    }
    // The outline has the row and perimeter members of a run, but they hold nothing about the
    // object: both stay 0 although its points lie in rows 10 to 12.
    EXPECT_EQ(o.outline.row, 0);
    EXPECT_EQ(o.outline.runPerimeter, 0);
}

TEST(Segment, UShapeGrowsAsOnePieceInScanOrder)
{
    // The reverse of the two legs: here the connecting bar is the lowest row, so both arms attach
    // to a piece that already exists. Nothing is merged, and the runs stay in order of row and
    // then of x.
    const ObjectList objects = SegmentPicture({".......", ".#...#.", ".#...#.", ".#####.", "......."});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(RunStarts(objects[0]), (std::vector<PixelPos>{{1, 1}, {2, 1}, {2, 5}, {3, 1}, {3, 5}}));
    EXPECT_EQ(objects[0].area, 9);
    EXPECT_EQ(objects[0].perimeter, 20);  // 9 pixels, 8 shared sides: 4 × 9 − 2 × 8
}

// Two objects grown first, then a piece that reaches both from below: they become one
// object, its runs the first's, the second's, then the piece's.
TEST(Segment, PieceMeetingTwoEarlierObjectsJoinsThem)
{
    // From the bottom, the left object is x 1 in rows 1 and 2 and x 1 to 2 in row 3, the right one
    // its mirror image. The piece at x 3 to 5 in row 2 touches both by a corner only, at x 2 and x
    // 6 of row 3, so it joins them without adding a shared side.
    const ObjectList objects = SegmentPicture({"........", ".##...##", ".#.###.#", ".#.....#", "........"});
    ASSERT_EQ(objects.size(), 1u);
    const CRally& o = objects[0];
    EXPECT_EQ(RunStarts(o), (std::vector<PixelPos>{{1, 1}, {2, 1}, {3, 1}, {1, 7}, {2, 7}, {3, 6}, {2, 3}}));
    EXPECT_EQ(o.area, 11);
    // 11 pixels × 4 sides, minus 2 per shared side: 4 vertical and 4 horizontal pairs
    EXPECT_EQ(o.perimeter, 11 * 4 - 2 * 8);
    // The runs of the second object and of the piece must have been renumbered to the position of
    // the object that took them in.
    for (const CLine& run : o.runs) EXPECT_EQ(run.objectPos, 0);
}

TEST(Segment, TwoByTwoCentreRoundsUp)
{
    // Rows 10 and 11 and x 20 and 21 put the centre at 10.5 and 20.5; cutting off the fraction
    // would give 10 and 20.
    TestImage image(30, 14, 8);
    for (int32_t row : {10, 11})
        for (int32_t x : {20, 21}) image.SetOn(x, 13 - row, true);
    CNum set = Limits();
    Segment(set, image.Descriptor());
    ASSERT_EQ(set.objects.size(), 1u);
    EXPECT_EQ(set.objects[0].centreRow, 11);
    EXPECT_EQ(set.objects[0].centreX, 21);
}

// The areas tell the four rectangles apart, so areasKept names the survivors, in list order.
struct LimitCase {
    const char* name;
    CNum limits;
    std::vector<int32_t> areasKept;
    LeftOutObjects leftOut;  // above and below the area limits, above and below the perimeter limits
};
void PrintTo(const LimitCase& row, std::ostream* os) { *os << row.name; }

class LimitFilter : public ::testing::TestWithParam<LimitCase> {};

// Rectangles 3 × 3 (area 9, perimeter 12), 2 × 5 (10, 14), 4 × 5 (20, 18), 3 × 7 (21, 20), left to right;
// their lowest rows put them in the order 2 × 5, 3 × 7, 3 × 3, 4 × 5.
TEST_P(LimitFilter, BothEndsAreInclusiveAndTheRestAreCounted)
{
    // Counted from the bottom, the lowest rows are 1 for the 2 × 5, 2 for the 3 × 7, 3 for the 3 ×
    // 3 and 4 for the 4 × 5. No two rectangles touch, even at a corner, so they stay four objects.
    const std::vector<std::string> rows{"..................................", "..............####......###.......",
                                        "..............####......###.......", "..............####......###.......",
                                        ".###....##....####......###.......", ".###....##....####......###.......",
                                        ".###....##..............###.......", "........##..............###.......",
                                        "........##........................", ".................................."};
    TestImage image(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 24);
    DrawPicture(image, rows);
    CNum set = GetParam().limits;
    const SegmentOutcome outcome = Segment(set, image.Descriptor());
    ASSERT_EQ(outcome, SegmentResult::Segmented);
    std::vector<int32_t> areas;
    for (const CRally& o : set.objects) areas.push_back(o.area);
    EXPECT_EQ(areas, GetParam().areasKept);
    // The index is given out after the limits have been applied, so it has no gaps where objects
    // were dropped.
    for (size_t k = 0; k < set.objects.size(); ++k) EXPECT_EQ(set.objects[k].objectIndex, static_cast<int32_t>(k));
    const LeftOutObjects& want = GetParam().leftOut;
    // The counts are handed out twice, in the returned outcome and in the set, and the two must
    // agree.
    for (const LeftOutObjects& got : {outcome.leftOut, set.leftOut}) {
        EXPECT_EQ(got.aboveAreaMax, want.aboveAreaMax);
        EXPECT_EQ(got.belowAreaMin, want.belowAreaMin);
        EXPECT_EQ(got.abovePerimeterMax, want.abovePerimeterMax);
        EXPECT_EQ(got.belowPerimeterMin, want.belowPerimeterMin);
    }
}

// In each row the kept areas and the four counts add up to the four rectangles, since an object is
// counted under one limit at most. For areas 10 to 20, the 10 and the 20 stay, 21 is above and 9
// below.
INSTANTIATE_TEST_SUITE_P(Limits, LimitFilter,
                         ::testing::Values(LimitCase{"all", Limits(), {10, 21, 9, 20}, {}},  // by lowest row
                                           LimitCase{"area_10_20", Limits(10, 20), {10, 20}, {1, 1, 0, 0}},
                                           LimitCase{"area_10_10", Limits(10, 10), {10}, {2, 1, 0, 0}},
                                           LimitCase{
                                               "perimeter_14_18", Limits(0, 10000, 14, 18), {10, 20}, {0, 0, 1, 1}},
                                           LimitCase{"perimeter_12_12", Limits(0, 10000, 12, 12), {9}, {0, 0, 3, 0}},
                                           // 3 × 7 breaks both maxima and counts under the area's only.
                                           LimitCase{"area_first", Limits(0, 20, 0, 14), {10, 9}, {1, 0, 1, 0}},
                                           LimitCase{"negative_max_keeps_none", Limits(-5, -1), {}, {4, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts belong to the objects they came with: a segmentation that changes nothing
// keeps them, one that empties the list clears them.
TEST(Segment, LeftOutCountsFollowTheObjects)
{
    TestImage image(6, 5, 24);
    DrawPicture(image, {"......", ".##...", "......", "...#..", "......"});
    CNum set = Limits(2, 100);
    // The single pixel has area 1, under the minimum of 2; the pair stays.
    ASSERT_EQ(Segment(set, image.Descriptor()).leftOut.belowAreaMin, 1);
    set.params.areaMin = 200;  // above its maximum: nothing happens
    EXPECT_EQ(Segment(set, image.Descriptor()), SegmentResult::LimitsInverted);
    EXPECT_EQ(set.leftOut.belowAreaMin, 1);
    // The limits must be in order again before the next call: they are checked before the image,
    // and inverted ones would return LimitsInverted and leave the counts alone.
    set.params.areaMin = 2;
    EXPECT_EQ(Segment(set, ImageDescriptor{}), SegmentResult::Unusable);
    EXPECT_EQ(set.leftOut.Total(), 0);
    // Brings the count back to 1, so that the zero after ClearObjects is its doing and not left
    // from the unusable image.
    ASSERT_EQ(Segment(set, image.Descriptor()).leftOut.belowAreaMin, 1);
    set.ClearObjects();
    EXPECT_EQ(set.leftOut.Total(), 0);
}

TEST(Segment, FilteredObjectsKeepTheirPositionInTheirRuns)
{
    // the first object (area 1) is dropped; the second keeps object position 1 in its runs
    CNum set = Limits(2, 100);
    const ObjectList objects = SegmentPicture({"......", "...##.", "......", ".#....", "......"}, 24, set);
    ASSERT_EQ(objects.size(), 1u);
    // The two numbers differ on purpose: objectIndex is the place in the filtered list, objectPos
    // the place among all objects found before filtering.
    EXPECT_EQ(objects[0].objectIndex, 0);
    EXPECT_EQ(objects[0].runs[0].objectPos, 1);
}

struct InvertedCase {
    const char* name;
    void (*invert)(CNum&);
};
void PrintTo(const InvertedCase& row, std::ostream* os) { *os << row.name; }

class InvertedLimits : public ::testing::TestWithParam<InvertedCase> {};

// With any of these limits a segmentation that went ahead would find or keep nothing, as both
// objects are single pixels of area 1 and perimeter 4. That the list is unchanged therefore shows
// the call stopped before touching it.
TEST_P(InvertedLimits, KeepThePreviousObjects)
{
    TestImage image(5, 5, 24);
    DrawPicture(image, {".....", ".#...", ".....", "...#.", "....."});
    CNum set = Limits();
    Segment(set, image.Descriptor());
    ASSERT_EQ(set.objects.size(), 2u);
    const ObjectList before = set.objects;
    GetParam().invert(set);
    Segment(set, image.Descriptor());
    EXPECT_TRUE(SameObjects(set.objects, before));
    Segment(set, ImageDescriptor{});  // also without pixel data: the limits are looked at first
    EXPECT_TRUE(SameObjects(set.objects, before));
}

// Each case sets a minimum just one above its maximum. Equal limits are valid, as the area_10_10
// case shows, so this is the nearest refused value.
INSTANTIATE_TEST_SUITE_P(Limits, InvertedLimits,
                         ::testing::Values(InvertedCase{"gray",
                                                        [](CNum& s) {
                                                            s.params.grayMin = 200;
                                                            s.params.grayMax = 199;
                                                        }},
                                           InvertedCase{"area",
                                                        [](CNum& s) {
                                                            s.params.areaMin = 5;
                                                            s.params.areaMax = 4;
                                                        }},
                                           InvertedCase{"perimeter",
                                                        [](CNum& s) {
                                                            s.params.perimeterMin = 1;
                                                            s.params.perimeterMax = 0;
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inputs that give an empty list, replacing the objects found before.
TEST(Segment, UnusableImagesEmptyTheList)
{
    TestImage good(3, 3, 24);
    DrawPicture(good, {"...", ".#.", "..."});
    // Starts from a set that holds one object, so an empty list afterwards means it was replaced
    // and not that it had never been filled. A failing ASSERT leaves just this lambda, and the
    // inputs after it are still tried.
    auto expectEmptied = [&](const ImageDescriptor& d, const char* what) {
        CNum set = Limits();
        Segment(set, good.Descriptor());
        ASSERT_EQ(set.objects.size(), 1u);
        Segment(set, d);
        EXPECT_TRUE(set.objects.empty()) << what;
    };
    for (int bits : {16, 32}) {
        TestImage image(3, 3, bits);
        // Sets everything behind the 40-byte header to 0xFF, so there are bright pixels to find
        // and an empty list must come from the refused bit count.
        std::memset(image.Data() + 40, 0xFF, image.Length() - 40);
        expectEmptied(image.Descriptor(), bits == 16 ? "16 bits" : "32 bits");
    }
    expectEmptied(ImageDescriptor{}, "no pixel data");

    // a header claiming more rows than the block holds
    TestImage shortBlock(4, 4, 24);
    DibHeader h = DibHeader::Read(shortBlock.Data());
    h.height = 400;
    h.Write(shortBlock.Data());
    ImageDescriptor tall = shortBlock.Descriptor();
    // Header and descriptor now claim the same 400 rows, so the two don't contradict each other;
    // what is wrong is the length, which still covers four.
    tall.nHeight = 400;
    expectEmptied(tall, "more rows than the block");

    // a descriptor whose rows would run past its length
    ImageDescriptor cut = good.Descriptor();
    // The length check is exact to the byte: the same descriptor at full length segments inside
    // expectEmptied, and one byte less is refused.
    cut.nLength -= 1;
    expectEmptied(cut, "block one byte short");
    ImageDescriptor wideStride = good.Descriptor();
    wideStride.nStride *= 4;
    expectEmptied(wideStride, "stride beyond the rows");
}

// More than 2^31 - 1 pixels: refused before any pixel is read (the block is only a header).
TEST(Segment, MaskLargerThanThirtyTwoBitsGivesAnEmptyList)
{
    // Room for the 40-byte header and the two 4-byte palette entries of a 1-bit image, and nothing
    // more. lpBits below points just past the end, so reading even one pixel would leave the
    // block.
    std::vector<uint8_t> header(40 + 8, 0);
    DibHeader h;
    h.width = 65536;
    h.height = 65536;
    h.bitCount = 1;
    h.Write(header.data());
    ImageDescriptor d;
    d.lpDib = header.data();
    d.lpBits = header.data() + 48;
    d.nWidth = 65536;
    d.nHeight = 65536;
    // 65536 pixels at one bit each are 8192 bytes, already a multiple of four, so the stride is a
    // valid one.
    d.nStride = 8192;
    d.nBitCount = 1;
    // The rows need 8192 × 65536 = 2^29 bytes. Claiming 2^40 gets past the length check, which
    // leaves the pixel count of 2^32 as the reason for the refusal.
    d.nLength = size_t{1} << 40;  // claimed, never touched
    CNum set = Limits();
    Segment(set, d);
    EXPECT_TRUE(set.objects.empty());
}

TEST(Segment, SameImageTwiceGivesTheSameObjects)
{
    // Many pixels here touch by corners only, so the result depends on how pieces are joined and
    // in which order.
    const std::vector<std::string> rows{"#.#.#.", ".#.#..", "##..##", "..#...", "#.###.", "....##"};
    EXPECT_TRUE(SameObjects(SegmentPicture(rows), SegmentPicture(rows)));
    EXPECT_TRUE(SameObjects(SegmentPicture(rows, 1), SegmentPicture(rows, 24)));
}

// A copy taken out of a list owns its runs and outline; a copied list owns its
// arrays: changing or emptying one leaves the other as it was.
TEST(Segment, CopiesOwnTheirPixelLists)
{
    ObjectList objects = SegmentPicture({".....", ".###.", ".#.#.", ".###.", "....."});
    ASSERT_EQ(objects.size(), 1u);
    // Plain vectors hold the expected values, so the comparisons below don't rest on the memory
    // under test.
    const std::vector<PixelPos> pixels = objects[0].runs[0].pixels.ToVector();
    const std::vector<PixelPos> outline = objects[0].outline.pixels.ToVector();
    {
        // The block ends the copy's life before the checks, so they also cover its destruction: it
        // must not release or alter the arrays of the original.
        ObjectParts copy(objects[0]);
        copy.runs[0].pixels.Set(0, PixelPos{-1, -1});
        copy.outline.pixels.clear();
    }
    EXPECT_EQ(objects[0].runs[0].pixels, pixels);
    EXPECT_EQ(objects[0].outline.pixels, outline);

    const ObjectList copied = objects;
    objects.clear();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].runs[0].pixels, pixels);
    EXPECT_EQ(copied[0].outline.pixels, outline);
}

// Objects that don't fit: the result says so and the previous objects stay, whole and
// readable; with the memory there the same call segments.
TEST(Segment, RunningOutOfMemoryKeepsThePreviousObjects)
{
    const ObjectList before = SegmentPicture({"......", ".##...", "......", "...#..", "......"});
    ASSERT_EQ(before.size(), 2u);
    // The maxima are far above the area and perimeter of anything drawn here, so no object is lost
    // to the limits and a missing one could only be due to memory.
    CNum set = Limits(0, 1 << 30, 0, 1 << 30);
    TestImage small(6, 5, 24);
    DrawPicture(small, {"......", ".##...", "......", "...#..", "......"});
    ASSERT_EQ(Segment(set, small.Descriptor()), SegmentResult::Segmented);

    // Neighbouring dots have a clear pixel between them in both directions and don't touch even by
    // corners, so each stays an object of its own.
    TestImage noise(1500, 1500, 1);  // a dot on every other row and column: 562,500 objects
    for (int32_t y = 0; y < 1500; y += 2)
        for (int32_t x = 0; x < 1500; x += 2) noise.SetOn(x, y, true);
    // Set after both images and the first segmentation are done, so that the limit bears on this
    // one call.
    SetLargeBlockLimit(int64_t{1} << 20);
    // An EXPECT on purpose: an ASSERT that failed would return before the limit is lifted and
    // leave it in force for the tests that follow.
    EXPECT_EQ(Segment(set, noise.Descriptor()), SegmentResult::OutOfMemory);
    SetLargeBlockLimit(0);
    EXPECT_TRUE(SameObjects(set.objects, before));
    // Row 3, x 1 is the left pixel of the pair. The pair has index 1 because the single pixel in
    // row 1 lies lower and comes first. Looking it up shows that the kept list can still be
    // searched, not just compared.
    EXPECT_EQ(set.objects.FindObjectAt(3, 1), 1);

    EXPECT_EQ(Segment(set, noise.Descriptor()), SegmentResult::Segmented);
    EXPECT_EQ(set.objects.size(), 750u * 750u);
}
