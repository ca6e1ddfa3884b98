// SPDX-License-Identifier: MIT
#include "dimension/DrawDimensions.h"

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "common/QtConvert.h"
#include "dimension/Measurements.h"
#include "support/QtApplication.h"

// Qt
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

#include <cmath>
#include <functional>

namespace {

// Draws chains and tangents into small images and checks the pixels: lines and circles in red,
// labels and tangent leaders in blue, halos in white or black. Draw paints a model onto a blank
// image, Is and BoxOf find pixels by exact colour, and ExpectLabelAt compares a label with the
// same text painted here. Positions follow from the model by the zoom, while leaders, arcs and
// fonts keep their screen size unless scaling for paper is on. g_qt is initialised before main, so
// UseQtApplication has run before a test touches a font.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// The height of the measured image, which turns rows into y as 199 - row. The canvas from Blank is
// larger, 240 by 240, and isn't involved in that.
constexpr int32_t kHeight = 200;
constexpr ColorRef kRed = MakeColorRef(255, 0, 0);   // dimension colour
constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);  // number colour

// The defaults draw both kinds of tangent. Two pure colours keep lines and labels apart, so that a
// search by colour finds one without the other.
DimensionStyle Style(int32_t unitChoice = 0, int32_t tangentDisplay = 2)
{
    DimensionStyle style;
    style.dimensionColour = kRed;
    style.numberColour = kBlue;
    style.labelFont.height = -12;
    style.labelFont.weight = 400;
    style.labelFont.SetFaceName(u"DejaVu Sans");
    style.unitChoice = unitChoice;
    style.tangentDisplay = tangentDisplay;
    return style;
}

QImage Blank(int size = 240)
{
    // A format without alpha: the pixels read back opaque and can be compared directly with
    // QColor::rgb().
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The defaults are a screen at zoom 1 for an image without a resolution. The zoom is numerator /
// denominator, and deviceDpiY has an effect only together with scaleFont.
struct DrawCall {
    int32_t xPelsPerMeter = 0;
    int32_t numerator = 1;
    int32_t denominator = 1;
    bool scaleFont = false;
    int deviceDpiY = 96;
};

QImage Draw(const DimensionModel& model, const DimensionStyle& style, DrawCall call = {})
{
    QImage image = Blank();
    QPainter painter(&image);
    // The last argument is the screen's resolution, against which deviceDpiY is set: 192 over 96
    // doubles the font on paper.
    DrawDimensions(painter, model, style, kHeight, call.xPelsPerMeter, call.numerator, call.denominator, call.scaleFont,
                   call.deviceDpiY, 96);
    painter.end();
    return image;
}

// The match is exact, so a pixel blended by antialiasing counts as neither colour.
bool Is(const QImage& image, int x, int y, ColorRef c) { return image.pixel(x, y) == ToQColor(c).rgb(); }

// The box of the pixels of one colour that pass a filter; empty when none.
QRect BoxOf(const QImage& image, ColorRef c, const std::function<bool(int, int)>& keep = nullptr)
{
    // Uniting an empty QRect with a pixel's box gives that box, so the first match starts the
    // result.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Is(image, x, y, c) && (!keep || keep(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// A tangent record between two touch points given in image coordinates (y from the top).
TangentRecord Tangent(QPoint p, QPoint q, int32_t outer = 1, QPoint c1 = {0, 0}, QPoint c2 = {0, 0})
{
    // The model stores rows from the bottom, so y 50 becomes row 149. Centres left at their
    // default put both circles into the top-left corner, away from the pixels such a test looks
    // at.
    TangentRecord r;
    r.firstCentreX = c1.x();
    r.firstCentreRow = kHeight - 1 - c1.y();
    r.secondCentreX = c2.x();
    r.secondCentreRow = kHeight - 1 - c2.y();
    r.firstTouchX = p.x();
    r.firstTouchRow = kHeight - 1 - p.y();
    r.secondTouchX = q.x();
    r.secondTouchRow = kHeight - 1 - q.y();
    r.outer = outer;
    return r;
}

Chain ChainThrough(std::initializer_list<QPoint> centres)
{
    Chain chain;
    for (const QPoint& c : centres) chain.push_back({c.x(), c.y(), c.x(), c.y()});
    return chain;
}

// The label as the drawing must show it: its text cell's bottom-left corner at (x, y).
QImage ExpectedLabel(const QString& text, int x, int y)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font = ToQFont(Style().labelFont);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(ToQColor(kBlue));
    // drawText places the baseline, not the bottom of the text cell, so the text is raised by the
    // descent to make the cell end at y.
    painter.drawText(QPoint(x, y - QFontMetrics(painter.font()).descent()), text);
    return image;
}

QFontMetrics LabelMetrics()
{
    QFont font = ToQFont(Style().labelFont);
    font.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(font);
}

// The label's text cell, its bottom-left corner at (x, y), holds exactly the
// pixels of the expected label.
void ExpectLabelAt(const QImage& drawn, const QString& text, int x, int y)
{
    const QImage expected = ExpectedLabel(text, x, y);
    QFont font = ToQFont(Style().labelFont);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    // The cell covers y - height to y - 1, the row y itself being just below it.
    const QRect cell(x, y - metrics.height(), metrics.horizontalAdvance(text), metrics.height());
    int differing = 0;
    int textPixels = 0;
    for (int py = cell.top(); py <= cell.bottom(); ++py) {
        for (int px = cell.left(); px <= cell.right(); ++px) {
            textPixels += Is(expected, px, py, kBlue) ? 1 : 0;
            // Only blue or not blue is compared, so a red line through the cell makes no
            // difference unless it covers the text.
            differing += Is(expected, px, py, kBlue) != Is(drawn, px, py, kBlue) ? 1 : 0;
        }
    }
    // Guards against an empty comparison: if the font painted nothing, a drawing without a label
    // would match as well.
    EXPECT_GT(textPixels, 10);
    EXPECT_EQ(differing, 0) << text.toStdString();
}

TEST(DrawDimensions, EmptyListsDrawNothingAndLeaveThePainterAlone)
{
    QImage image = Blank();
    QPainter painter(&image);
    const QPen pen(Qt::green, 3);
    const QFont font("DejaVu Serif", 30);
    painter.setPen(pen);
    painter.setBrush(Qt::yellow);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Zoom 2 and a font scaled for 600 dpi are passed on purpose, as settings that would show on
    // the painter if they leaked out of the call.
    DrawDimensions(painter, DimensionModel{}, Style(), kHeight, 0, 2, 1, true, 600, 96);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), QBrush(Qt::yellow));
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    EXPECT_EQ(image, Blank());
}

