// SPDX-License-Identifier: MIT
#include "view/PaintDib.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "shared/DibHeader.h"
#include "view/DirectRaster.h"
#include "view/ZoomSampling.h"

namespace {

using Palette = std::array<QRgb, 256>;

// The parts of a block that drawing needs; `bits` is null when the block can't be drawn.
struct DibSource {
    const uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int64_t stride = 0;
    uint32_t bitCount = 0;
    Palette palette{};  // 2^bits entries used; those beyond the block's table are black
};

bool Drawable(uint32_t bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

DibSource Describe(const ImageBlock& block)
{
    DibSource s;
    const DibLayout layout = ComputeDibLayout(block.data, block.length);
    if (!layout.fits || !Drawable(layout.bitCount)) return s;
    s.bits = block.data + layout.bitsOffset;
    s.width = layout.header.width;
    s.height = layout.header.height;
    s.stride = layout.stride;
    s.bitCount = layout.bitCount;
    s.palette.fill(qRgb(0, 0, 0));
    if (s.bitCount <= 8) {
        const uint32_t used = std::min(layout.colourEntries, 1u << s.bitCount);
        const uint8_t* table = block.data + DibHeader::kSize;
        for (uint32_t i = 0; i < used; ++i)  // blue, green, red, reserved
            s.palette[i] = qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
    }
    return s;
}

// Start of image row y (from the top) in the block's bottom-up rows.
const uint8_t* ImageRow(const DibSource& s, int32_t y)
{
    return s.bits + static_cast<int64_t>(s.height - 1 - y) * s.stride;
}

// ---- Sampling straight into a raster image --------------------------------------------------------

// Converts the pixels at `cols` of one stored row to opaque 0xFFRRGGBB. The column table holds
// byte offsets for 16, 24 and 32 bits and pixel indices for the packed formats.
using RowFetch = void (*)(const uint8_t* row, const int32_t* cols, int count, const Palette& lut, uint32_t* out);

void Fetch1(const uint8_t* row, const int32_t* cols, int count, const Palette& lut, uint32_t* out)
{
    for (int i = 0; i < count; ++i) out[i] = lut[(row[cols[i] >> 3] >> (7 - (cols[i] & 7))) & 1];
}

void Fetch4(const uint8_t* row, const int32_t* cols, int count, const Palette& lut, uint32_t* out)
{
    for (int i = 0; i < count; ++i) out[i] = lut[(row[cols[i] >> 1] >> ((cols[i] & 1) ? 0 : 4)) & 0xF];
}

void Fetch8(const uint8_t* row, const int32_t* cols, int count, const Palette& lut, uint32_t* out)
{
    for (int i = 0; i < count; ++i) out[i] = lut[row[cols[i]]];
}

// 5-5-5 with the top bit unused; each 5-bit part widened as Qt's RGB555 does.
void Fetch16(const uint8_t* row, const int32_t* cols, int count, const Palette&, uint32_t* out)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t v = row[cols[i]] | (uint32_t{row[cols[i] + 1]} << 8);
        const uint32_t r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
        out[i] = 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
    }
}

void Fetch24(const uint8_t* row, const int32_t* cols, int count, const Palette&, uint32_t* out)
{
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = row + cols[i];
        out[i] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
}

void Fetch32(const uint8_t* row, const int32_t* cols, int count, const Palette&, uint32_t* out)
{
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = row + cols[i];
        out[i] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
}

RowFetch FetchFor(uint32_t bitCount)
{
    switch (bitCount) {
    case 1: return Fetch1;
    case 4: return Fetch4;
    case 8: return Fetch8;
    case 16: return Fetch16;
    case 24: return Fetch24;
    default: return Fetch32;
    }
}

void SampleInto(QImage& image, const DibSource& s, const QRect& destDev, const QRect& src, const QRect& visible)
{
    // Columns of `visible` whose sample lies inside the bitmap; the mapping is monotonic, so they
    // form one run.
    const int bytesPerPixel = s.bitCount >= 16 ? static_cast<int>(s.bitCount / 8) : 0;
    std::vector<int32_t> cols;
    cols.reserve(static_cast<size_t>(visible.width()));
    int firstX = -1;
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const int32_t sx = SampleAt(x - destDev.left(), destDev.width(), src.left(), src.width());
        if (sx < 0 || sx >= s.width) continue;
        if (firstX < 0) firstX = x;
        cols.push_back(bytesPerPixel ? sx * bytesPerPixel : sx);
    }
    if (cols.empty()) return;

    const RowFetch fetch = FetchFor(s.bitCount);
    const int count = static_cast<int>(cols.size());
    uchar* pixels = const_cast<uchar*>(image.constBits());  // the painter already detached it; don't detach again
    const qsizetype bytesPerLine = image.bytesPerLine();
    const uint32_t* previous = nullptr;
    int32_t previousRow = -1;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int32_t sy = SampleAt(y - destDev.top(), destDev.height(), src.top(), src.height());
        if (sy < 0 || sy >= s.height) continue;
        auto* out = reinterpret_cast<uint32_t*>(pixels + y * bytesPerLine) + firstX;
        if (sy == previousRow)  // an enlargement repeats rows: copy the converted one
            std::memcpy(out, previous, sizeof(uint32_t) * static_cast<size_t>(count));
        else fetch(ImageRow(s, sy), cols.data(), count, s.palette, out);
        previous = out;
        previousRow = sy;
    }
}

