// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "document/DimensionModel.h"
#include "dimension/DrawDimensions.h"
#include "shared/DibHeader.h"
#include "image/ImageBlock.h"
#include "document/ObjectModel.h"
#include "document/ViewSettings.h"
#include "view/ViewStyle.h"

class MeasurementView;
class QImage;

// The image and its measurements as one 24-bit bitmap of the image's own size,
// drawn at 1 / 1 with the label font at its height in image pixels: a malloc
// block of a 40-byte header (width, height and resolution of `viewBlock`,
// no colour table) and bottom-up rows of blue, green, red. An empty block when
// `viewBlock` can't be drawn or memory runs out. Needs a QGuiApplication.
ImageBlock RenderMeasurement(const ImageBlock& viewBlock, const ViewSettings& settings, const DimensionModel& model,
                             int32_t imageHeight);

// What a picture for a report may add on top (see ReportOverlays.h): nothing by default,
// which gives exactly the picture above.
struct RenderAdditions {
    const CNum* objects = nullptr;  // outlines and numbers as the overlay shows them, under the dimensions
    bool scaleBar = false;
    double scaleBarPixels = 0;
    std::string scaleBarLabel;
};
ImageBlock RenderMeasurement(const ImageBlock& viewBlock, const ViewSettings& settings, const DimensionModel& model,
                             int32_t imageHeight, const RenderAdditions& additions);

// The view's image with its document's dimension lists.
ImageBlock RenderView(const MeasurementView& view);

// Packs an RGB32 image into the rendered bitmap's block, the header's
// resolution copied from `source`. An empty block when memory runs out.
ImageBlock PackRgb24Dib(const QImage& image, const DibHeader& source);
