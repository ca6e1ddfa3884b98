// SPDX-License-Identifier: MIT
#pragma once
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include <array>
#include <cstdint>
#include <vector>

#include "document/DimensionModel.h"
#include "view/ObjectOverlayIndex.h"
#include "document/ViewSettings.h"

class QPainter;

// The list numbers' digits, drawn once for a font and colours and then stamped:
// a paint shows hundreds of numbers, and drawing each as text (with its halo)
// would cost more than the whole image.
class NumberStamps {
public:
    // `halo` invalid: the digits without a halo.
    NumberStamps(const QFont& font, const QColor& colour, const QColor& halo);

    bool Matches(const QFont& font, const QColor& colour, const QColor& halo) const
    {
        return font == font_ && colour == colour_ && halo == halo_;
    }
    // The size of `number` (its decimal digits side by side).
    QSize SizeOf(uint32_t number) const;
    // The smallest width or height of any number.
    int32_t SmallestSide() const;
    // Stamps `number` with the middle of its box at (cx, cy).
    void Draw(QPainter& painter, int32_t cx, int32_t cy, uint32_t number) const;

private:
    QFont font_;
    QColor colour_;
    QColor halo_;
    int32_t height_ = 0;
    std::array<QImage, 10> digits_;
};

// How the overlay draws under `settings`: outlines and numbers in the object colour,
// the numbers in the label font without antialiasing, with the label halo when the
// settings ask for one (invalid otherwise).
struct OverlayLook {
    QColor colour;
    QFont font;
    QColor halo;
};
OverlayLook OverlayLookOf(const ViewSettings& settings);

// Draws the object overlay at zoom n / d, the painter's origin at the image's
// top-left corner as displayed: every outline point of the index in `colour`,
// on the screen pixels that show it (reduced, on the pixel whose block holds
// it), and the list number (index + 1) at the centre of each object whose
// bounding box on screen is at least twice the number's width and height, so
// that a number never hides its object. Objects whose centre is among
// `dimensionedCentres` (x, y from the top row, sorted) show no number: the
// dimensions' circles and labels are drawn there. Only the part of the image
// the painter can write costs time.
void DrawObjectOverlay(QPainter& painter, const ObjectOverlayIndex& index, int32_t n, int32_t d, const QColor& colour,
                       const NumberStamps& numbers, const std::vector<ViewPoint>& dimensionedCentres = {});

// The centres of both dimension lists' objects, sorted, as DrawObjectOverlay takes them.
std::vector<ViewPoint> DimensionedCentres(const DimensionModel& dimensions, int32_t imageHeight);