// ---- Any other painter ----------------------------------------------------------------------------

QList<QRgb> ColourTable(const DibSource& s, int entries)
{
    return QList<QRgb>(s.palette.begin(), s.palette.begin() + entries);
}

// A QImage over rows that stay where they are. It is built over writable memory because a
// read-only QImage copies all its rows when it is given a colour table; nothing writes to it.
QImage Wrap(const uint8_t* rows, int width, int height, qsizetype stride, QImage::Format format)
{
    return QImage(const_cast<uint8_t*>(rows), width, height, stride, format);
}

// Draws the rows of `clip` (inside the bitmap) through a transform that maps the stored rows,
// bottom row first, onto `dest`.
void DrawWrapped(QPainter& p, const DibSource& s, const QRect& dest, const QRect& src, const QRect& clip)
{
    const int rows = clip.height();
    const int bottomExcl = clip.top() + rows;            // image row below the clip
    const uint8_t* first = ImageRow(s, bottomExcl - 1);  // the lowest clipped row is stored first
    const qsizetype stride = static_cast<qsizetype>(s.stride);

    QImage wrapped;
    std::vector<uint8_t> expanded;  // 4-bit rows widened to 8 bits, only the clipped part
    int subX0 = 0;                  // image column of the wrapped image's column 0
    switch (s.bitCount) {
    case 1:
        wrapped = Wrap(first, s.width, rows, stride, QImage::Format_Mono);
        wrapped.setColorTable(ColourTable(s, 2));
        break;
    case 4: {
        subX0 = clip.left();
        const int w = clip.width();
        expanded.resize(static_cast<size_t>(w) * static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            const uint8_t* row = first + r * stride;
            uint8_t* out = expanded.data() + static_cast<size_t>(r) * static_cast<size_t>(w);
            for (int i = 0; i < w; ++i) {
                const int x = subX0 + i;
                out[i] = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
            }
        }
        wrapped = Wrap(expanded.data(), w, rows, w, QImage::Format_Indexed8);
        wrapped.setColorTable(ColourTable(s, 16));
        break;
    }
    case 8:
        wrapped = Wrap(first, s.width, rows, stride, QImage::Format_Indexed8);
        wrapped.setColorTable(ColourTable(s, 256));
        break;
    case 16: wrapped = Wrap(first, s.width, rows, stride, QImage::Format_RGB555); break;
    case 24: wrapped = Wrap(first, s.width, rows, stride, QImage::Format_BGR888); break;
    default: wrapped = Wrap(first, s.width, rows, stride, QImage::Format_RGB32); break;  // unused byte ignored
    }
    if (wrapped.isNull()) return;

    const qreal kx = qreal(dest.width()) / src.width();
    const qreal ky = qreal(dest.height()) / src.height();
    // Wrapped pixel (a, b) is image point (a + subX0, bottomExcl - b): flip, then scale onto dest.
    const QTransform toDest(kx, 0, 0, -ky, dest.left() + (subX0 - src.left()) * kx,
                            dest.top() + (bottomExcl - src.top()) * ky);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setTransform(toDest, true);
    const QRectF part(clip.left() - subX0, 0, clip.width(), rows);
    p.drawImage(part, wrapped, part);
    p.restore();
}

}  // namespace

int PaintDib(const ImageBlock& block, QPainter& painter, const QRect& dest, const QRect& src)
{
    if (!painter.isActive() || dest.isEmpty() || src.isEmpty()) return 0;
    const DibSource s = Describe(block);
    if (!s.bits) return 0;
    const QRect clip = src & QRect(0, 0, s.width, s.height);
    if (clip.isEmpty()) return 0;

    QPoint offset;
    QRect deviceClip;
    if (QImage* target = DirectTarget(painter, offset, deviceClip)) {
        const QRect destDev = dest.translated(offset);
        const QRect visible = destDev & deviceClip;
        if (!visible.isEmpty()) SampleInto(*target, s, destDev, src, visible);
    } else {
        DrawWrapped(painter, s, dest, src, clip);
    }
    return clip.height();
}
