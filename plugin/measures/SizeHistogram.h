// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

// A histogram of values in equal bins from `start`, each `width` wide; the last
// bin holds its upper end.
struct Histogram {
    double start = 0;
    double width = 1;
    std::vector<int64_t> counts;
    double mean = 0;
    int64_t total = 0;
};

// Bins by the Freedman–Diaconis rule, width 2 IQR / n^(1/3), over the range of the
// values, with at least 5 bins (and at most 200); values all equal make 5 bins of
// width 1 centred on them. No bins without values.
Histogram BinValues(std::vector<double> values);
