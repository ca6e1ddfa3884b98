// SPDX-License-Identifier: MIT
// The gray pane: X, Y and the gray value under the mouse, for colour and gray images, in every tool mode.
#include "support/QtApplication.h"

#include "document/CommandIds.h"
#include "shell/ObjectViewFixture.h"

#include "PluginRecord.h"
#include "image/ImageOrigin.h"

#include <QtGui/QCursor>

#include <cstdlib>
#include <cstring>

#include <string>

namespace {

// Checks the text that tells which image pixel lies under a point of the view and how gray it is.
// The table-driven test passes points straight to GrayText, while the hidden-view test moves the
// real cursor and reads PaneText. For images reduced from 16-bit samples, the host's notes become
// an ImageOrigin that the document keeps until another image comes, and the text then gains the
// original sample. The last tests check that conversion and the mapping of samples to display
// values without a view.
[[maybe_unused]] const bool g_qt = UseQtApplication();

struct ReadoutCase {
    const char* name;
    uint16_t bits;
    uint32_t value;  // of pixel (50, 50): a colour for 24 bits, a table index otherwise
    uint32_t entry;  // the table's colour at that index
    int32_t gray;
};
void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.name; }

// ObjectViewFixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GrayReadout : public ObjectViewFixture, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(GrayReadout, ShowsThePixelsGrayInEveryModeAndNothingBesideTheImage)
{
    const ReadoutCase& c = GetParam();
    TestBitmap bitmap(100, 100, c.bits);
    // Up to 8 bits the pixel holds an index, so its colour has to be put in the table. At 24 bits
    // the pixel is the colour and entry is unused.
    if (c.bits <= 8) bitmap.SetColour(c.value, c.entry);
    bitmap.Set(50, 50, c.value);
    Show(bitmap.Release(), 500, 300);  // the image lies at (200, 100)-(300, 200)
    const QString expected = QStringLiteral("X: 50  Y: 50  Gray: %1").arg(c.gray);
    for (int32_t mode : {kTrackMode, kZoomMode, kCountMode, kCentreDistanceMode, kTangentMode}) {
        // The image is centred, (500 - 100) / 2 = 200 across and (300 - 100) / 2 = 100 down, so
        // view point (250, 150) is pixel (50, 50). The tool mode must not change that.
        view->SetToolMode(mode);
        EXPECT_EQ(view->GrayText(QPoint(250, 150)), expected) << "mode " << mode;
        EXPECT_TRUE(view->GrayText(QPoint(10, 10)).isEmpty()) << "beside the image, mode " << mode;
    }
}

// In the rows with a table, index and gray differ: index 9 holds pure red and must read 77, so a
// readout of 9 would mean that the index was taken for the gray.
INSTANTIATE_TEST_SUITE_P(Cases, GrayReadout,
                         ::testing::Values(ReadoutCase{"OneBit", 1, 1, 0xFFFFFF, 255},
                                           ReadoutCase{"FourBits", 4, 9, 0xFF0000, 77},
                                           ReadoutCase{"EightBits", 8, 130, 0x0A141E, 18},
                                           ReadoutCase{"TwentyFourBits", 24, 0x00FF00, 0, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectViewFixture, NoReadoutWhileSomethingElseTakesTheViewsPlace)
{
    TestBitmap bitmap(100, 100, 24);
    bitmap.Fill(0xFFFFFF);
    Show(bitmap.Release(), 500, 300);
    // PaneText takes no point and goes by the mouse, which Qt places in global coordinates. The
    // cursor stays put when the view is hidden, so only the hiding can empty the text.
    QCursor::setPos(view->viewport()->mapToGlobal(QPoint(250, 150)));
    ASSERT_EQ(view->PaneText(kPaneGray), QStringLiteral("X: 50  Y: 50  Gray: 255"));
    view->hide();  // as the print preview hides it
    EXPECT_EQ(view->PaneText(kPaneGray), QString());
}

}  // namespace

namespace {

// The notes of a 100 × 100 image mapped from 16-bit samples, whose pixel (x, y) was 1000 + 10 x + y.
HostImageNotes MappedNotes(uint32_t page = 1, uint32_t pages = 1)
{
    HostImageNotes notes{};
    std::memcpy(notes.signature, DIMEN_IMAGE_NOTES_SIGNATURE, 8);
    notes.size = sizeof notes;
    notes.page = page;
    notes.pageCount = pages;
    notes.sampleBits = 16;
    notes.displayLow = 1000;
    notes.displayHigh = 2099;
    notes.width = notes.height = 100;
    // Allocated with malloc because the samples are released with free: by the taker once the
    // notes are accepted, otherwise by the caller.
    notes.samples = static_cast<uint16_t*>(std::malloc(100 * 100 * 2));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) notes.samples[y * 100 + x] = uint16_t(1000 + 10 * x + y);
    return notes;
}

}  // namespace

