// SPDX-License-Identifier: MIT
#pragma once
// Tangents, chains and measurement files for the Python module, as dimen-cli's
// tangents, chain and new commands make them.
#include "Segmentation.h"

#include "document/DimensionModel.h"

#include <string>
#include <vector>

// The common tangents of objects i and j of the segmented image (none for a pair
// that names no two objects).
std::vector<TangentRecord> TangentsOf(const SegmentedObjects& objects, int32_t i, int32_t j);

// The chain that clicks at `points` (x, y from the top) build, with the labels of its
// lengths (in `unitChoice`: 0 µm, 1 mm, 2 cm, 3 m) and of its angles.
struct ChainLabels {
    Chain elements;
    std::vector<double> lengths;  // pixels
    std::vector<std::string> lengthLabels;
    std::vector<double> angles;  // degrees
    std::vector<std::string> angleLabels;
};
ChainLabels ChainOf(const SegmentedObjects& objects, const std::vector<PickedPoint>& points, int32_t unitChoice);

// What a measurement file holds, as the module hands it out.
struct MeasurementParts {
    ImageSource image;           // for writing: a path, or an 8-bit array
    int32_t xPelsPerMeter = -1;  // for writing an array: its resolution (0 none); -1: the file's
    SegmentationParams params;
    std::vector<TangentPair> tangents;  // as files keep them, one per tangent line
    std::vector<StoredChain> chains;    // picked points, y from the top
    // Read: the image's pixels and resolution.
    struct Pixels {
        bool gray = true;
        int32_t width = 0, height = 0;
        std::vector<uint8_t> bytes;
    } pixels;
};

// Reads a measurement file; throws FileError with the window's messages.
MeasurementParts ReadMeasurementParts(const std::string& path);

// Segments the image with the parameters, picks the tangent pairs (a pair repeated in
// a row, as files keep one per tangent line, picks once) and clicks the chains, and
// writes the file as dimen-cli new does. Returns the tangent lines and chain elements
// written; throws ArgumentError or FileError.
DimensionModel WriteMeasurementParts(const std::string& path, const MeasurementParts& parts);
