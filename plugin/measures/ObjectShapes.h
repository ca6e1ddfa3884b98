// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "measures/ShapeMeasures.h"
#include "measures/SmallShapes.h"

// An object of at least this many runs is measured on all of the pool's threads.
constexpr size_t kSharedObjectRuns = size_t{1} << 16;

// Working room of MeasureShapes for each of the pool's threads, kept from call to call.
struct ShapeScratches {
    struct Room {
        ShapeScratch scratch;
        SmallShapeMemory shapes;
    };
    std::vector<Room> threads;
};

// The measures of every object, in list order, into `out`: the objects are shared
// out over the worker pool, and an object of many runs is measured on all of its
// threads. The measures are those of MeasureShape, whatever the number of threads.
void MeasureShapes(const ObjectList& objects, int32_t width, int32_t height, ShapeScratches& scratch,
                   std::vector<ShapeMeasures>& out);
std::vector<ShapeMeasures> MeasureShapes(const ObjectList& objects, int32_t width, int32_t height);
// The measures of the objects [first, last) into `out`, that of `first` at its start:
// one object after the other on the calling thread, with `room`.
void MeasureShapeStretch(const ObjectList& objects, size_t first, size_t last, int32_t width, int32_t height,
                         ShapeScratches::Room& room, std::vector<ShapeMeasures>& out);