TEST(DrawDimensions, RestoresThePainterAfterDrawing)
{
    QImage image = Blank();
    QPainter painter(&image);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::yellow);
    painter.setBackgroundMode(Qt::OpaqueMode);
    DimensionModel model;
    // Three centres with a corner bring lines, circles, length labels and an angle into play, so
    // the painter's state is really changed before it is restored.
    model.chains = {ChainThrough({{20, 60}, {40, 60}, {40, 40}})};
    DrawDimensions(painter, model, Style(), kHeight, 0, 1, 1, false, 96, 96);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), QBrush(Qt::yellow));
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
    painter.end();
    // Without this check a call that drew nothing would pass as having restored the painter.
    EXPECT_NE(image, Blank());
}

TEST(DrawDimensions, TangentSegmentWithLeaderAndLengthLabel)
{
    DimensionModel model;
    model.tangents = {Tangent({20, 50}, {32, 50}, 1, {20, 80}, {32, 80})};
    const QImage image = Draw(model, Style(1));
    // The segment in the dimension colour; the leader from the midpoint
    // (26, 50) 10 right and 10 up in the number colour.
    for (int x = 20; x <= 25; ++x) EXPECT_TRUE(Is(image, x, 50, kRed)) << x;
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(Is(image, 26 + k, 50 - k, kBlue)) << k;
    // The leader runs up and to the right only; nothing of it may lie below and left of the
    // midpoint.
    EXPECT_FALSE(Is(image, 25, 51, kBlue));
    // Without a resolution the length reads in pixels, whatever the unit choice.
    ASSERT_EQ(LengthLabel(12.0, 0, 1), "12.00px");
    // The label starts where the leader ends: (26 + 10, 50 - 10).
    ExpectLabelAt(image, "12.00px", 36, 40);
    // Circles of radius 2 around both centres.
    EXPECT_EQ(BoxOf(image, kRed, [](int, int y) { return y > 70; }), QRect(QPoint(18, 78), QPoint(34, 82)));
}

