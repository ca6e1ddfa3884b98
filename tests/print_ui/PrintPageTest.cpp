// SPDX-License-Identifier: MIT
// The printed page drawn onto white device images of chosen resolutions.
#include "PageFixtures.h"
#include "support/QtApplication.h"

#include "print/PrintPage.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <set>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

constexpr QRgb kWhite = 0xFFFFFFFF;
const QRgb kImageRed = qRgb(255, 0, 0);

int LineHeight(const LogFontW& font, int py, int sy, QPaintDevice* device)
{
    const QFontMetrics m(PrintFont(font, py, sy), device);
    return m.height() + m.leading();
}

// One page: a solid red image, the settings given, no time line unless asked for.
struct Page {
    ViewSettings settings = PageSettings();
    DimensionModel dimensions;
    int32_t imageWidth = 40, imageHeight = 20;
    int dpiX = 96, dpiY = 96, screenX = 96, screenY = 96;
    QRect page{0, 0, 400, 600};
    QSize device{0, 0};  // the page's size when empty
    std::u16string timeFormat;

    QImage Draw() const
    {
        const QSize size = device.isEmpty() ? page.size() : device;
        QImage image = Device(size.width(), size.height(), dpiX, dpiY);
        ImageBlock block = SolidBlock(imageWidth, imageHeight, 255, 0, 0);
        PrintInputs in;
        in.viewBlock = block;
        in.settings = &settings;
        in.dimensions = &dimensions;
        in.imageHeight = imageHeight;
        in.page = page;
        in.px = image.logicalDpiX();
        in.py = image.logicalDpiY();
        in.sx = screenX;
        in.sy = screenY;
        in.timeFormat = timeFormat;
        in.time = 0;
        {
            QPainter painter(&image);
            PrintPage(painter, in);
        }
        ReleaseImageBlock(block);
        return image;
    }
    int Lt(QPaintDevice* d) const { return LineHeight(settings.headerFont, dpiY, screenY, d); }
    int Lb(QPaintDevice* d) const { return LineHeight(settings.bodyFont, dpiY, screenY, d); }
    int Lf(QPaintDevice* d) const { return LineHeight(settings.footerFont, dpiY, screenY, d); }
    // Where the body starts: Top + 2 Lt + ph + 2 Lt.
    int BodyTop(QPaintDevice* d, int ph) const { return page.top() + dpiY + 4 * Lt(d) + ph; }
};

struct ImageRow {
    const char* name;
    int dpiX, dpiY, percent, pageWidth;
    int x, pw, ph;  // worked out by hand
};
void PrintTo(const ImageRow& row, std::ostream* os) { *os << row.name; }

class PrintedImage : public ::testing::TestWithParam<ImageRow> {};

// The red image lies exactly in (x, Top + 2 Lt, pw, ph), white all around it.
TEST_P(PrintedImage, LiesWhereTheLayoutPutsItAtItsPrintedSize)
{
    const ImageRow& r = GetParam();
    Page p;
    p.dpiX = r.dpiX;
    p.dpiY = r.dpiY;
    p.settings.printPercent = r.percent;
    p.page = QRect(0, 0, r.pageWidth, 900);
    const QImage image = p.Draw();
    const int y = r.dpiY + 2 * p.Lt(const_cast<QImage*>(&image));
    ASSERT_GT(r.x + r.pw, 0);
    for (int row = y; row < y + r.ph; ++row)
        for (int col = std::max(r.x, 0); col < std::min(r.x + r.pw, image.width()); ++col)
            ASSERT_EQ(image.pixel(col, row), kImageRed) << col << "," << row;
    EXPECT_FALSE(image.pixel(std::max(r.x, 0), y - 1) == kImageRed);
    EXPECT_FALSE(image.pixel(std::max(r.x, 0), y + r.ph) == kImageRed);
    if (r.x > 0) { EXPECT_EQ(image.pixel(r.x - 1, y), kWhite); }
    if (r.x + r.pw < image.width()) { EXPECT_EQ(image.pixel(r.x + r.pw, y), kWhite); }
}

