// SPDX-License-Identifier: MIT
#include "files/Render.h"

#include "files/ReportOverlays.h"

#include "document/MeasurementView.h"
#include "view/PaintDib.h"

// Qt
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>
#include <cstring>

namespace {
// The export draws without font scaling, so the two resolutions only need to agree.
constexpr int kScreenDpi = 96;
}  // namespace

// Expects 32-bit pixels, since each scan line is read as an array of QRgb; RenderMeasurement
// passes a Format_RGB32 image.
ImageBlock PackRgb24Dib(const QImage& image, const DibHeader& source)
{
    const int32_t width = image.width();
    const int32_t height = image.height();
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes of colour
    // and takes 16.
    const int64_t stride = DibStride(24, width);
    const size_t length = DibHeader::kSize + static_cast<size_t>(stride) * static_cast<size_t>(height);
    // The zeroed memory matters: the loop below writes three bytes per pixel and leaves the
    // padding at the row ends alone.
    auto* data = static_cast<uint8_t*>(std::calloc(1, length));
    if (!data) return {};

    DibHeader header;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = 24;
    header.xPelsPerMeter = source.xPelsPerMeter;
    header.yPelsPerMeter = source.yPelsPerMeter;
    header.Write(data);

    for (int32_t y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Turns the rows upside down, as a bitmap with a positive height starts with its bottom
        // row. With a height of 3, image row 0 goes to row 2 of the block and image row 2 to row
        // 0.
        uint8_t* out = data + DibHeader::kSize + static_cast<int64_t>(height - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            out[3 * x] = static_cast<uint8_t>(qBlue(in[x]));
            out[3 * x + 1] = static_cast<uint8_t>(qGreen(in[x]));
            out[3 * x + 2] = static_cast<uint8_t>(qRed(in[x]));
        }
    }
    return ImageBlock{data, length};
}

ImageBlock RenderMeasurement(const ImageBlock& viewBlock, const ViewSettings& settings, const DimensionModel& model,
                             int32_t imageHeight)
{
    return RenderMeasurement(viewBlock, settings, model, imageHeight, RenderAdditions{});
}

ImageBlock RenderMeasurement(const ImageBlock& viewBlock, const ViewSettings& settings, const DimensionModel& model,
                             int32_t imageHeight, const RenderAdditions& additions)
{
    const DibLayout layout = ComputeDibLayout(viewBlock.data, viewBlock.length);
    // The sizes are tested apart from the layout because they become the surface's width and
    // height; a header with a negative height gives an empty block here.
    if (!layout.fits || layout.header.width <= 0 || layout.header.height <= 0) return {};
    const int32_t width = layout.header.width;
    const int32_t height = layout.header.height;

    QImage surface(width, height, QImage::Format_RGB32);
    if (surface.isNull()) return {};
    surface.fill(Qt::black);
    {
        // The painter lives only in this inner scope, so it has finished with the surface before
        // PackRgb24Dib reads the pixels.
        QPainter painter(&surface);
        if (!painter.isActive()) return {};
        const QRect whole(0, 0, width, height);
        if (PaintDib(viewBlock, painter, whole, whole) == 0) return {};
        const DimensionStyle style = StyleOfSettings(settings);
        if (additions.objects) DrawObjectsWithNumbers(painter, *additions.objects, width, height, settings, model);
        // The labels keep off the scale bar's corner, and the bar goes where no label is.
        LabelRoom room;
        // The bar's corner is reserved before the dimensions are drawn, so that their labels can
        // be placed around it.
        room.imageWidth = width;
        if (additions.scaleBar)
            room.keepClear.push_back(
                ScaleBarBoxBottomRight(width, height, additions.scaleBarPixels, additions.scaleBarLabel, style));
        DrawDimensions(painter, model, style, imageHeight, layout.header.xPelsPerMeter, 1, 1, false, kScreenDpi,
                       kScreenDpi, &room);
        // Has to follow DrawDimensions: `room.drawn` is handed over as the boxes to avoid, and
        // before that call it is still empty.
        if (additions.scaleBar)
            DrawScaleBar(painter, width, height, additions.scaleBarPixels, additions.scaleBarLabel, style, room.drawn);
    }
    return PackRgb24Dib(surface, layout.header);
}

// Returns an empty block for a view without an image.
ImageBlock RenderView(const MeasurementView& view)
{
    if (!view.HasImage()) return {};
    const MeasurementDocument& m = view.Document();
    return RenderMeasurement(view.ViewBlock(), view.Settings(), m.dimensions, m.ImageHeight());
}
