// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The geometry of the printed page, in printer pixels: where the title, the
// image, each body and footer line and the time line go. The printing code
// measures the line heights with the scaled fonts, lays the page out here and
// draws what the layout lists.
struct PageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const PageRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct PageLine {
    std::u16string text;
    PageRect rect;
};

struct PageInput {
    PageRect page;             // the drawing rectangle handed over by the print machinery
    int32_t px = 96, py = 96;  // printer pixels per logical inch
    int32_t sx = 96, sy = 96;  // screen pixels per logical inch
    int32_t imageWidth = 0, imageHeight = 0;
    int32_t percent = 100;  // the print percentage, unbounded
    std::u16string header, body, footer;
    int32_t lt = 0, lb = 0, lf = 0;  // text height + external leading of the scaled fonts
    // False when the time format has no text. A footer font that can't be
    // created leaves out footer and time: pass an empty footer and false; a body
    // font that can't be created: pass an empty body.
    bool hasTimeText = true;
};

struct PageLayout {
    std::u16string titleText;  // verbatim: "&" is printed as itself
    PageRect title;
    int32_t imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
    std::vector<PageLine> bodyLines;
    std::vector<PageLine> footerLines;
    std::optional<PageRect> timeLine;
};

// Positions are computed in 64 bits and saturated to 32 bits, and the image
// size saturates too, so a huge print percentage puts the image off the page
// (and body, footer and time below the bottom, left out) instead of wrapping round.
PageLayout LayOutPage(const PageInput& in);

// Whether the page shows everything inside its margins: the title, the image
// between Left and Right and above Bottom, and every body and footer line and
// the time line whole above Bottom (none left out or cut). Text running past
// Right is clipped on any page and doesn't count.
bool PageFits(const PageInput& in);

// The largest whole print percentage, from 1 to kMaxFitPercent, at which the
// page fits; 1 when it doesn't fit even then (the text alone is too long).
constexpr int32_t kMaxFitPercent = 100000;
int32_t FitToPagePercent(const PageInput& in);

// a × b / c rounded to the nearest, halves away from zero, with b and c wider
// than 32 bits; saturated to 32 bits; −1 when c is 0, as MulDiv.
int32_t MulDivSaturated(int32_t a, int64_t b, int64_t c);

// The printed image's side: size × (percent × printer dpi) / (screen dpi × 100).
int32_t PrintedImageSize(int32_t size, int32_t percent, int32_t printerDpi, int32_t screenDpi);

// A font height in screen pixels scaled to the printer, clamped first: MulDiv(h, Py, Sy).
int32_t ScaledFontHeight(int32_t height, int32_t py, int32_t sy);