struct UnitCase {
    int32_t unitChoice;
    const char* label;
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << "unit " << c.unitChoice << ": " << c.label; }
class DrawnLengthUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(DrawnLengthUnits, LabelFiftyPixelsAtTenThousandPixelsPerMetre)
{
    DimensionModel model;
    model.tangents = {Tangent({20, 50}, {70, 50})};
    DrawCall call;
    call.xPelsPerMeter = 10000;
    const QImage image = Draw(model, Style(GetParam().unitChoice), call);
    // The midpoint is (45, 50), and the leader adds 10 to the right and 10 up.
    ExpectLabelAt(image, GetParam().label, 45 + 10, 40);
}

// 50 pixels at 10000 per metre are 5 mm or 5000 um. Choice 7 names no unit and falls back to
// micrometres like choice 0.
INSTANTIATE_TEST_SUITE_P(Units, DrawnLengthUnits,
                         testing::Values(UnitCase{1, "5.00mm"}, UnitCase{0, "5000.00um"}, UnitCase{7, "5000.00um"}),
                         [](const auto& info) { return "Unit" + NumberName(info.param.unitChoice); });

struct DisplayCase {
    int32_t choice;
    bool outerDrawn;
    bool innerDrawn;
};
void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << "choice " << c.choice << (c.outerDrawn ? ": outer" : ":") << (c.innerDrawn ? " inner" : "");
}
class DrawnTangentDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(DrawnTangentDisplay, DrawsOnlyTheChosenKind)
{
    DimensionModel model;
    // The outer tangent and its circles lie in the upper part, the inner one's below, so a single
    // pixel tells which was drawn. The circles have to vanish together with their line.
    model.tangents = {Tangent({20, 30}, {120, 30}, 1, {20, 60}, {120, 60}),
                      Tangent({20, 150}, {120, 150}, 0, {20, 180}, {120, 180})};
    const QImage image = Draw(model, Style(0, GetParam().choice));
    EXPECT_EQ(Is(image, 60, 30, kRed), GetParam().outerDrawn);
    EXPECT_EQ(Is(image, 20, 58, kRed), GetParam().outerDrawn);  // its circle
    EXPECT_EQ(Is(image, 60, 150, kRed), GetParam().innerDrawn);
    EXPECT_EQ(Is(image, 20, 178, kRed), GetParam().innerDrawn);
}

// 0 keeps the outer tangents and 1 the inner ones; 5 lies outside the known choices and draws
// both, as 2 does.
INSTANTIATE_TEST_SUITE_P(Choices, DrawnTangentDisplay,
                         testing::Values(DisplayCase{0, true, false}, DisplayCase{1, false, true},
                                         DisplayCase{2, true, true}, DisplayCase{5, true, true}),
                         [](const auto& info) { return "Choice" + NumberName(info.param.choice); });

// Dimension-colour pixels at a distance of 10 ± 0.8 from c, in an angle range (degrees, counter-clockwise on screen).
int ArcPixels(const QImage& image, QPoint c, double from, double to)
{
    int count = 0;
    for (int y = c.y() - 12; y <= c.y() + 12; ++y) {
        for (int x = c.x() - 12; x <= c.x() + 12; ++x) {
            const double dx = x - c.x();
            // y grows downwards in the image, so the difference is turned round to make angles run
            // counter-clockwise as seen.
            const double dy = c.y() - y;
            const double r = std::hypot(dx, dy);
            double angle = std::atan2(dy, dx) * 180.0 / M_PI;
            // atan2 gives -180 to 180; the callers' ranges run from 0 to 360.
            if (angle < 0) angle += 360.0;
            // The ring from 9.2 to 10.8 leaves out the angle's leader, whose end at (6, 6) is only
            // about 8.5 from the corner. The segments cross the ring as well, so callers keep
            // their ranges 10 degrees clear of them.
            if (std::fabs(r - 10.0) <= 0.8 && angle > from && angle < to && Is(image, x, y, kRed)) ++count;
        }
    }
    return count;
}

