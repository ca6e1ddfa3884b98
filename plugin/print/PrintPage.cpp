// SPDX-License-Identifier: MIT
#include "print/PrintPage.h"
#include "view/ViewStyle.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "dimension/DrawDimensions.h"
#include "shared/DibHeader.h"
#include "print/PrintTime.h"
#include "view/PaintDib.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Device coordinates stay well inside int, so that no QRect edge overflows;
// a page element that far off is off the page anyway.
constexpr int64_t kCoordinateLimit = int64_t{1} << 30;

// The clamp comes before the cast, so the narrowing never meets a value outside int: 3,000,000,000
// becomes 1,073,741,824.
int Bounded(int64_t v) { return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }

// The rectangle from (left, top) to (right, bottom), right and bottom exclusive.
QRect ToQRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const int l = Bounded(left), t = Bounded(top), r = Bounded(right), b = Bounded(bottom);
    // QRect built from two points includes its bottom right corner, hence the minus 1: edges 10
    // and 20 give a width of 10. Equal edges give an empty rectangle, which DrawLine skips.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}
QRect ToQRect(const PageRect& r) { return ToQRect(r.left, r.top, r.right, r.bottom); }

int32_t LineHeight(const QFont& font, QPaintDevice* device)
{
    // Measured for the device that is drawn on, so the result is in its pixels and can be used
    // directly in the page layout.
    const QFontMetrics metrics(font, device);
    return metrics.height() + metrics.leading();
}

// Text is drawn as given: no "&" mnemonics, one line, no wrapping.
void DrawLine(QPainter& painter, const PageRect& rect, Qt::Alignment align, const std::u16string& text,
              bool clip = true)
{
    const QRect r = ToQRect(rect);
    if (r.isEmpty() || text.empty()) return;
    int flags = static_cast<int>(align | Qt::AlignVCenter) | Qt::TextSingleLine;
    // Lets text wider than its rectangle run past it instead of being cut; the time line is drawn
    // this way.
    if (!clip) flags |= Qt::TextDontClip;
    painter.drawText(r, flags, ToQString(text));
}

void DrawImageAndDimensions(QPainter& painter, const PrintInputs& in, const PageLayout& layout, const DibHeader& header)
{
    // The sums are widened to 64 bits first, because the layout's position and size may be
    // saturated near the 32-bit limits.
    const QRect dest = ToQRect(layout.imageX, layout.imageY, int64_t{layout.imageX} + layout.imageWidth,
                               int64_t{layout.imageY} + layout.imageHeight);
    PaintDib(in.viewBlock, painter, dest, QRect(0, 0, header.width, header.height));
    if (!in.dimensions || header.height <= 0) return;
    const DimensionStyle style = StyleOfSettings(*in.settings);
    painter.save();
    // The measurements are drawn relative to the image's top left corner, so the origin moves
    // there; restore() puts it back for the texts that follow.
    painter.translate(dest.left(), dest.top());
    LabelRoom room;
    room.imageWidth = header.width;
    DrawDimensions(painter, *in.dimensions, style, in.imageHeight, in.xPelsPerMeter, layout.imageHeight, header.height,
                   true, in.py, in.sy, &room);
    painter.restore();
}

std::u16string TimeFormat(const PrintInputs& in)
{
    // A format that is given but empty is returned as it is, without falling back to the localized
    // text; that is how a caller leaves the time line out.
    return in.timeFormat ? *in.timeFormat : std::u16string(LocalText(u"ids_dimen_prntime"));
}

}  // namespace

QFont PrintFont(const LogFontW& font, int32_t py, int32_t sy)
{
    LogFontW scaled = font;
    // Works on a copy, so the stored settings keep their screen height. A height of 16, if the
    // clamp leaves it alone, becomes 16 × 600 / 96 = 100 on a 600 dpi device with a 96 dpi screen.
    scaled.height = ScaledFontHeight(font.height, py, sy);
    return ToQFont(scaled);
}

