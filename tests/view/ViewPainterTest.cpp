// SPDX-License-Identifier: MIT
#include "view/ViewPainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>

#include "support/QtApplication.h"
#include "support/TestBitmap.h"

namespace {

// Checks what PaintView leaves in a window for a given Viewport, and how large an off-screen
// bitmap it makes on the way. The tests give the pixels of an image their own colours, paint it
// into a magenta QImage and compare single pixels with what belongs there: image, button face or
// untouched magenta. UseQtApplication runs in this variable's initialiser, ahead of the tests.
[[maybe_unused]] const bool g_qt = UseQtApplication();

const QColor kFace(0xC0, 0xC8, 0xD0);
// The same colour as kFace, in the form that Rgb returns; the two must change together.
constexpr uint32_t kFaceRgb = 0xC0C8D0;

uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// A colour for every pixel, told apart over a few thousand pixels.
uint32_t PixelColour(int x, int y)
{
    // Red and green carry the low bytes of x and y, blue the rest in two nibbles. (937, 687) is 3
    // × 256 + 169 and 2 × 256 + 175, so it becomes 0xA9AF32. Colours are unique while both
    // coordinates stay below 4096.
    return (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) | ((x >> 8) << 4 | (y >> 8));
}

TestBitmap Numbered(int w, int h)
{
    TestBitmap dib(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dib.Set(x, y, PixelColour(x, y));
    return dib;
}

// Scroll bars are not set here, so the painting has to follow the scroll position alone.
Viewport MakeViewport(int w, int h, int cw, int ch, int n, int d, int sx = 0, int sy = 0)
{
    Viewport v;
    v.SetImageSize(w, h);
    v.SetClientSize(cw, ch);
    v.SetZoom(n, d);
    v.SetScrollPosition(sx, sy);
    return v;
}

struct Painted {
    QImage window;
    QSize offscreen;
};

Painted Paint(TestBitmap* dib, const Viewport& v, const DrawDimensionsFn& draw = nullptr)
{
    Painted out{QImage(v.ClientWidth(), v.ClientHeight(), QImage::Format_RGB32), {}};
    // Magenta marks the pixels that PaintView left alone, so a gap in the painting cannot pass for
    // button face.
    out.window.fill(Qt::magenta);
    QPainter p(&out.window);
    out.offscreen = PaintView(p, out.window.rect(), v, dib ? dib->Block() : ImageBlock{}, kFace, draw);
    return out;
}

}  // namespace

TEST(ViewBackground, AroundASmallImage)
{
    TestBitmap dib = Numbered(100, 100);
    const Painted r = Paint(&dib, MakeViewport(100, 100, 500, 300, 1, 1));
    EXPECT_EQ(r.offscreen, QSize(100, 100));
    // The image at (200, 100)–(300, 200), the button face everywhere else.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x) {
            const bool onImage = x >= 200 && x < 300 && y >= 100 && y < 200;
            ASSERT_EQ(Rgb(r.window, x, y), onImage ? PixelColour(x - 200, y - 100) : kFaceRgb) << x << "," << y;
        }
}

TEST(ViewBackground, EmptyView)
{
    const Painted r = Paint(nullptr, MakeViewport(0, 0, 320, 200, 1, 1));
    EXPECT_TRUE(r.offscreen.isEmpty());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(Rgb(r.window, x, y), kFaceRgb) << x << "," << y;
}

TEST(ViewBackground, BandsOnlyInsideTheClip)
{
    QImage window(100, 100, QImage::Format_RGB32);
    window.fill(Qt::magenta);
    QPainter p(&window);
    // The first rectangle is the clip, x 10 to 59, the second the image, x 30 to 39. That leaves
    // bands at 10 to 29 and 40 to 59; the image covers the full height, so there are none above or
    // below it.
    EraseViewBackground(p, QRect(10, 10, 50, 50), QRect(30, 0, 10, 100), kFace);
    p.end();
    EXPECT_EQ(Rgb(window, 5, 20), 0xFF00FFu);   // outside the clip
    EXPECT_EQ(Rgb(window, 15, 20), kFaceRgb);   // left band
    EXPECT_EQ(Rgb(window, 35, 20), 0xFF00FFu);  // the image's own area is left alone
    EXPECT_EQ(Rgb(window, 50, 20), kFaceRgb);   // right band
    EXPECT_EQ(Rgb(window, 65, 20), 0xFF00FFu);
}

struct ScrollCase {
    const char* name;
    int w, h, clientW, clientH, n, d, scrollX, scrollY;
    QSize offscreen;
};
void PrintTo(const ScrollCase& row, std::ostream* os) { *os << row.name; }

class ZoomedPaint : public ::testing::TestWithParam<ScrollCase> {};

