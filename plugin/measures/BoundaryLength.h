// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "measures/ObjectRows.h"

// An estimate of the length of the outline that an object digitises, for its
// circularity (the plain count of pixel edges is the perimeter).
//
// The object's boundary is followed along the pixel edges between its pixels and
// the others (holes included), keeping the object 8-connected: where two of its
// pixels touch only at a corner the boundary passes that corner twice. Each loop is
// smoothed by taking the mean of every three consecutive edge midpoints, and the
// estimate is the length of the closed polygon through those means. On a straight
// digital edge the midpoints' zigzag averages out, so slanted and curved boundaries
// read close to their true length; corners are rounded off a little. Three keeps
// objects of a few dozen pixels their shape; longer means read large curves closer
// still but round small objects into discs.
//
// With the polygon's points q_i = (m_i + m_{i+1} + m_{i+2}) / 3 of the midpoints m,
// each side is q_{i+1} − q_i = (m_{i+3} − m_i) / 3: the length is a third of the sum
// of the chords between midpoints three edges apart, whose halves of a pixel are
// small whole numbers. Since the boundary's next edge follows from the four pixels
// around the corner it reaches, each edge's chord can also be found on its own,
// three edges ahead: that is how the runs of a large object are shared out over the
// worker pool.
class BoundaryLength {
public:
    // The length for the object whose rows are `rows` (0 for none). With `tasks`
    // above 1 the work is shared out over the worker pool; the length is the same.
    double Measure(const ObjectRows& rows, size_t tasks = 1);

private:
    // Room kept from object to object. The object's bounding box with a ring of
    // background around it, a byte per pixel: bit 0 the object's, bit 1 once the loop
    // along its lower edge has been followed. A box that would hold many more pixels
    // than the object (a thin fibre across the image) keeps only tiles of 32 × 32
    // that hold some of them, found through `tiles_`; the others read as tile 0,
    // which stays empty.
    std::vector<uint8_t> cells_;
    std::vector<uint32_t> tiles_;
};
