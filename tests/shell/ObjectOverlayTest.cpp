// SPDX-License-Identifier: MIT
// The object overlay: outline points and numbers on screen, nowhere else.
#include "support/QtApplication.h"

#include "files/Render.h"
#include "shared/DibHeader.h"
#include "print/PrintCommands.h"
#include "print/PrintPage.h"
#include "document/CommandIds.h"
#include "shell/ObjectViewFixture.h"

#include <QtGui/QPainter>

#include "common/MulDiv.h"
#include "view/ObjectOverlay.h"
#include "view/ZoomSampling.h"

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

constexpr uint32_t kYellow = 0xFFFF00;  // the default object colour
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// What the screen should show of SquareAndBar() at zoom z : 1 for image pixel (x, y).
uint32_t Expected(int x, int y)
{
    const bool square = x >= 2 && x <= 4 && y >= 1 && y <= 3;
    const bool bar = x >= 7 && x <= 10 && y >= 5 && y <= 6;
    if (square && x == 3 && y == 2) return kWhite;  // the square's one inner pixel
    return square || bar ? kYellow : kBlack;
}

class ObjectOverlay : public ObjectViewFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ObjectOverlay, OutlinePointsCoverTheScreenPixelsOfTheirImagePixels)
{
    const int zoom = GetParam();
    Show(SquareAndBar(), 12 * zoom, 8 * zoom);
    while (view->ZoomNumerator() < zoom) ASSERT_TRUE(view->ZoomIn());
    ASSERT_EQ(view->ZoomNumerator(), zoom);
    ASSERT_EQ(view->ZoomDenominator(), 1);
    const QImage shown = Painted();
    ASSERT_EQ(shown.size(), QSize(12 * zoom, 8 * zoom));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(Rgb(shown, x, y), Expected(x / zoom, y / zoom)) << "screen pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Zooms, ObjectOverlay, ::testing::Values(1, 4),
                         [](const auto& info) { return "Zoom" + std::to_string(info.param); });

TEST_F(ObjectViewFixture, ShowObjectsTurnsTheOverlayOffAndOn)
{
    Show(SquareAndBar(), 12, 8);
    CommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(kCmdShowObjects, state));
    EXPECT_TRUE(state.checked) << "shown by default";
    ASSERT_TRUE(view->OnCommand(kCmdShowObjects));
    view->OnUpdateCommand(kCmdShowObjects, state);
    EXPECT_FALSE(state.checked);
    EXPECT_EQ(view->Settings().showObjects, 0);
    const QImage plain = Painted();
    EXPECT_EQ(Rgb(plain, 2, 1), kWhite);
    EXPECT_EQ(Rgb(plain, 8, 6), kWhite);
    view->OnCommand(kCmdShowObjects);
    EXPECT_EQ(Rgb(Painted(), 8, 6), kYellow);
}

// A 100 × 60 image with two white squares: 44 × 44 at (5, 5), room for its number twice over,
// and 20 × 20 at (70, 20), which would hold its number but be covered by it.
ImageBlock TwoSizes()
{
    TestBitmap bitmap(100, 60, 24);
    bitmap.FillRect(5, 5, 44, 44, kWhite).FillRect(70, 20, 20, 20, kWhite);
    return bitmap.Release();
}

// Whether anything other than the white object shows inside `inner`.
bool NumberInside(const QImage& shown, const QRect& inner)
{
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (Rgb(shown, x, y) != kWhite) return true;
    return false;
}

TEST_F(ObjectViewFixture, ANumberShowsInTheMiddleOfAnObjectTwiceItsSize)
{
    Show(TwoSizes(), 100, 60);
    ASSERT_EQ(document.objectSet.objects.size(), 2u);
    const QImage shown = Painted();
    EXPECT_TRUE(NumberInside(shown, QRect(6, 6, 42, 42)));
    EXPECT_FALSE(NumberInside(shown, QRect(6, 6, 42, 8))) << "the number sits in the middle, not at the top";
    EXPECT_FALSE(NumberInside(shown, QRect(71, 21, 18, 18))) << "a number would cover the small square";
    // The digits are drawn in the object colour with a halo.
    bool yellow = false;
    for (int y = 6; y < 48; ++y)
        for (int x = 6; x < 48; ++x) yellow |= Rgb(shown, x, y) == kYellow;
    EXPECT_TRUE(yellow);

    // A chain's circle at the big square's centre takes the number's place.
    ASSERT_TRUE(view->OnCommand(kCmdCentreDistance));
    Press(QPoint(27, 27));
    ASSERT_EQ(document.dimensions.chains.back().size(), 1u);
    const QImage dimensioned = Painted();
    int digits = 0;
    for (int y = 6; y < 48; ++y)
        for (int x = 6; x < 48; ++x) digits += Rgb(dimensioned, x, y) == kYellow;
    EXPECT_EQ(digits, 0);

    while (view->ZoomOut()) {}
    ASSERT_EQ(view->ZoomDenominator(), 20);
    const QImage reduced = Painted();
    // 100 × 60 at 1 / 20 is 5 × 3 screen pixels in the middle of the window: no room for a
    // number, and the outlines cover the pixels that hold them.
    const QRect image((100 - 5) / 2, (60 - 3) / 2, 5, 3);
    int coloured = 0;
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x) {
            if (!image.contains(x, y)) continue;
            const uint32_t c = Rgb(reduced, x, y);
            EXPECT_TRUE(c == kYellow || c == kBlack || c == kWhite) << x << ", " << y;
            coloured += c == kYellow;
        }
    EXPECT_GT(coloured, 0) << "a reduced outline still shows";
}

