// SPDX-License-Identifier: MIT
// Labels moved apart where they would overlap, and the scale bar kept clear of them.
#include "dimension/DrawDimensions.h"
#include "dimension/LabelPlacement.h"

#include <gtest/gtest.h>

#include "common/QtConvert.h"
#include "files/Render.h"
#include "files/ReportOverlays.h"
#include "shared/DibHeader.h"
#include "support/QtApplication.h"

// Qt
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>
#include <vector>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

constexpr int32_t kHeight = 150;
constexpr int32_t kWidth = 200;
constexpr ColorRef kRed = MakeColorRef(255, 0, 0);

DimensionStyle Style(bool place)
{
    DimensionStyle style;
    style.dimensionColour = kRed;
    style.numberColour = MakeColorRef(0, 200, 0);
    style.labelFont.height = -12;
    style.labelFont.weight = 400;
    style.labelFont.SetFaceName(u"DejaVu Sans");
    style.tangentDisplay = 2;
    style.labelHalo = true;
    style.placeLabels = place;
    return style;
}

Chain ChainThrough(std::initializer_list<QPoint> centres)
{
    Chain chain;
    for (const QPoint& c : centres) chain.push_back({c.x(), c.y(), c.x(), c.y()});
    return chain;
}

TangentRecord Tangent(QPoint p, QPoint q)
{
    TangentRecord r;
    r.firstCentreX = p.x();
    r.firstCentreRow = kHeight - 1 - p.y();
    r.secondCentreX = q.x();
    r.secondCentreRow = kHeight - 1 - q.y();
    r.firstTouchX = p.x();
    r.firstTouchRow = kHeight - 1 - p.y();
    r.secondTouchX = q.x();
    r.secondTouchRow = kHeight - 1 - q.y();
    return r;
}

// Two tangents whose labels fall on one place, a short chain whose segment and angle
// labels run into each other, and a segment labelled across them.
DimensionModel Crowded()
{
    DimensionModel model;
    model.tangents = {Tangent({40, 60}, {100, 60}), Tangent({40, 62}, {100, 62})};
    model.chains = {ChainThrough({{60, 90}, {90, 92}, {60, 94}, {95, 60}})};
    return model;
}

struct Drawing {
    QImage image;
    std::vector<QRect> labels;
};

Drawing Draw(const DimensionModel& model, const DimensionStyle& style, LabelRoom room = {})
{
    Drawing d{QImage(kWidth, kHeight, QImage::Format_RGB32), {}};
    d.image.fill(QColor(60, 60, 60));
    room.imageWidth = kWidth;
    {
        QPainter p(&d.image);
        DrawDimensions(p, model, style, kHeight, 0, 1, 1, false, 96, 96, &room);
    }
    d.labels = room.drawn;
    return d;
}

int OverlappingPairs(const std::vector<QRect>& boxes)
{
    int pairs = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) pairs += boxes[i].intersects(boxes[j]) ? 1 : 0;
    return pairs;
}

TEST(LabelPlacement, OverlappingLabelsEndUpDisjoint)
{
    const Drawing described = Draw(Crowded(), Style(false));
    const Drawing placed = Draw(Crowded(), Style(true));
    ASSERT_EQ(described.labels.size(), 2u + 3u + 2u);  // two tangents, three segments, two angles
    ASSERT_EQ(placed.labels.size(), described.labels.size());
    EXPECT_GE(OverlappingPairs(described.labels), 3) << "the fixture crowds its labels";
    EXPECT_EQ(OverlappingPairs(placed.labels), 0);
    // The first label keeps its place; every label stays on the image.
    EXPECT_EQ(placed.labels.front(), described.labels.front());
    for (const QRect& box : placed.labels) EXPECT_TRUE(QRect(0, 0, kWidth, kHeight).contains(box)) << box.x();
}

// Off, each label sits where it is described, overlapping or not, and what is drawn is the
// described drawing; on, labels that overlap nothing stay there too.
TEST(LabelPlacement, OffIsTheDescribedPlacementAndFreeLabelsNeverMove)
{
    const DimensionModel crowded = Crowded();
    QImage plain(kWidth, kHeight, QImage::Format_RGB32);
    plain.fill(QColor(60, 60, 60));
    {
        QPainter p(&plain);
        DrawDimensions(p, crowded, Style(false), kHeight, 0, 1, 1, false, 96, 96);
    }
    LabelRoom keepOff;
    keepOff.keepClear = {QRect(0, 0, kWidth, kHeight)};  // placement off: nothing to keep off
    EXPECT_EQ(Draw(crowded, Style(false), keepOff).image, plain);
    // The described place of the first tangent's label: its cell's bottom-left corner 10
    // right of and 10 above the segment's middle, (70, 60), with the halo around it.
    const QFontMetrics metrics(LabelQFont(Style(false).labelFont));
    const QRect cell(80 - 1, 50 - metrics.height() - 1, metrics.horizontalAdvance("60.00px") + 2, metrics.height() + 2);
    EXPECT_EQ(Draw(crowded, Style(false)).labels.front(), cell);

    DimensionModel apart;
    apart.chains = {ChainThrough({{20, 40}, {180, 40}, {180, 130}})};
    apart.tangents = {Tangent({20, 120}, {90, 120})};
    const Drawing off = Draw(apart, Style(false));
    ASSERT_EQ(OverlappingPairs(off.labels), 0);
    EXPECT_EQ(Draw(apart, Style(true)).image, off.image);
}

