// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "measures/BoundaryLength.h"
#include "measures/ObjectRows.h"
#include "measures/PixelHull.h"
#include "measures/RowProfile.h"
#include "document/ObjectModel.h"

// The shape of one object, in pixels, from its pixels: each pixel is the unit square
// [x, x + 1] × [y, y + 1], x from the left, y from the top. Angles are in degrees in
// [0, 180), counter-clockwise from +x with y pointing up on screen.
struct ShapeMeasures {
    int32_t bboxX = 0, bboxY = 0;  // smallest x and y (from the top) of its pixels
    int32_t bboxWidth = 0, bboxHeight = 0;
    bool touchesEdge = false;                              // a pixel on the image's outermost ring
    double equivalentDiameter = 0;                         // of the disc of the same area
    double majorAxis = 0, minorAxis = 0, orientation = 0;  // ellipse of the same second moments
    double feretMax = 0, feretMaxAngle = 0;                // over the convex hull of the pixel squares
    double feretMin = 0, feretMinAngle = 0;
    double solidity = 0;     // area / hull area
    double circularity = 0;  // 4π area / P², capped at 1; P from BoundaryLength
    int32_t holesArea = 0;   // enclosed background (ObjectHoles.h); with filled holes, what was filled
    int32_t holesCount = 0;
    // The nearest other object by centre and by gap (NearestNeighbours.h), filled in
    // only when a table asks for them: -1 and NaN without.
    int32_t nnIndex = -1, nnGapIndex = -1;
    double nnDistance = 0, nnGap = 0;
};

// Working room reused from object to object.
struct ShapeScratch {
    ObjectRows rows;
    RowProfile profile;
    std::vector<GridPoint> hull, points;
    BoundaryLength boundary;
    std::vector<uint8_t> holes;
};

// The measures of `object` in an image `width` × `height` pixels. An object
// without pixels has all measures 0. With `tasks` above 1 the object's runs are
// shared out over the worker pool in that many stretches; the measures are the same.
ShapeMeasures MeasureShape(const CRally& object, int32_t width, int32_t height, ShapeScratch& scratch,
                           size_t tasks = 1);