// Left = Py, Right = width − Py, x = Left + (Right − pw − Left) / 2 truncated towards zero.
INSTANTIATE_TEST_SUITE_P(Table, PrintedImage,
                         ::testing::Values(
                             // 40 × 20 at 100 %, screen and device alike: the size on the screen
                             ImageRow{"SameResolution", 96, 96, 100, 400, 180, 40, 20},
                             // twice the screen's resolution: twice the pixels, margins of 192
                             ImageRow{"TwiceTheScreen", 192, 192, 100, 800, 360, 80, 40},
                             // horizontal and vertical resolutions apart; margins from Py
                             ImageRow{"AnisotropicHalf", 192, 96, 50, 400, 180, 40, 10},
                             // 13.2 → 13 and 6.6 → 7: MulDiv rounds to the nearest
                             ImageRow{"RoundedToNearest", 96, 96, 33, 400, 193, 13, 7},
                             // 120 wide in 108 between the margins: into both margins
                             ImageRow{"WiderThanTheMargins", 96, 96, 300, 300, 90, 120, 60},
                             // (205 − 124 − 96) / 2 = −7, not −8
                             ImageRow{"CentringTruncatesTowardsZero", 96, 96, 310, 301, 89, 124, 62}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintFont, ScalesTheScreenHeightToTheDeviceByMulDiv)
{
    EXPECT_EQ(PrintFont(Font(-16), 192, 96).pixelSize(), 32);
    EXPECT_EQ(PrintFont(Font(-15), 200, 96).pixelSize(), 31);  // 31.25
    EXPECT_EQ(PrintFont(Font(-9), 100, 96).pixelSize(), 9);    // 9.375
    EXPECT_EQ(PrintFont(Font(-12), 600, 96).pixelSize(), 75);
}

TEST(PrintPage, WithoutAnImageThePageStaysEmpty)
{
    QImage image = Device(300, 300, 96, 96);
    ViewSettings s = PageSettings();
    s.header = u"Title";
    s.body = u"Body";
    PrintInputs in;
    in.settings = &s;
    in.page = image.rect();
    in.timeFormat = u"T";
    {
        QPainter painter(&image);
        PrintPage(painter, in);
    }
    EXPECT_FALSE(HasInk(image, 0, 0, 300, 300));
}

// A title with "&" shows the character itself: it looks exactly like the text
// drawn without mnemonics, centred both ways in (Left, Top, Right, Top + Lt).
TEST(PrintPage, TitleWithAmpersandIsDrawnAsWrittenCentredInItsLine)
{
    Page p;
    p.imageWidth = p.imageHeight = 0;  // keeps the page to the title
    p.settings.header = u"A&B && C";
    const QImage printed = p.Draw();
    ASSERT_TRUE(HasInk(printed, 0, 0, 400, 600));

    QImage expected = Device(400, 600, 96, 96);
    {
        QPainter painter(&expected);
        painter.setFont(PrintFont(p.settings.headerFont, 96, 96));
        const int lt = p.Lt(&expected);
        painter.drawText(QRect(96, 96, 400 - 2 * 96, lt), Qt::AlignCenter | Qt::TextSingleLine,
                         QStringLiteral("A&B && C"));
    }
    EXPECT_TRUE(printed == expected);
}

// Body "A" CR LF CR LF "B": A, an empty line and B, one and a half lines apart,
// whichever breaks the text uses.
TEST(PrintPage, BodyLinesAreOneAndAHalfLinesApartWithAnEmptyLineKept)
{
    for (const char16_t* body : {u"A\r\n\r\nB", u"A\n\nB", u"A\r\rB"}) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(body).size()));
        Page p;
        p.settings.body = body;
        p.settings.bodyFont = Font(-20);
        const QImage image = p.Draw();
        QImage* d = const_cast<QImage*>(&image);
        const int lb = p.Lb(d), step = lb + lb / 2;
        const int y0 = p.BodyTop(d, 20);
        EXPECT_TRUE(HasInk(image, 96, y0, 304, y0 + lb));                        // A
        EXPECT_FALSE(HasInk(image, 0, y0 + lb, 400, y0 + 2 * step));             // the empty line
        EXPECT_TRUE(HasInk(image, 96, y0 + 2 * step, 304, y0 + 2 * step + lb));  // B
        EXPECT_FALSE(HasInk(image, 0, y0 + 2 * step + lb, 400, 600));
        // left-aligned at Left
        EXPECT_FALSE(HasInk(image, 0, y0, 96, y0 + 2 * step + lb));
        EXPECT_TRUE(HasInk(image, 96, y0, 96 + lb, y0 + lb));
    }
}

