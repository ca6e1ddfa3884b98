// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

// The spread of one value over the objects: the standard deviation is the sample
// one (n − 1), 0 for a single object. All 0 without objects.
struct ValueSpread {
    double mean = 0, median = 0, stddev = 0, min = 0, max = 0;
};

// The mean and standard deviation of one length measure over the objects that have it.
struct MeasureSpread {
    const char* name;  // the measure's column name
    int64_t count = 0;
    ValueSpread spread;  // pixels
};

// The summary of an image's objects.
struct ObjectSummary {
    int64_t count = 0;
    int64_t totalArea = 0;
    double areaFraction = 0;              // of the image's pixels
    ValueSpread area;                     // pixels
    ValueSpread equivalentDiameter;       // pixels
    std::vector<MeasureSpread> measures;  // of the nearest-neighbour distances asked for, in column order
};

// The diameter of the disc of `area` pixels: √(4 area / π).
double EquivalentDiameter(double area);

// From the objects' areas, in an image of `imagePixels` pixels.
ObjectSummary SummariseObjects(const std::vector<int64_t>& areas, int64_t imagePixels);

ValueSpread SpreadOf(std::vector<double> values);
