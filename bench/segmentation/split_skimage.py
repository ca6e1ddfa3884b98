#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The split of touching objects by scikit-image on the discs scene's mask, for
comparison with split_bench: distance_transform_edt + peak_local_max + watershed.

usage: DIMEN_BENCH_WRITE_MASK=discs.raw split_bench --benchmark_filter=none
       /usr/bin/python3 split_skimage.py discs.raw [RUNS]
Prints the median seconds of RUNS runs (5 by default) and the number of objects."""
import statistics
import sys
import time

import numpy as np
from scipy import ndimage as ndi
from skimage.feature import peak_local_max
from skimage.segmentation import watershed


def split(objects):
    distance = ndi.distance_transform_edt(objects)
    labels, _ = ndi.label(objects, structure=np.ones((3, 3)))
    peaks = peak_local_max(distance, min_distance=1, labels=labels, exclude_border=False)
    markers = np.zeros(distance.shape, dtype=np.int32)
    markers[tuple(peaks.T)] = np.arange(1, len(peaks) + 1)
    return watershed(-distance, markers, mask=objects, watershed_line=True)


def main():
    raw = np.fromfile(sys.argv[1], dtype=np.uint8).reshape(3000, 4000)
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    objects = raw == 0
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        parts = split(objects)
        times.append(time.perf_counter() - start)
    count = ndi.label(parts > 0, structure=np.ones((3, 3)))[1]
    print(f"scikit-image: median {statistics.median(times):.3f} s of {runs}, {count} objects")


if __name__ == "__main__":
    main()
