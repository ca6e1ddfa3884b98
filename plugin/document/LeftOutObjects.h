// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// How many objects a segmentation's area and perimeter limits left out. Each object
// counts once, under the first limit it breaks in this order: area maximum, area
// minimum, perimeter maximum, perimeter minimum.
struct LeftOutObjects {
    int64_t aboveAreaMax = 0;
    int64_t belowAreaMin = 0;
    int64_t abovePerimeterMax = 0;
    int64_t belowPerimeterMin = 0;

    int64_t Total() const { return aboveAreaMax + belowAreaMin + abovePerimeterMax + belowPerimeterMin; }
    void Add(const LeftOutObjects& o)
    {
        aboveAreaMax += o.aboveAreaMax;
        belowAreaMin += o.belowAreaMin;
        abovePerimeterMax += o.abovePerimeterMax;
        belowPerimeterMin += o.belowPerimeterMin;
    }
    bool operator==(const LeftOutObjects& o) const
    {
        return aboveAreaMax == o.aboveAreaMax && belowAreaMin == o.belowAreaMin &&
               abovePerimeterMax == o.abovePerimeterMax && belowPerimeterMin == o.belowPerimeterMin;
    }
    bool operator!=(const LeftOutObjects& o) const { return !(*this == o); }
};