// Any zoom, drawn straight onto an image at an offset as the view's paint does: every outline
// point lights the screen pixels that show it, and nothing lights far from an outline point
// (exactly nothing at 1 : 1 and above; reduced, a pixel of the coarser level may spill onto the
// neighbouring screen pixel).
struct ZoomCase {
    int32_t n, d;
    int offsetX, offsetY;  // where the image's top-left corner lies on the target
};

class OverlayAtAnyZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(OverlayAtAnyZoom, LightsExactlyTheOutlinePointsScreenPixels)
{
    const auto [n, d, offsetX, offsetY] = GetParam();
    TestBitmap bitmap(301, 203, 24);
    for (int i = 0; i < 40; ++i)  // blobs of many sizes, some touching
        bitmap.FillRect((i * 37) % 290, (i * 53) % 190, 2 + i % 9, 1 + (i * 7) % 13, kWhite);
    MeasurementDocument document(UniqueImageBlock(bitmap.Release()));
    Segment(document.objectSet, *document.Descriptor());
    const ObjectOverlayIndex index(document.objectSet, 301, 203);
    QFont huge;
    huge.setPixelSize(400);  // no number fits anywhere: only the outlines are drawn
    const NumberStamps numbers(huge, QColor(Qt::yellow), QColor());

    const int64_t sw = MulDiv(n, 301, d), sh = MulDiv(n, 203, d);
    QImage target(200, 150, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter p(&target);
        p.translate(offsetX, offsetY);
        DrawObjectOverlay(p, index, n, d, QColor(Qt::yellow), numbers);
    }
    // The screen pixels of every outline point, on the whole scaled image.
    QImage expected(static_cast<int>(sw), static_cast<int>(sh), QImage::Format_Mono);
    expected.fill(0);
    for (const CRally& object : document.objectSet.objects)
        for (const PixelPos q : object.outline.pixels) {
            const DestinationSpan sx = DestinationOf(q.x, 301, sw), sy = DestinationOf(202 - q.row, 203, sh);
            for (int64_t y = sy.first; y < sy.end; ++y)
                for (int64_t x = sx.first; x < sx.end; ++x) expected.setPixel(int(x), int(y), 1);
        }
    const int spill = n >= d ? 0 : 1;
    const auto nearExpected = [&](int x, int y) {
        for (int dy = -spill; dy <= spill; ++dy)
            for (int dx = -spill; dx <= spill; ++dx)
                if (QRect(0, 0, int(sw), int(sh)).contains(x + dx, y + dy) && expected.pixelIndex(x + dx, y + dy))
                    return true;
        return false;
    };
    for (int ty = 0; ty < target.height(); ++ty)
        for (int tx = 0; tx < target.width(); ++tx) {
            const int x = tx - offsetX, y = ty - offsetY;
            const bool lit = Rgb(target, tx, ty) == kYellow;
            const bool onImage = x >= 0 && y >= 0 && x < sw && y < sh;
            if (onImage && expected.pixelIndex(x, y)) {
                ASSERT_TRUE(lit) << "outline point not shown at " << x << ", " << y;
            }
            if (lit) {
                ASSERT_TRUE(onImage && nearExpected(x, y)) << "lit far from any outline point at " << x << ", " << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Zooms, OverlayAtAnyZoom,
                         ::testing::Values(ZoomCase{1, 1, 0, 0}, ZoomCase{1, 1, -50, -20}, ZoomCase{3, 2, -7, -3},
                                           ZoomCase{16, 1, -1000, -900}, ZoomCase{4, 5, 5, 4}, ZoomCase{2, 3, 0, 0},
                                           ZoomCase{1, 3, 30, 20}, ZoomCase{37, 100, 10, 10}, ZoomCase{1, 20, 3, 3}),
                         [](const auto& info) {
                             const ZoomCase& c = info.param;
                             return std::to_string(c.n) + "over" + std::to_string(c.d) + "at" +
                                    std::to_string(c.offsetX < 0 ? -c.offsetX : c.offsetX) +
                                    (c.offsetX < 0 ? "Scrolled" : "Centred");
                         });

// Export and printing keep the picture without the overlay: the objects stay white.
TEST_F(ObjectViewFixture, ExportAndPrintShowNoOverlay)
{
    Show(SquareAndBar(), 12, 8);
    ASSERT_EQ(view->Settings().showObjects, 1);
    ASSERT_EQ(Rgb(Painted(), 8, 6), kYellow) << "on screen the overlay is there";

    ImageBlock rendered = RenderView(*view);
    ASSERT_NE(rendered.data, nullptr);
    const DibHeader h = DibHeader::Read(rendered.data);
    ASSERT_EQ(h.width, 12);
    const size_t stride = static_cast<size_t>(DibStride(24, 12));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const uint8_t* p = rendered.data + DibHeader::kSize + static_cast<size_t>(7 - y) * stride + 3 * x;
            const uint32_t rgb = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            ASSERT_EQ(rgb, Expected(x, y) == kBlack ? kBlack : kWhite) << "exported pixel " << x << ", " << y;
        }
    ReleaseImageBlock(rendered);

    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&page);
    PrintInputs in = ViewPrintInputs(*view, page, page.rect());
    in.timeFormat = std::u16string();
    PrintPage(painter, in);
    painter.end();
    int white = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            ASSERT_NE(Rgb(page, x, y), kYellow) << "printed pixel " << x << ", " << y;
            white += Rgb(page, x, y) == kWhite;
        }
    EXPECT_GT(white, 0) << "the objects are on the page";
}

}  // namespace
