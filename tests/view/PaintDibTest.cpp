// SPDX-License-Identifier: MIT
#include "view/PaintDib.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "support/QtApplication.h"
#include "shared/DibHeader.h"
#include "support/TestBitmap.h"

// Qt's sizes in the names gtest prints for a case.
void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << " x " << size.height(); }

namespace {

// Requests the Qt application during static initialisation, before a test paints or writes a PDF.
[[maybe_unused]] const bool g_qt = UseQtApplication();

constexpr QRgb kSentinel = 0xFF00FFu;  // never one of the test images' colours

// Drops the alpha byte, so pixels of targets with and without alpha compare with plain 0xRRGGBB
// values.
uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

QImage Target(int w, int h, QImage::Format format)
{
    QImage image(w, h, format);
    // fromRgb ignores the alpha bits, which are zero in the constant, and makes the fill opaque.
    image.fill(QColor::fromRgb(kSentinel));
    return image;
}

// The painter ends when this returns, so the caller can read the target at once. The result counts
// source rows, not painted ones: one source row spread over four target rows gives 1.
int Paint(TestBitmap& dib, QImage& target, const QRect& dest, const QRect& src)
{
    QPainter p(&target);
    return PaintDib(dib.Block(), p, dest, src);
}

// 16 colours that every bit count can hold exactly (5-bit parts widen 31 to 255, 0 to 0).
const std::vector<uint32_t> kColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF,
                                        0xFF0000, 0x00FF00, 0xFFFFFF, 0x0000FF, 0xFFFF00, 0x000000, 0x00FFFF, 0xFF00FF};

// A 3 × 2 image whose six pixels all differ where the bit count allows; `Expected` is the colour.
uint8_t IndexAt(uint16_t bits, int x, int y) { return bits == 1 ? (x + y) % 2 : static_cast<uint8_t>(3 * y + x + 2); }

// Up to 8 bits the colour goes through the table: at 4 bits pixel (0, 0) has index 2 and so
// 0xFF0000. Above that it comes straight from the array, which is indexed by row first.
uint32_t ColourAt(uint16_t bits, int x, int y)
{
    static const uint32_t direct[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0xFFFF00}};
    return bits > 8 ? direct[y][x] : kColours[IndexAt(bits, x, y)];
}

TestBitmap ThreeByTwo(uint16_t bits)
{
    std::vector<uint32_t> palette;
    // One bit can address two entries. At 8 bits the table is deliberately short, 16 entries of a
    // possible 256, so its size has to be passed on to the bitmap.
    if (bits <= 8) palette.assign(kColours.begin(), kColours.begin() + (bits == 1 ? 2 : 16));
    TestBitmap dib(3, 2, bits, static_cast<uint32_t>(palette.size()));
    dib.SetColours(palette);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Set takes a table index for up to 8 bits and a colour above that.
            if (bits <= 8) dib.Set(x, y, IndexAt(bits, x, y));
            else dib.Set(x, y, ColourAt(bits, x, y));
        }
    return dib;
}

// Names of the target formats in case names.
std::string FormatName(QImage::Format format)
{
    // The default keeps a case name valid and distinct for a format not listed here.
    switch (format) {
    case QImage::Format_RGB32: return "Rgb32";
    case QImage::Format_ARGB32_Premultiplied: return "Argb32Premultiplied";
    case QImage::Format_RGB888: return "Rgb888";
    default: return "Format" + std::to_string(static_cast<int>(format));
    }
}

}  // namespace

// RGB32 and ARGB32 targets are sampled directly; RGB888 goes through QPainter's own drawing,
// the path that printers and PDF files take.
using ColourCase = std::tuple<uint16_t, QImage::Format>;