TEST(DrawDimensions, StraightChainArcRunsLeftAndLabels180)
{
    DimensionModel model;
    model.chains = {ChainThrough({{40, 20}, {40, 100}, {40, 180}})};
    const QImage image = Draw(model, Style());
    // From straight up (90) counter-clockwise through the left to straight down.
    EXPECT_GT(ArcPixels(image, {40, 100}, 100, 260), 15);
    // This and the next check cover the right side, where an arc drawn the wrong way round would
    // appear; at 180 degrees both ways have the same size.
    EXPECT_EQ(ArcPixels(image, {40, 100}, 280, 360), 0);
    EXPECT_EQ(ArcPixels(image, {40, 100}, 0, 80), 0);
    EXPECT_EQ(AngleLabel(ComputeAngleArc(40, 20, 40, 100, 40, 180).value), "180.000");
    ExpectLabelAt(image, "180.000", 46, 106);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(Is(image, 40 + k, 100 + k, kRed)) << k;
    // The segment labels, 80.00px, centred beside each segment's midpoint.
    ASSERT_EQ(LengthLabel(80.0, 0, 0), "80.00px");
}

TEST(DrawDimensions, RightAngleAtZoomTwoKeepsLeadersArcAndFontUnscaled)
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 60}, {40, 60}, {40, 40}})};
    DrawCall call;
    call.numerator = 2;
    const QImage image = Draw(model, Style(), call);
    // The corner (40, 60) at zoom 2.
    const QPoint b(80, 120);
    // The arc spans the upper-left quadrant, between BC (up) and BA (left), at radius 10.
    EXPECT_GT(ArcPixels(image, b, 100, 170), 8);
    EXPECT_EQ(ArcPixels(image, b, 190, 260), 0);
    EXPECT_EQ(ArcPixels(image, b, 280, 350), 0);
    EXPECT_EQ(AngleLabel(ComputeAngleArc(20, 60, 40, 60, 40, 40).value), "90.000");
    // The angle leader is 6 long and its label, at the screen font size, starts at its end.
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(Is(image, b.x() + k, b.y() + k, kRed)) << k;
    // A leader scaled with the zoom would be 12 long and would cover this pixel.
    EXPECT_FALSE(Is(image, b.x() + 7, b.y() + 7, kRed));
    ExpectLabelAt(image, "90.000", b.x() + 6, b.y() + 6);
}

TEST(DrawDimensions, CirclesScaleWhileTheTangentLeaderStaysTenLongAtZoomTwo)
{
    DimensionModel model;
    model.tangents = {Tangent({20, 50}, {32, 50}, 1, {30, 90}, {80, 90})};
    DrawCall call;
    call.numerator = 2;
    const QImage zoomed = Draw(model, Style(), call);
    // Midpoint (52, 100) on screen: the leader ends at (62, 90), and the label,
    // still the length in image pixels, starts there.
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(Is(zoomed, 52 + k, 100 - k, kBlue)) << k;
    // The leader starts at the midpoint and must not reach past it to the lower left.
    EXPECT_FALSE(Is(zoomed, 51, 101, kBlue));
    ExpectLabelAt(zoomed, "12.00px", 62, 90);
    // Circles of radius 4 around the scaled centres (60, 180) and (160, 180).
    EXPECT_EQ(BoxOf(zoomed, kRed, [](int x, int y) { return y > 150 && x < 100; }),
              QRect(QPoint(56, 176), QPoint(64, 184)));
    // The filter splits the picture at x 100, between the two circles, so that each one's box is
    // measured alone.
    EXPECT_EQ(BoxOf(zoomed, kRed, [](int x, int y) { return y > 150 && x > 100; }),
              QRect(QPoint(156, 176), QPoint(164, 184)));
}

TEST(DrawDimensions, ChainLengthLabelsSitCentredAboveTheSegment)
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 100}, {80, 100}})};
    const QImage image = Draw(model, Style());
    const QRect text = BoxOf(image, kBlue);
    ASSERT_FALSE(text.isEmpty());
    // The segment lies on y 100, so the whole label has to end above it.
    EXPECT_LE(text.bottom(), 99);
    // The box holds the painted glyphs, not the text cell, and the cell's blank margins are
    // uneven; hence 2 pixels of tolerance around the midpoint (20 + 80) / 2 = 50.
    EXPECT_NEAR((text.left() + text.right()) / 2.0, 50.0, 2.0);
    EXPECT_EQ(LengthLabel(60.0, 0, 0), "60.00px");
}