// Whatever the zoom and scroll, the off-screen image is the visible part only, and each client
// pixel shows the image pixel under its centre.
TEST_P(ZoomedPaint, VisiblePartOnly)
{
    const ScrollCase& c = GetParam();
    TestBitmap dib = Numbered(c.w, c.h);
    const Viewport v = MakeViewport(c.w, c.h, c.clientW, c.clientH, c.n, c.d, c.scrollX, c.scrollY);
    const Painted r = Paint(&dib, v);
    EXPECT_EQ(r.offscreen, c.offscreen);
    // In client coordinates, with the scroll taken off: scrolled to 15000, the left edge is
    // −15000.
    const QRect image = ImageRectInClient(v);
    for (int y = 0; y < c.clientH; y += 7)
        for (int x = 0; x < c.clientW; x += 5) {
            if (!image.contains(x, y)) {
                ASSERT_EQ(Rgb(r.window, x, y), kFaceRgb) << x << "," << y;
                continue;
            }
            // The image pixel under the centre of the client pixel.
            const int ix = static_cast<int>(std::floor((x - image.left() + 0.5) * c.w / image.width()));
            // At 3/2 and scroll 17, client row 0 is row 17 of 300 scaled ones: 17.5 × 200 / 300 =
            // 11.67, so image row 11.
            const int iy = static_cast<int>(std::floor((y - image.top() + 0.5) * c.h / image.height()));
            ASSERT_EQ(Rgb(r.window, x, y), PixelColour(ix, iy)) << x << "," << y;
        }
}

// In both directions the expected size is the smaller of client and scaled image. At 1/3 the width
// 2000 gives 667, which fits into 700, while the height of 500 is cut to 480.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomedPaint,
    ::testing::Values(
        // 32000 × 24000 scaled, scrolled into the middle: a 640 × 480 bitmap, not the scaled image
        ScrollCase{"SixteenfoldScrolled", 2000, 1500, 640, 480, 16, 1, 15000, 11000, QSize(640, 480)},
        ScrollCase{"SixteenfoldAtTheEnd", 2000, 1500, 640, 480, 16, 1, 32000 - 640, 24000 - 480, QSize(640, 480)},
        ScrollCase{"TwentiethCentred", 2000, 1500, 640, 480, 1, 20, 0, 0, QSize(100, 75)},
        ScrollCase{"ThirdCentredOneWay", 2000, 1500, 700, 480, 1, 3, 0, 20, QSize(667, 480)},
        ScrollCase{"ThreeHalvesScrolled", 300, 200, 250, 150, 3, 2, 33, 17, QSize(250, 150)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Measurements, OriginAtTheImageCornerAndCutAtItsEdge)
{
    TestBitmap dib = Numbered(100, 100);
    int32_t gotN = 0, gotD = 0;
    auto draw = [&](QPainter& p, int32_t n, int32_t d) {
        gotN = n;
        gotD = d;
        p.fillRect(QRect(-10, -10, 20, 20), Qt::green);  // reaches past the image's corner
        // The callback's painter counts scaled pixels from the image's corner, so a drawer applies
        // n/d itself: 60 × 2 = 120 and 30 × 2 = 60.
        p.fillRect(QRect(120, 60, 4, 4), Qt::red);       // image point (60, 30) at 2/1
    };
    // Centred: the corner is at client (200, 100).
    Painted r = Paint(&dib, MakeViewport(100, 100, 500, 300, 1, 1), draw);
    EXPECT_EQ(Rgb(r.window, 205, 105), 0x00FF00u);
    EXPECT_EQ(Rgb(r.window, 195, 105), kFaceRgb);
    EXPECT_EQ(Rgb(r.window, 205, 95), kFaceRgb);
    EXPECT_EQ(gotN, 1);
    EXPECT_EQ(gotD, 1);
    // Scrolled to (100, 40) at 2/1: the image point (60, 30) lies at client (20, 20).
    r = Paint(&dib, MakeViewport(100, 100, 150, 120, 2, 1, 100, 40), draw);
    EXPECT_EQ(Rgb(r.window, 21, 21), 0xFF0000u);
    EXPECT_EQ(Rgb(r.window, 0, 0), PixelColour(50, 20));
    EXPECT_EQ(gotN, 2);
}

TEST(PartialRepaint, OffscreenShrinksToTheRepaintedPart)
{
    TestBitmap dib = Numbered(100, 100);
    QImage window(500, 300, QImage::Format_RGB32);
    window.fill(Qt::magenta);
    QPainter p(&window);
    const QSize made =
        PaintView(p, QRect(250, 150, 100, 100), MakeViewport(100, 100, 500, 300, 1, 1), dib.Block(), kFace, nullptr);
    p.end();
    EXPECT_EQ(made, QSize(50, 50));  // (250, 150)–(300, 200) of the image at (200, 100)–(300, 200)
    // (260, 160) lies 10 pixels into the repainted part but 60 into the image. The colour of pixel
    // (10, 10) here would mean that the part's own offset was lost.
    EXPECT_EQ(Rgb(window, 260, 160), PixelColour(60, 60));
    EXPECT_EQ(Rgb(window, 299, 199), PixelColour(99, 99));
    EXPECT_EQ(Rgb(window, 320, 160), kFaceRgb);
    EXPECT_EQ(Rgb(window, 240, 160), 0xFF00FFu);  // outside the repainted part
}