// The footer starts Lt below the last body line's advance; a final break adds no line.
TEST(PrintPage, FooterFollowsTheBodyAndATrailingBreakAddsNoLine)
{
    struct Row {
        const char16_t* body;
        int advances;  // body lines that move the footer down
    };
    for (const Row& r : {Row{u"A", 1}, Row{u"A\r\n", 1}, Row{u"A\r\n\r\n", 2}, Row{u"", 0}}) {
        SCOPED_TRACE(r.advances);
        Page p;
        p.settings.body = r.body;
        p.settings.footer = u"F";
        const QImage image = p.Draw();
        QImage* d = const_cast<QImage*>(&image);
        const int lb = p.Lb(d), lf = p.Lf(d);
        const int yf = p.BodyTop(d, 20) + r.advances * (lb + lb / 2) + p.Lt(d);
        EXPECT_TRUE(HasInk(image, 96, yf, 304, yf + lf));
        EXPECT_FALSE(HasInk(image, 0, yf + lf, 400, 600));
        EXPECT_FALSE(HasInk(image, 0, yf - (r.advances ? lb / 2 : p.Lt(d)), 400, yf));
    }
}

// A body that reaches Bottom ends there; footer and time line are left out.
TEST(PrintPage, BodyReachingTheBottomLeavesOutFooterAndTime)
{
    Page p;
    p.settings.body = u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
    p.settings.footer = u"FOOTER";
    p.timeFormat = u"TIME";
    QImage probe = Device(10, 10, 96, 96);
    const int lb = p.Lb(&probe), step = lb + lb / 2;
    const int y0 = p.BodyTop(&probe, 20);
    // The bottom falls inside the third line's advance: lines 0 to 2 are drawn.
    p.page = QRect(0, 0, 400, y0 + 2 * step + lb / 2);
    p.device = QSize(400, 900);
    const QImage image = p.Draw();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(HasInk(image, 96, y0 + k * step, 304, y0 + k * step + lb)) << k;
    EXPECT_FALSE(HasInk(image, 0, y0 + 2 * step + lb, 400, 900));
}

// An empty footer still gives the time line, one footer line below where the
// footer starts, right-aligned at Right; an empty time format leaves it out.
TEST(PrintPage, EmptyFooterStillGivesTheTimeLine)
{
    Page p;
    p.settings.body = u"B";
    p.timeFormat = u"TIME %Y";
    QImage probe = Device(10, 10, 96, 96);
    const int lf = p.Lf(&probe), lb = p.Lb(&probe);
    const int yf = p.BodyTop(&probe, 20) + lb + lb / 2 + p.Lt(&probe);
    const int yt = yf + lf;
    const QImage image = p.Draw();
    EXPECT_FALSE(HasInk(image, 0, yf, 400, yt));
    EXPECT_TRUE(HasInk(image, 250, yt, 304, yt + lf));  // the end of the text at Right
    EXPECT_FALSE(HasInk(image, 96, yt, 150, yt + lf));  // nothing at Left
    EXPECT_FALSE(HasInk(image, 304, yt, 400, yt + lf));

    p.timeFormat = u"";
    EXPECT_FALSE(HasInk(p.Draw(), 0, yf, 400, 600));
}

