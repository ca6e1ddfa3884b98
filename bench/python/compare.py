#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""dimen.segment beside scikit-image's label + regionprops_table, and beside the core.

On the four generated 12-megapixel scenes of the benchmarks (written by dimen-bench-scenes
and read back as RGB arrays), each on one thread:

- dimen: dimen.segment(array, gray=window, area=None, perimeter=None, measure="all"), which
  finds the objects and gives their area, centre, bounding box, equivalent diameter, axes,
  orientation, Feret diameters, solidity and perimeter;
- core: the same segmentation of the array where it lies and the same measures, called
  in-process from C++ with nothing of the Python call (dimen._dimen._core_seconds), and
  core + table: that and the table's columns made as dimen.segment makes them, so that
  dimen - core is what the call adds to the core's work, and dimen - (core + table) the
  cost of the Python call itself: arguments, the array, the dict of arrays;
- scikit-image: the same window on the same array (numpy, the same gray formula), then
  label(connectivity=2) and regionprops_table with area, centroid, bbox,
  equivalent_diameter, axis_major_length, axis_minor_length, orientation,
  feret_diameter_max, solidity and perimeter.

Medians of RUNS runs, the three of ours taken in turn five at a time (scikit-image: SKIMAGE_RUNS).
python_core_bench (Google Benchmark, same build) times the core on the scenes' bitmaps
as dimen-cli reads them, for comparison. Run it with OPENBLAS_NUM_THREADS=1 from
a build with -DDIMEN_BUILD_BENCH=ON:
    OPENBLAS_NUM_THREADS=1 bench/python/compare.py build-bench [RUNS [SKIMAGE_RUNS]]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-bench")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
skimage_runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
sys.path.insert(0, os.path.join(build, "python"))

import numpy as np  # noqa: E402

import dimen  # noqa: E402
from dimen import _dimen  # noqa: E402

try:
    import skimage
    from skimage.measure import label, regionprops_table
except ImportError:
    skimage = None

PROPERTIES = ("area", "centroid", "bbox", "equivalent_diameter", "axis_major_length", "axis_minor_length",
              "orientation", "feret_diameter_max", "solidity", "perimeter")


def median_time(call, count):
    times = []
    for _ in range(count):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def mask_of(rgb, low, high):
    """The gray window as the segmentation decides it: (0.3 R + 0.59 G) + 0.11 B."""
    r, g, b = (rgb[..., k].astype(np.float64) for k in range(3))
    gray = (0.3 * r + 0.59 * g) + 0.11 * b
    return (gray >= low) & (gray <= high)


def main():
    print("numpy %s, scikit-image %s, OPENBLAS_NUM_THREADS=%s, runs %d (scikit-image %d)" %
          (np.__version__, skimage.__version__ if skimage else "not installed",
           os.environ.get("OPENBLAS_NUM_THREADS"), runs, skimage_runs))
    with tempfile.TemporaryDirectory() as folder:
        listing = subprocess.run([os.path.join(build, "bin", "dimen-bench-scenes"), folder], capture_output=True,
                                 check=True, text=True).stdout.split("\n")
        scenes = [line.split() for line in listing if line and os.path.basename(line.split()[0]).startswith(
            ("discs", "particles", "holed", "noise"))]
        print("%-14s %8s %9s %9s %9s %9s %9s %9s %10s %9s" % (
            "scene", "objects", "core ms", "+table", "dimen ms", "over", "over call", "mask s", "skimage s",
            "speed-up"))
        for path, low, high in scenes:
            name = os.path.splitext(os.path.basename(path))[0]
            rgb, _ = dimen.read_image(path)
            window = (int(low), int(high))
            core, table, ours = [], [], []
            # Rounds of a few runs of each in turn: every run finds the memory as the runs
            # of its own kind leave it, and the three share the machine's ups and downs.
            for _ in range(max(1, runs // 5)):
                for _ in range(5):
                    core.append(_dimen._core_seconds(rgb, *window))
                for _ in range(5):
                    table.append(_dimen._core_seconds(rgb, *window, table=True))
                for _ in range(5):
                    start = time.perf_counter()
                    result = dimen.segment(rgb, gray=window, area=None, perimeter=None, measure="all", threads=1)
                    ours.append(time.perf_counter() - start)
            objects = len(result["index"])
            core_s, table_s, ours_s = (statistics.median(t) for t in (core, table, ours))
            line = "%-14s %8d %9.2f %9.2f %9.2f %8.1f%% %8.1f%%" % (
                name, objects, 1000 * core_s, 1000 * table_s, 1000 * ours_s, 100 * (ours_s - core_s) / core_s,
                100 * (ours_s - table_s) / table_s)
            if skimage:
                mask_s = median_time(lambda: mask_of(rgb, *window), skimage_runs)
                mask = mask_of(rgb, *window)
                times = []
                for _ in range(skimage_runs):
                    start = time.perf_counter()
                    theirs = regionprops_table(label(mask, connectivity=2), properties=PROPERTIES)
                    times.append(time.perf_counter() - start)
                theirs_s = statistics.median(times)
                assert len(theirs["area"]) == objects, (name, len(theirs["area"]), objects)
                assert (np.sort(theirs["area"]) == np.sort(result["area"])).all(), name
                line += " %9.3f %10.3f %8.0fx" % (mask_s, theirs_s, (mask_s + theirs_s) / ours_s)
            print(line)
            sys.stdout.flush()


main()