// Six bit counts on three target formats make 18 cases for each test of this suite.
class TrueColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TrueColours, EveryPixelInPlaceTopRowAtTheTop)
{
    const auto [bits, format] = GetParam();
    TestBitmap dib = ThreeByTwo(bits);
    QImage target = Target(3, 2, format);
    // Drawn at its own size, so each target pixel has exactly one source pixel; both source rows
    // are reported.
    EXPECT_EQ(Paint(dib, target, QRect(0, 0, 3, 2), QRect(0, 0, 3, 2)), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(Rgb(target, x, y), ColourAt(bits, x, y)) << "pixel " << x << "," << y;
}

TEST_P(TrueColours, TranslatedPainterCutAtTheTargetEdge)
{
    const auto [bits, format] = GetParam();
    TestBitmap dib = ThreeByTwo(bits);
    QImage target = Target(2, 1, format);
    QPainter p(&target);
    // Moves source pixel (1, 1) to the target's corner, so the 2 × 1 target shows only (1, 1) and
    // (2, 1).
    p.translate(-1, -1);
    // The result is still 2 although the target holds a single row: rows cut off at the edge are
    // counted.
    EXPECT_EQ(PaintDib(dib.Block(), p, QRect(0, 0, 3, 2), QRect(0, 0, 3, 2)), 2);
    // The painter must be finished before the target's pixels are read.
    p.end();
    EXPECT_EQ(Rgb(target, 0, 0), ColourAt(bits, 1, 1));
    EXPECT_EQ(Rgb(target, 1, 0), ColourAt(bits, 2, 1));
}

TEST_P(TrueColours, SourceRectangleEnlarged)
{
    const auto [bits, format] = GetParam();
    TestBitmap dib = ThreeByTwo(bits);
    QImage target = Target(4, 4, format);
    // The source rectangle is the single pixel (2, 1), counted from the top left. A row flip that
    // was missed would bring in the colour of (2, 0) instead.
    EXPECT_EQ(Paint(dib, target, QRect(0, 0, 4, 4), QRect(2, 1, 1, 1)), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Rgb(target, x, y), ColourAt(bits, 2, 1)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, TrueColours,
                         ::testing::Combine(::testing::Values<uint16_t>(1, 4, 8, 16, 24, 32),
                                            ::testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                                              QImage::Format_RGB888)),
                         [](const ::testing::TestParamInfo<ColourCase>& info) {
                             return std::to_string(std::get<0>(info.param)) + "BitsOn" +
                                    FormatName(std::get<1>(info.param));
                         });

// ---- Nearest neighbour ----------------------------------------------------------------------------

using CheckerCase = std::tuple<QSize, QImage::Format>;

// Five sizes on two formats. They include 1 × 1, where the checker shrinks, and sizes that are no
// multiple of 2, where blending would give grays.
class Checker : public ::testing::TestWithParam<CheckerCase> {};

// A 2 × 2 checker, black at the top left, stretched to any size shows black and white only.
TEST_P(Checker, PureSourceColoursOnly)
{
    const auto [size, format] = GetParam();
    TestBitmap dib(2, 2, 24);
    // Only the two white pixels are set; the other two keep the black of a new bitmap.
    dib.Set(1, 0, 0xFFFFFF);
    dib.Set(0, 1, 0xFFFFFF);
    QImage target = Target(size.width(), size.height(), format);
    Paint(dib, target, QRect(QPoint(0, 0), size), QRect(0, 0, 2, 2));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const uint32_t c = Rgb(target, x, y);
            ASSERT_TRUE(c == 0x000000 || c == 0xFFFFFF) << std::hex << c << " at " << std::dec << x << "," << y;
            // RGB888 is drawn by QPainter, which may place the border between two source pixels
            // differently, so there only the purity of the colours is checked.
            if (format != QImage::Format_RGB888) {
                // Direct sampling: the source pixel under the destination pixel's centre.
                const int sx = static_cast<int>(std::floor((x + 0.5) * 2 / size.width()));
                // At height 7 the middle row y = 3 gives 3.5 * 2 / 7 = 1, so it already belongs to
                // the lower source row.
                const int sy = static_cast<int>(std::floor((y + 0.5) * 2 / size.height()));
                // Equal parity means black: (0, 0) and (1, 1) are black, (1, 0) and (0, 1) white.
                EXPECT_EQ(c, (sx + sy) % 2 ? 0xFFFFFFu : 0x000000u) << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, Checker,
                         ::testing::Combine(::testing::Values(QSize(1, 1), QSize(3, 3), QSize(5, 7), QSize(8, 8),
                                                              QSize(13, 6)),
                                            ::testing::Values(QImage::Format_RGB32, QImage::Format_RGB888)),
                         [](const ::testing::TestParamInfo<CheckerCase>& info) {
                             const QSize size = std::get<0>(info.param);
                             return std::to_string(size.width()) + "x" + std::to_string(size.height()) + "On" +
                                    FormatName(std::get<1>(info.param));
                         });

TEST(Reduction, DropsColumnsNeverBlends)
{
    // Alternating black and white columns, 12 reduced to 5: each column is the one under its centre.
    TestBitmap dib(12, 1, 24);
    // Odd columns are white, so the parity of the source column alone tells the expected colour.
    for (int x = 1; x < 12; x += 2) dib.Set(x, 0, 0xFFFFFF);
    QImage target = Target(5, 1, QImage::Format_RGB32);
    Paint(dib, target, QRect(0, 0, 5, 1), QRect(0, 0, 12, 1));
    for (int x = 0; x < 5; ++x) {
        // Multiplying before dividing keeps x = 2 exact: 2.5 * 12 / 5 = 6. The five columns come
        // out white, white, black, black, black.
        const int sx = static_cast<int>(std::floor((x + 0.5) * 12 / 5));  // 1, 3, 6, 8, 10
        EXPECT_EQ(Rgb(target, x, 0), sx % 2 ? 0xFFFFFFu : 0x000000u) << x;
    }
}

// ---- Blocks that can't be drawn, colours beyond the table -----------------------------------------

class Unusable : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(Unusable, DrawsNothing)
{
    QImage target = Target(3, 2, GetParam());
    // A deep copy, which later painting on the target cannot change.
    const QImage untouched = target.copy();
    {
        TestBitmap dib = ThreeByTwo(24);
        // Only the header is rewritten; the block keeps the size for two rows, so the claimed
        // height no longer fits it.
        DibHeader h = DibHeader::Read(dib.Data());
        h.height = 50;  // rows the block doesn't hold
        h.Write(dib.Data());
        EXPECT_EQ(Paint(dib, target, QRect(0, 0, 3, 2), QRect(0, 0, 3, 2)), 0);
    }
    {
        // The header and the memory are in order here; the bit count alone makes the bitmap
        // undrawable.
        TestBitmap dib(3, 2, 2);  // 2 bits per pixel: no such drawing
        EXPECT_EQ(Paint(dib, target, QRect(0, 0, 3, 2), QRect(0, 0, 3, 2)), 0);
    }
    {
        TestBitmap dib = ThreeByTwo(8);
        // The bitmap is 3 × 2, so a source rectangle starting at (5, 5) shares no pixel with it.
        EXPECT_EQ(Paint(dib, target, QRect(0, 0, 3, 2), QRect(5, 5, 2, 2)), 0);  // source beside the bitmap
    }
    QPainter p(&target);
    // An empty block has no header to read, so it must be turned down before the header is looked
    // at.
    EXPECT_EQ(PaintDib(ImageBlock{}, p, QRect(0, 0, 3, 2), QRect(0, 0, 3, 2)), 0);
    p.end();
    // Compared once after the four attempts, so a pixel painted by one of them fails here.
    EXPECT_EQ(target, untouched);
}

TEST_P(Unusable, IndicesBeyondTheTableAreBlack)
{
    // The last argument limits the table to two entries, although an 8-bit pixel can hold indices
    // up to 255.
    TestBitmap dib(2, 1, 8, 2);
    dib.SetColours({0xFFFFFF, 0x00FF00});
    dib.Set(0, 0, 1);
    // Index 7 has no entry. The target starts out filled with kSentinel, so the black expected
    // below must really have been painted.
    dib.Set(1, 0, 7);
    QImage target = Target(2, 1, GetParam());
    EXPECT_EQ(Paint(dib, target, QRect(0, 0, 2, 1), QRect(0, 0, 2, 1)), 1);
    EXPECT_EQ(Rgb(target, 0, 0), 0x00FF00u);
    EXPECT_EQ(Rgb(target, 1, 0), 0x000000u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Unusable, ::testing::Values(QImage::Format_RGB32, QImage::Format_RGB888),
                         [](const ::testing::TestParamInfo<QImage::Format>& info) { return FormatName(info.param); });

// ---- A painter that isn't an image ---------------------------------------------------------------

TEST(PdfPainter, ImageGoesIntoThePage)
{
    // Writes a one-page PDF in memory, with or without the image, and returns its size in bytes.
    auto pdfSize = [](bool withImage) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        QPainter p(&pdf);
        TestBitmap dib = ThreeByTwo(4);
        // Without the image the count is simply set to 2, so the check below holds for both calls.
        const int rows = withImage ? PaintDib(dib.Block(), p, QRect(100, 100, 3000, 2000), QRect(0, 0, 3, 2)) : 2;
        // Ending the painter completes the PDF; before that the buffer would not hold the whole
        // file.
        p.end();
        EXPECT_EQ(rows, 2);
        return buffer.size();
    };
    // The two files differ only in the image, so the larger size shows that it reached the page.
    EXPECT_GT(pdfSize(true), pdfSize(false));
}