// A label that finds no free place on the image stays where it is described: no number is lost.
TEST(LabelPlacement, ALabelWithNoRoomLeftStaysAtItsPlace)
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 100}, {120, 100}})};
    LabelRoom full;
    full.keepClear = {QRect(0, 0, kWidth, kHeight)};
    const Drawing kept = Draw(model, Style(true), full);
    EXPECT_EQ(kept.labels, Draw(model, Style(false)).labels);
    EXPECT_EQ(kept.image, Draw(model, Style(false)).image);
}

TEST(LabelPlacement, PlacedLabelsKeepOffBoxesKeptClear)
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 100}, {120, 100}})};
    const QRect own = Draw(model, Style(false)).labels.at(0);
    LabelRoom room;
    room.keepClear = {own.adjusted(-3, -3, 3, 3)};
    const Drawing moved = Draw(model, Style(true), room);
    ASSERT_EQ(moved.labels.size(), 1u);
    EXPECT_FALSE(moved.labels[0].intersects(room.keepClear[0]));
    // Slid along its segment: still right above it.
    EXPECT_EQ(moved.labels[0].top(), own.top());
}

TEST(LabelGrid, FreeWhereNoBoxOverlaps)
{
    // Cells of one pixel: boxes that only touch are apart.
    LabelGrid grid({-200, -200, 1000, 200}, 1);
    grid.Add({10, 10, 40, 22});
    grid.Add({-100, -100, 900, -90});
    grid.Add({2000, 0, 2100, 50});  // outside the region: not kept
    struct Case {
        LabelBox box;
        bool free;
    };
    const Case cases[] = {
        {{40, 10, 60, 22}, true},                                                            // touching on the right
        {{39, 10, 60, 22}, false},                                                           // one column over it
        {{10, 22, 40, 30}, true},                                                            // touching below
        {{-50, -95, -40, -80}, false}, {{500, -89, 510, -70}, true}, {{0, 0, 0, 50}, true},  // empty
    };
    for (const Case& c : cases) EXPECT_EQ(grid.IsFree(c.box), c.free) << c.box.left << "," << c.box.top;
    // Cells of four pixels: a box within the same cell as another is not free.
    LabelGrid coarse({0, 0, 100, 100}, 4);
    coarse.Add({10, 10, 18, 20});                   // its last column, 17, lies in the cell 16 to 19
    EXPECT_FALSE(coarse.IsFree({18, 10, 30, 20}));  // apart by pixels, not by cells
    EXPECT_TRUE(coarse.IsFree({20, 10, 30, 20}));
}

// The render: a chain labelled in the image's bottom-right corner, where the scale bar
// goes. The bar's pixels meet no label's box.
TEST(LabelPlacement, TheScaleBarKeepsClearOfLabels)
{
    DibHeader header;
    header.width = kWidth;
    header.height = kHeight;
    header.planes = 1;
    header.bitCount = 24;
    ImageBlock block;
    block.length = DibHeader::kSize + static_cast<size_t>(DibStride(24, kWidth)) * kHeight;
    block.data = static_cast<uint8_t*>(std::calloc(1, block.length));
    ASSERT_TRUE(block.data);
    header.Write(block.data);

    for (const bool place : {false, true}) {
        ViewSettings settings;
        settings.labelFont = Style(place).labelFont;
        settings.dimensionColour = kRed;
        settings.placeLabels = place ? 1 : 0;
        DimensionModel model;
        model.chains = {ChainThrough({{110, 145}, {190, 125}, {170, 100}})};  // no long horizontal run
        RenderAdditions additions;
        additions.scaleBar = true;
        additions.scaleBarPixels = 50;
        additions.scaleBarLabel = "50 px";
        ImageBlock rendered = RenderMeasurement(block, settings, model, kHeight, additions);
        ASSERT_TRUE(rendered.data);
        // The labels as the render placed them.
        LabelRoom room;
        room.keepClear = {ScaleBarBoxBottomRight(kWidth, kHeight, 50, "50 px", StyleOfSettings(settings))};
        const Drawing labels = Draw(model, StyleOfSettings(settings), room);
        // The bar: rows holding a run of 50 pixels of the dimension colour.
        QRect bar;
        const int64_t stride = DibStride(24, kWidth);
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* row = rendered.data + DibHeader::kSize + stride * (kHeight - 1 - y);
            int run = 0;
            for (int x = 0; x < kWidth; ++x) {
                const bool red = row[3 * x] == 0 && row[3 * x + 1] == 0 && row[3 * x + 2] == 255;
                run = red ? run + 1 : 0;
                if (run >= 50) bar |= QRect(x - 49, y, 50, 1);
            }
        }
        std::free(rendered.data);
        ASSERT_FALSE(bar.isEmpty()) << place;
        ASSERT_FALSE(labels.labels.empty());
        for (const QRect& label : labels.labels) EXPECT_FALSE(label.intersects(bar)) << place << " " << label.x();
        if (!place) EXPECT_LT(bar.right(), kWidth / 2) << "the bar leaves the corner the labels hold";
    }
    std::free(block.data);
}

}  // namespace