TEST_F(ObjectViewFixture, MappedImageReadsTheSampleBesideTheGrayShownUntilAnotherImageComes)
{
    TestBitmap bitmap(100, 100, 8);
    bitmap.GrayTable();
    bitmap.Set(50, 50, 128);
    Show(bitmap.Release(), 500, 300);
    HostImageNotes notes = MappedNotes();
    // Set after Show, because a change of image ends the origin, as the end of this test checks.
    // Pixel (50, 50) was 1000 + 500 + 50 = 1550, and in the range 1000 to 2099 that is 550 * 255 /
    // 1099 = 127.6, shown as 128.
    document.SetOrigin(TakeHostImageNotes(&notes, 100, 100));
    EXPECT_EQ(view->GrayText(QPoint(250, 150)), QStringLiteral("X: 50  Y: 50  Gray: 128  Value: 1550"));
    TestBitmap other(100, 100, 24);
    document.ReplaceImage(UniqueImageBlock(other.Release()));
    view->ShowDocumentImage();
    EXPECT_EQ(view->GrayText(QPoint(250, 150)), QStringLiteral("X: 50  Y: 50  Gray: 0"));
}

TEST(ImageOrigin, NotesAreTakenOnlyWithTheirSignatureAndSamplesOnlyOfTheBlocksSize)
{
    HostImageNotes notes = MappedNotes(2, 5);
    std::unique_ptr<ImageOrigin> origin = TakeHostImageNotes(&notes, 100, 100);
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->page, 2u);
    EXPECT_EQ(origin->pageCount, 5u);
    ASSERT_TRUE(origin->Mapped());
    int32_t v = 0;
    // 1000 + 10 * 99 + 3 = 1993; with x and y swapped it would be 1129. Column 100 is the first
    // one outside.
    EXPECT_TRUE(origin->SampleAt(99, 3, v));
    EXPECT_EQ(v, 1993);
    EXPECT_FALSE(origin->SampleAt(100, 3, v));
    EXPECT_FALSE(origin->SampleAt(-1, 3, v));

    HostImageNotes other = MappedNotes(1, 3);
    // A height of 99 does not fit the 100 rows of samples, yet the page numbers remain usable.
    origin = TakeHostImageNotes(&other, 100, 99);  // another size: the samples are dropped (and freed)
    ASSERT_TRUE(origin);
    EXPECT_FALSE(origin->Mapped());
    EXPECT_EQ(origin->pageCount, 3u);

    HostImageNotes unsigned_ = MappedNotes();
    // Only the last of the eight bytes differs, so a comparison that stops early would fail here.
    unsigned_.signature[7] = '0';
    EXPECT_FALSE(TakeHostImageNotes(&unsigned_, 100, 100));
    std::free(unsigned_.samples);  // not notes: nothing was taken
    EXPECT_FALSE(TakeHostImageNotes(nullptr, 100, 100));
}

TEST(ImageOrigin, DisplayRangeMapsSamplesEvenlyOntoTheEightBitValues)
{
    struct Case {
        uint32_t value;
        int32_t low, high;
        uint8_t shown;
    };
    // 2647 gives 1447 * 255 / 2895 = 127.46 and 2648 gives 127.54, on either side of the rounding;
    // 1 in 0:2 is exactly 127.5 and goes up. Values outside the range are held at 0 or 255. A
    // range of no width cannot be divided by: 5 in 5:5 shows 255 and anything lower 0.
    for (const Case& c : {Case{1200, 1200, 4095, 0}, Case{4095, 1200, 4095, 255}, Case{0, 1200, 4095, 0},
                          Case{65535, 1200, 4095, 255}, Case{2647, 1200, 4095, 127}, Case{2648, 1200, 4095, 128},
                          Case{1, 0, 2, 128}, Case{5, 5, 5, 255}, Case{4, 5, 5, 0}})
        EXPECT_EQ(DisplayedSample(c.value, c.low, c.high), c.shown) << c.value << " in " << c.low << ":" << c.high;
}