TEST(DrawDimensions, OneElementChainIsOneCircle)
{
    DimensionModel model;
    // The empty second chain must be passed over without drawing or failing.
    model.chains = {ChainThrough({{50, 50}}), Chain{}};
    const QImage image = Draw(model, Style());
    // Radius 2 around 50 gives 48 to 52 in both directions.
    EXPECT_EQ(BoxOf(image, kRed), QRect(QPoint(48, 48), QPoint(52, 52)));
    EXPECT_TRUE(BoxOf(image, kBlue).isEmpty());
}

TEST(DrawDimensions, PrintingScalesTheFontByTheDeviceResolution)
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 100}, {80, 100}})};
    DrawCall screen;
    screen.deviceDpiY = 192;  // ignored without font scaling
    DrawCall paper = screen;
    paper.scaleFont = true;
    const int screenHeight = BoxOf(Draw(model, Style(), screen), kBlue).height();
    const int paperHeight = BoxOf(Draw(model, Style(), paper), kBlue).height();
    EXPECT_EQ(screenHeight, BoxOf(Draw(model, Style()), kBlue).height());
    // 192 / 96 asks for twice the size, but glyph heights are whole pixels, so the ratio only
    // comes near 2.
    EXPECT_NEAR(static_cast<double>(paperHeight) / screenHeight, 2.0, 0.35);
}

struct HaloCase {
    const char* name;
    ColorRef number;
    ColorRef halo;
};
void PrintTo(const HaloCase& row, std::ostream* os) { *os << row.name; }

class HaloColourTest : public ::testing::TestWithParam<HaloCase> {};

TEST_P(HaloColourTest, StandsOutFromTheNumberColour) { EXPECT_EQ(HaloColour(GetParam().number), GetParam().halo); }

constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);

// The halo is black behind bright numbers and white behind dark ones, and for grays the change
// lies between 127 and 128. Green, red and blue all have one channel at 255, yet only green gets
// black, so the channels can't count equally.
INSTANTIATE_TEST_SUITE_P(Colours, HaloColourTest,
                         ::testing::Values(HaloCase{"DefaultGreen", MakeColorRef(0, 255, 0), kBlack},
                                           HaloCase{"Red", MakeColorRef(255, 0, 0), kWhite},
                                           HaloCase{"Blue", MakeColorRef(0, 0, 255), kWhite},
                                           HaloCase{"Yellow", MakeColorRef(255, 255, 0), kBlack},
                                           HaloCase{"White", kWhite, kBlack}, HaloCase{"Black", kBlack, kWhite},
                                           HaloCase{"MidGray", MakeColorRef(128, 128, 128), kBlack},
                                           HaloCase{"DarkGray", MakeColorRef(127, 127, 127), kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain label on a gray background: returns the drawing and counts, among the
// pixels next to the label's own (4-neighbours that aren't label pixels), those
// in the halo's white.
struct HaloDrawing {
    QImage image;
    int besideLabel = 0;
    int white = 0;
};
// Takes only the font scaling and the device resolution from call; the zoom stays at 1.
HaloDrawing DrawLabelOnGray(bool halo, DrawCall call = {})
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 150}, {200, 150}})};
    DimensionStyle style = Style();
    style.labelHalo = halo;
    HaloDrawing out{Blank(), 0, 0};
    // On gray, a white pixel can come only from the halo; on the usual white canvas it couldn't be
    // told from the background.
    out.image.fill(QColor(128, 128, 128));
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&out.image);
        DrawDimensions(painter, model, style, kHeight, 0, 1, 1, call.scaleFont, call.deviceDpiY, 96);
    }
    const QImage& im = out.image;
    // The outermost pixels are left out so that the four neighbours looked at below exist.
    for (int y = 1; y + 1 < im.height(); ++y)
        for (int x = 1; x + 1 < im.width(); ++x) {
            if (Is(im, x, y, kBlue)) continue;
            const bool beside = Is(im, x - 1, y, kBlue) || Is(im, x + 1, y, kBlue) || Is(im, x, y - 1, kBlue) ||
                                Is(im, x, y + 1, kBlue);
            if (!beside) continue;
            ++out.besideLabel;
            out.white += Is(im, x, y, kWhite) ? 1 : 0;
        }
    return out;
}

