// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QRect>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "document/DimensionModel.h"
#include "image/ImageBlock.h"
#include "print/PageLayout.h"
#include "document/ViewSettings.h"

class QPainter;
class QPaintDevice;
class QFont;

// What one printed page is drawn from. Resolutions are pixels per logical inch:
// px, py of the device drawn on (printer, PDF writer, preview), sx, sy of the
// screen whose pixels the font heights are given in.
struct PrintInputs {
    ImageBlock viewBlock;                    // the page stays empty without one
    const ViewSettings* settings = nullptr;  // texts, fonts, print percentage, label style
    const DimensionModel* dimensions = nullptr;
    int32_t imageHeight = 0;    // held by the image wrapper; the dimensions count rows in it
    int32_t xPelsPerMeter = 0;  // of the current image block: the unit of the lengths
    QRect page;                 // the drawing rectangle in device pixels
    int32_t px = 96, py = 96;
    int32_t sx = 96, sy = 96;
    // The time line's wcsftime format; without a value the text of "ids_dimen_prntime".
    // An empty format leaves the time line out.
    std::optional<std::u16string> timeFormat;
    std::optional<std::time_t> time;  // the printing time; now when not given
};

// A page font: the record's height converted from screen to device pixels
// (MulDiv(height, py, sy)), as a pixel-sized QFont.
QFont PrintFont(const LogFontW& font, int32_t py, int32_t sy);

// What the layout takes: the inputs with the three scaled fonts' line heights
// measured on `device`.
PageInput PrintedPageInput(QPaintDevice* device, const PrintInputs& in);
// Measures the three scaled fonts on the painter's device and lays the page out.
PageLayout LayOutPrintedPage(QPainter& painter, const PrintInputs& in);

// Draws the page: the title, the image with its measurements at the print
// percentage, the body, the footer and the time line. The same drawing serves
// the printer, a PDF writer and the preview.
void PrintPage(QPainter& painter, const PrintInputs& in);