PageInput PrintedPageInput(QPaintDevice* device, const PrintInputs& in)
{
    // The settings must be set here; PrintPage checks them before it comes this way, other callers
    // have to see to it themselves.
    const ViewSettings& s = *in.settings;
    // A block too short to hold a header is never read; the default header stands in for it.
    const DibHeader header = in.viewBlock.length >= DibHeader::kSize ? DibHeader::Read(in.viewBlock.data) : DibHeader{};

    PageInput page;
    // PageRect's right and bottom are exclusive while QRect::right() is one less, so they are
    // computed from the width: left 0 and width 2480 give 2480, not 2479.
    page.page =
        PageRect{in.page.left(), in.page.top(), in.page.left() + in.page.width(), in.page.top() + in.page.height()};
    page.px = in.px;
    page.py = in.py;
    page.sx = in.sx;
    page.sy = in.sy;
    page.imageWidth = header.width;
    page.imageHeight = header.height;
    page.percent = s.printPercent;
    page.header = s.header;
    page.body = s.body;
    page.footer = s.footer;
    page.lt = LineHeight(PrintFont(s.headerFont, in.py, in.sy), device);
    page.lb = LineHeight(PrintFont(s.bodyFont, in.py, in.sy), device);
    page.lf = LineHeight(PrintFont(s.footerFont, in.py, in.sy), device);
    // Must be set, like the texts and line heights above, before the fit below, which lays the
    // page out with them to find the percentage.
    page.hasTimeText = !TimeFormat(in).empty();
    // "Fit to page" is a choice of its own: each image and page gets the percentage that fits it.
    if (s.printFit) page.percent = FitToPagePercent(page);
    return page;
}

PageLayout LayOutPrintedPage(QPainter& painter, const PrintInputs& in)
{
    return LayOutPage(PrintedPageInput(painter.device(), in));
}

void PrintPage(QPainter& painter, const PrintInputs& in)
{
    // Checked before anything is measured or drawn, since the layout dereferences the settings and
    // needs the painter's device.
    if (!in.viewBlock.data || !in.settings || !painter.isActive()) return;
    const ViewSettings& s = *in.settings;
    const DibHeader header = in.viewBlock.length >= DibHeader::kSize ? DibHeader::Read(in.viewBlock.data) : DibHeader{};
    const PageLayout layout = LayOutPrintedPage(painter, in);

    painter.save();
    // Paper ends at the device's edge: an image wider than the page is cut
    // there, in the preview as on the printer.
    if (const QPaintDevice* device = painter.device())
        painter.setClipRect(QRect(0, 0, device->width(), device->height()), Qt::IntersectClip);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::black);

    // Built by the same PrintFont call that PrintedPageInput measured with, so the line height in
    // the layout matches the text drawn; the body and footer fonts below follow the same rule.
    painter.setFont(PrintFont(s.headerFont, in.py, in.sy));
    DrawLine(painter, layout.title, Qt::AlignHCenter, layout.titleText);

    DrawImageAndDimensions(painter, in, layout, header);

    painter.setFont(PrintFont(s.bodyFont, in.py, in.sy));
    for (const PageLine& line : layout.bodyLines) DrawLine(painter, line.rect, Qt::AlignLeft, line.text);

    painter.setFont(PrintFont(s.footerFont, in.py, in.sy));
    for (const PageLine& line : layout.footerLines) DrawLine(painter, line.rect, Qt::AlignLeft, line.text);
    if (layout.timeLine) {
        // Uses the same TimeFormat that decided whether the layout has a time line. Without a
        // given time the clock is read at each drawing, so a repainted preview can show a later
        // time. The footer font is still set.
        const std::u16string text = FormatPrintTime(TimeFormat(in), in.time ? *in.time : std::time(nullptr));
        DrawLine(painter, *layout.timeLine, Qt::AlignRight, text, false);
    }
    painter.restore();
}