TEST(DrawDimensions, LabelHaloSurroundsTheLabelAndLeavesItsPixels)
{
    const HaloDrawing plain = DrawLabelOnGray(false);
    const HaloDrawing halo = DrawLabelOnGray(true);
    // Makes sure that there is a label to surround; with none, the comparison of two zero counts
    // below would pass.
    ASSERT_GT(plain.besideLabel, 20);
    EXPECT_EQ(plain.white, 0);
    EXPECT_EQ(halo.white, halo.besideLabel) << "every pixel around the text is halo";
    // The label itself is drawn over its halo, pixel for pixel as without one.
    EXPECT_EQ(BoxOf(halo.image, kBlue), BoxOf(plain.image, kBlue));
    const QString label = QStringLiteral("180.00px");
    // The segment's midpoint is x (20 + 200) / 2 = 110. The label is centred there by half its
    // width, and its cell stands on the segment's row 150.
    ExpectLabelAt(halo.image, label, 110 - LabelMetrics().horizontalAdvance(label) / 2, 150);
    // One pixel wide on screen: nothing white two pixels away from the label's box.
    const QRect box = BoxOf(halo.image, kBlue);
    EXPECT_TRUE(BoxOf(halo.image, kWhite).isValid());
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(BoxOf(halo.image, kWhite)));
}

// The red chain segment's thickness in device pixels, measured across its middle.
int SegmentThickness(const QImage& image, int x)
{
    int thickness = 0;
    // Counts the red pixels of one column, so the result is a thickness only where the column
    // crosses the line away from the circles at its ends.
    for (int y = 0; y < image.height(); ++y) thickness += Is(image, x, y, kRed) ? 1 : 0;
    return thickness;
}

TEST(DrawDimensions, OnPaperLinesAndHaloScaleLikeTheFont)
{
    DimensionModel model;
    model.chains = {ChainThrough({{20, 150}, {200, 150}})};
    DrawCall paper;
    paper.scaleFont = true;
    paper.deviceDpiY = 600;
    EXPECT_EQ(SegmentThickness(Draw(model, Style()), 60), 1) << "one pixel on screen";
    // 600 / 96 is 6.25, rounded to 6 whole pixels.
    EXPECT_EQ(SegmentThickness(Draw(model, Style(), paper), 60), 6) << "MulDiv(1, 600, 96) on paper";
    DrawCall twice = paper;
    twice.deviceDpiY = 192;
    EXPECT_EQ(SegmentThickness(Draw(model, Style(), twice), 60), 2);

    // A page shown scaled down, as the print preview replays it, shows its lines
    // scaled with it: a 600 dpi page at a sixth of its size has lines one pixel wide.
    QPicture page;
    {
        // The recorder must be finished before the picture can be played back.
        QPainter recorder(&page);
        DrawDimensions(recorder, model, Style(), kHeight, 0, 1, 1, true, 600, 96);
    }
    QImage preview = Blank();
    {
        QPainter replay(&preview);
        // The shift acts on page units before the scaling, so row 150 lands on (150 + 750) / 6 =
        // 150. x isn't shifted: the segment from 20 to 200 shrinks to about 3 to 33, and column 20
        // crosses it there.
        replay.scale(1.0 / 6.0, 1.0 / 6.0);
        replay.translate(0, 150 * 5);  // the segment's row 150 lands on row 150 again
        page.play(&replay);
    }
    // 6 / 6 is one pixel, but the line's edges may fall inside two pixel rows, so two are allowed.
    EXPECT_LE(SegmentThickness(preview, 20), 2);
    EXPECT_GE(SegmentThickness(preview, 20), 1);

    // The halo grows with the lines: white reaches six pixels beyond the label on paper.
    const HaloDrawing halo = DrawLabelOnGray(true, paper);
    const QRect label = BoxOf(halo.image, kBlue, [](int, int y) { return y < 145; });
    const QRect white = BoxOf(halo.image, kWhite);
    ASSERT_TRUE(label.isValid() && white.isValid());
    // Measured at the top edge, where the halo may stand out by at most its six pixels; one less
    // is accepted.
    EXPECT_GE(label.top() - white.top(), 5);
    EXPECT_LE(label.top() - white.top(), 6);
}

}  // namespace