// The measurements go over the printed image at scale ph / h, from its corner.
TEST(PrintPage, MeasurementsAreDrawnAtThePrintedScaleFromTheImageCorner)
{
    Page p;
    p.dpiX = p.dpiY = 192;
    p.page = QRect(0, 0, 800, 1200);
    p.settings.dimensionColour = 0xFF0000;  // blue
    p.dimensions.chains = {{ChainElement{5, 5, 5, 5}, ChainElement{15, 5, 15, 5}}};
    const QImage image = p.Draw();
    const int x = 192 + (800 - 2 * 192 - 80) / 2;
    const int y = 192 + 2 * p.Lt(const_cast<QImage*>(&image));
    const QRgb blue = qRgb(0, 0, 255);
    // The segment from (10, 10) to (30, 10) of the doubled image, beside the circles of radius 4.
    EXPECT_EQ(image.pixel(x + 16, y + 10), blue);
    EXPECT_EQ(image.pixel(x + 16, y + 11), kImageRed);
    // The circle around the first centre: its box runs from 6 to 14; inside it, the image.
    EXPECT_EQ(image.pixel(x + 6, y + 10), blue);
    EXPECT_EQ(image.pixel(x + 10, y + 6), blue);
    EXPECT_EQ(image.pixel(x + 10, y + 8), kImageRed);
}

// The widths of the lines a PDF's pages stroke: the "w" in force at each "S",
// read from the page content in its deflated streams.
std::set<double> StrokedLineWidths(const QByteArray& pdf)
{
    std::set<double> widths;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0) break;
        // qUncompress wants the zlib data behind a big-endian size hint.
        QByteArray zipped(4, '\0');
        zipped[1] = 0x10;
        zipped += pdf.mid(at, end - at);
        const QStringList tokens = QString::fromLatin1(qUncompress(zipped)).split(QRegularExpression("\\s+"));
        double width = 1.0;  // the PDF default
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (tokens[i] == QLatin1String("w") && i > 0) width = tokens[i - 1].toDouble();
            if (tokens[i] == QLatin1String("S")) widths.insert(width);
        }
    }
    return widths;
}

// On a 600 dpi printer a line is 600 / 96 device pixels wide, as thick as on the screen.
TEST(PrintPage, MeasurementLinesKeepTheirScreenThicknessOnA600DpiPdf)
{
    ViewSettings settings = PageSettings();
    DimensionModel dimensions;
    dimensions.chains = {{ChainElement{5, 5, 5, 5}, ChainElement{30, 5, 30, 5}, ChainElement{30, 15, 30, 15}}};
    TangentRecord tangent;
    tangent.firstCentreX = 5;
    tangent.firstCentreRow = 14;
    tangent.secondCentreX = 30;
    tangent.secondCentreRow = 14;
    tangent.firstTouchX = 5;
    tangent.firstTouchRow = 10;
    tangent.secondTouchX = 30;
    tangent.secondTouchRow = 10;
    dimensions.tangents = {tangent};
    ImageBlock block = SolidBlock(40, 20, 255, 0, 0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        QPainter painter(&pdf);
        PrintInputs in;
        in.viewBlock = block;
        in.settings = &settings;
        in.dimensions = &dimensions;
        in.imageHeight = 20;
        in.page = QRect(0, 0, pdf.width(), pdf.height());
        in.px = pdf.logicalDpiX();
        in.py = pdf.logicalDpiY();
        in.timeFormat = u"";
        ASSERT_EQ(in.py, 600);
        PrintPage(painter, in);
    }
    ReleaseImageBlock(block);
    EXPECT_EQ(StrokedLineWidths(buffer.data()), (std::set<double>{6.0})) << "MulDiv(1, 600, 96)";
}

}  // namespace
