# SPDX-License-Identifier: MIT
"""dimen: the objects of microscope images and their measures, as dimen-cli finds them.

The same segmentation, object order, measures and numbers as ``dimen-cli segment``,
on numpy arrays (as scikit-image, tifffile or imageio load them) or on image files::

    import dimen, pandas
    table = pandas.DataFrame(dimen.segment("particles.png", measure="all"))

Functions: segment, summary, labels, outlines, read_image, read_measurement,
write_measurement, tangents, chain. Errors raise ValueError (bad arguments),
OSError (files) and MemoryError, with dimen-cli's messages.
"""
import os as _os
import operator as _operator

import numpy as _np

from . import _dimen

__all__ = ["Result", "segment", "summary", "labels", "outlines", "read_image", "read_measurement", "write_measurement",
           "tangents", "chain", "MEASURES"]

#: Every shape measure, in the order ``measure="all"`` gives them.
MEASURES = tuple(_dimen.measure_names())

_INT32_MAX = 2**31 - 1


class Result(dict):
    """The table of ``segment``: a dict of equal-length 1-D numpy arrays, one per
    column of ``dimen-cli segment`` (``pandas.DataFrame(result)`` gives the table).

    Beside the columns it keeps what the summary and a reader need of the image:
    ``width``, ``height``, ``um_per_pixel`` (None without a resolution),
    ``gray_window`` (the window used, as (min, max)) and ``threshold`` (Otsu's
    threshold with ``gray="auto"`` or ``"auto-dark"``, else None).
    """

    def __init__(self, columns, width, height, um_per_pixel, gray_window, threshold):
        super().__init__(columns)
        self.width = width
        self.height = height
        self.um_per_pixel = um_per_pixel
        self.gray_window = gray_window
        self.threshold = threshold

    def __repr__(self):
        count = len(self["index"]) if "index" in self else 0
        return "<dimen.Result: %d objects, %d columns, %d x %d pixels>" % (count, len(self), self.width, self.height)


def _whole(name, value):
    """A whole number within 32 bits, or ValueError naming the argument."""
    if isinstance(value, (bool, _np.bool_)):
        raise ValueError("%s needs whole numbers, not %r" % (name, value))
    try:
        number = _operator.index(value)
    except TypeError:
        raise ValueError("%s needs whole numbers, not %r" % (name, value)) from None
    if not -(2**31) <= number <= _INT32_MAX:
        raise ValueError("%s needs whole numbers of 32 bits, not %d" % (name, number))
    return number


def _range(name, value, unlimited):
    """(min, max) of whole numbers; None for either end is no limit (0 or 2^31 - 1)."""
    if value is None:
        return unlimited
    if isinstance(value, (str, bytes)) or not hasattr(value, "__len__") or len(value) != 2:
        raise ValueError("%s needs (MIN, MAX) with whole numbers, not %r" % (name, value))
    low, high = value
    low = unlimited[0] if low is None else _whole(name, low)
    high = unlimited[1] if high is None else _whole(name, high)
    return (low, high)


def _gray(value):
    if isinstance(value, str):
        if value in ("auto", "auto-dark"):
            return (0, 0), value
        raise ValueError("gray needs (MIN, MAX) with whole numbers, 'auto' or 'auto-dark', not %r" % value)
    if value is None or isinstance(value, bytes) or not hasattr(value, "__len__") or len(value) != 2:
        raise ValueError("gray needs (MIN, MAX) with whole numbers, 'auto' or 'auto-dark', not %r" % (value,))
    return (_whole("gray", value[0]), _whole("gray", value[1])), ""


def _measures(value):
    if value is None:
        return ""
    if isinstance(value, str):
        if value == "all":
            return "all"
        value = [value]
    try:
        names = list(value)
    except TypeError:
        raise ValueError("measure needs None, 'all' or a list of names, not %r" % (value,)) from None
    if not names:
        return ""
    for name in names:
        if not isinstance(name, str):
            raise ValueError("measure needs names, not %r" % (name,))
        if "," in name or name == "all":
            raise ValueError("measure: unknown measure '%s'" % name)
    return ",".join(names)


def _threads(value):
    if value is None:
        return 0
    number = _whole("threads", value)
    if not 1 <= number <= 1024:
        raise ValueError("threads needs a whole number from 1 to 1024, not %d" % number)
    return number


def _image(image):
    """A path (str) or an array the compiled part reads in place."""
    if isinstance(image, (str, bytes, _os.PathLike)):
        path = _os.fsdecode(image)
        if not path:
            raise ValueError("the image path is empty")
        if "\0" in path:
            raise ValueError("the image path holds a NUL character")
        return path
    array = image if isinstance(image, _np.ndarray) else _np.asarray(image)
    if array.dtype.kind == "u" and array.dtype.itemsize == 2 and not array.dtype.isnative:
        array = array.astype(array.dtype.newbyteorder("="))  # the one copy
    return array


def _arguments(image, gray, area, perimeter, measure, exclude_edges, um_per_pixel, threads):
    window, automatic = _gray(gray)
    if um_per_pixel is None:
        pels = -1
    else:
        try:
            um = float(um_per_pixel)
        except (TypeError, ValueError):
            raise ValueError("um_per_pixel needs a number, not %r" % (um_per_pixel,)) from None
        pels = _dimen.pels_per_meter(um)
    return dict(
        image=_image(image),
        gray=window,
        auto_gray=automatic,
        area=_range("area", area, (0, _INT32_MAX)),
        perimeter=_range("perimeter", perimeter, (0, _INT32_MAX)),
        measures=_measures(measure),
        exclude_edges=bool(exclude_edges),
        x_pels_per_meter=pels,
        threads=_threads(threads),
    )


def _um(info):
    pels = info["x_pels_per_meter"]
    return 1e6 / pels if pels > 0 else None


def segment(image, gray=(180, 255), area=(0, 10000), perimeter=(0, 10000), measure=None, exclude_edges=False,
            um_per_pixel=None, threads=None):
    """The objects of an image and their values: the table of ``dimen-cli segment``.

    Keeps the pixels whose gray value 0.3 R + 0.59 G + 0.11 B lies in the gray
    window, joins them into 8-connected objects and lists the objects whose area
    and perimeter lie within the limits, the object nearest the bottom of the image
    first (at equal height the one further left). The same image with the same
    arguments always gives the same objects in the same order.

    image
        A 2-D uint8 array (gray values), a 2-D uint16 array (16-bit samples, the
        gray window then in sample values 0 to 65535), a 3-D uint8 array of shape
        (height, width, 3) (red, green, blue), rows from the top; any strides
        (read where they lie; only a 16-bit array whose samples don't follow each
        other within a row is copied, once). Or the
        path of a BMP, PNG, JPEG or TIFF file, loaded as dimen-cli loads it, with the
        file's resolution.
    gray
        (min, max): the gray window, both ends included, by default (180, 255); a
        window beyond the image's gray values (255, or 65535 for 16-bit samples) is
        refused, as dimen-cli refuses it.
        "auto": the window from Otsu's threshold T of the image's gray values (the
        same value as the thresholding, rounded up to a whole number): T+1 to 255
        (65535 for 16-bit samples), for objects brighter than their background. "auto-dark": 0 to T, for dark
        objects. The window chosen is the result's ``gray_window``, T its
        ``threshold``.
    area
        (min, max): area limits in pixels, both ends included, by default
        (0, 10000) as dimen-cli's defaults; None (or None for one end) is no limit.
    perimeter
        (min, max): perimeter limits in pixel edges, both ends included, by default
        (0, 10000); None is no limit.
    measure
        None, "all" or a list of shape measures (MEASURES): bbox_x, bbox_y,
        bbox_width, bbox_height, touches_edge, equivalent_diameter, major_axis,
        minor_axis, orientation, feret_max, feret_max_angle, feret_min,
        feret_min_angle, solidity, circularity, holes_area, holes_count; lengths
        also in um (NAME_um) with a resolution.
    exclude_edges
        Leave out objects with a pixel on the image's outermost ring (the other
        objects keep their index).
    um_per_pixel
        The resolution: micrometres per pixel on both axes. Kept as dimen-host keeps
        ``--um-per-pixel``, as whole pixels per metre, so 1 pixel = 1e6 / round(1e6 /
        um_per_pixel) um. None: the file's resolution, none for an array.
    threads
        Threads of the worker pool that segment and measure this image (1 to 1024);
        None for every core. The interpreter's lock is released meanwhile, so a
        thread pool of the caller can measure several images at once.

    Returns a Result: a dict of equal-length 1-D numpy arrays, one per column of
    ``dimen-cli segment``, with the same names, in the same order, and each value
    that of the text dimen-cli writes (lengths with three decimals, ratios with
    four): index, area (pixels), perimeter (pixel edges), centre_x, centre_y (y
    counted from the top image row), centre_row (counted from the bottom row),
    outline_points; with a resolution also area_um2 and perimeter_um, 1 pixel =
    1e6 / (horizontal pixels per metre) um on both axes; then the measures asked
    for. Whole numbers are int64, the others float64.

    Raises ValueError for bad arguments, OSError for a file that can't be read and
    MemoryError when the objects don't fit in memory.
    """
    arguments = _arguments(image, gray, area, perimeter, measure, exclude_edges, um_per_pixel, threads)
    columns, info = _dimen.segment(**arguments)
    return Result(columns, info["width"], info["height"], _um(info), info["gray_window"], info["threshold"])


def summary(result, pixels=None, um_per_pixel=None):
    """The summary of ``dimen-cli segment --summary`` over a table's objects.

    result
        A Result of ``segment``, or any mapping with an "area" column (a dict of
        arrays, a pandas DataFrame, rows left out by you). Its image's pixels and
        resolution come from the Result, or from ``pixels`` and ``um_per_pixel``.

    Returns a dict: count, total_area, area_fraction (of the image's pixels) and
    the mean, median, standard deviation (of a sample, n - 1), minimum and maximum
    of the area (area_mean, ...) and of the equivalent diameter
    (equivalent_diameter_mean, ...); with a resolution also total_area_um2 and the
    same spreads in um2 and um (area_mean_um2, equivalent_diameter_mean_um, ...).
    Each value is that of dimen-cli's text (three decimals, six for the fraction);
    without objects the spreads are NaN.
    """
    try:
        areas = result["area"]
    except (KeyError, TypeError, IndexError):
        raise ValueError("summary needs a table with an 'area' column") from None
    if pixels is None:
        width, height = getattr(result, "width", None), getattr(result, "height", None)
        if width is None or height is None:
            raise ValueError("summary needs the image's pixels: give pixels= for a table that is no Result")
        pixels = int(width) * int(height)
    pixels = _operator.index(pixels)
    if pixels <= 0:
        raise ValueError("pixels needs a positive whole number, not %d" % pixels)
    if um_per_pixel is None:
        um_per_pixel = getattr(result, "um_per_pixel", None)
    pels = 0 if um_per_pixel is None else _dimen.pels_per_meter(float(um_per_pixel))
    areas = _np.asarray(areas)
    if areas.ndim != 1 or (areas.size and areas.dtype.kind not in "iu"):
        raise ValueError("the 'area' column must hold whole numbers")
    return _dimen.summary(areas.astype(_np.int64, copy=False), pixels, pels)


def labels(image, gray=(180, 255), area=(0, 10000), perimeter=(0, 10000), exclude_edges=False, threads=None):
    """The label image of ``segment``'s objects: an int32 array of the image's
    height and width, 0 for the background and index + 1 for each pixel of the
    object with that index (the objects ``segment`` lists with the same arguments;
    those left out by the limits or by ``exclude_edges`` stay 0).
    """
    arguments = _arguments(image, gray, area, perimeter, None, exclude_edges, None, threads)
    label_image, _ = _dimen.labels(**arguments)
    return label_image


def outlines(image, gray=(180, 255), area=(0, 10000), perimeter=(0, 10000), exclude_edges=False, threads=None):
    """The outline points of ``segment``'s objects: a dict from each listed
    object's index to an int32 array of shape (n, 2) of its points' x and y (y
    counted from the top), in outline order, as ``dimen-cli segment --outline``
    gives them. The outline points are the object's pixels with a side neighbour
    outside it; pixels on the image's outermost rows and columns never count.
    """
    arguments = _arguments(image, gray, area, perimeter, None, exclude_edges, None, threads)
    points, indices, _ = _dimen.outlines(**arguments)
    return dict(zip(indices.tolist(), points))


def read_image(path):
    """An image file's pixels as the segmentation reads them, and its resolution:
    (array, um_per_pixel). The array is 2-D uint16 for a 16-bit gray image (its
    samples), 2-D uint8 for a gray image (8 bits with a gray colour table), else
    (height, width, 3) uint8 red, green, blue, rows from the top; um_per_pixel is None without a resolution. ``segment(array, um_per_pixel=
    um_per_pixel)`` gives what ``segment(path)`` gives.
    """
    pixels, pels = _dimen.read_image(_image_path(path))
    return pixels, (1e6 / pels if pels > 0 else None)


def _image_path(path):
    if not isinstance(path, (str, bytes, _os.PathLike)):
        raise ValueError("a path is needed, not %r" % (path,))
    return _image(path)


def _points(name, points):
    """[(x, y), ...] of whole numbers."""
    try:
        pairs = [tuple(p) for p in points]
    except TypeError:
        raise ValueError("%s needs a list of (x, y) points, not %r" % (name, points)) from None
    for p in pairs:
        if len(p) != 2:
            raise ValueError("%s needs (x, y) points, not %r" % (name, p))
    return [(_whole(name, x), _whole(name, y)) for x, y in pairs]


_UNITS = {"um": 0, "mm": 1, "cm": 2, "m": 3}


def tangents(image, i, j, gray=(180, 255), area=(0, 10000), perimeter=(0, 10000)):
    """The common tangents of the objects with the indices i and j, as
    ``dimen-cli tangents IMAGE --pair I J`` prints them: a dict of equal-length int64
    arrays with one entry per tangent line (at most four, in the order the tangent
    dimensioning adds them): first_centre_x, first_centre_row, second_centre_x,
    second_centre_row, first_touch_x, first_touch_row, second_touch_x,
    second_touch_row (rows count from the bottom image row), outer (1 both objects on
    one side of the line, 0 the line between them), first, second (i and j). A pair of
    one object twice, or without a common tangent, has none. The image is segmented as
    ``segment`` does with the same arguments; an index beyond its objects raises
    ValueError.
    """
    window, automatic = _gray(gray)
    if automatic:
        raise ValueError("tangents needs a gray window (MIN, MAX)")
    return _dimen.tangents(image=_image(image), gray=window, area=_range("area", area, (0, _INT32_MAX)),
                           perimeter=_range("perimeter", perimeter, (0, _INT32_MAX)), i=_whole("i", i),
                           j=_whole("j", j))


def chain(image, points, unit="um", gray=(180, 255), area=(0, 10000), perimeter=(0, 10000), um_per_pixel=None):
    """The centre-distance chain that clicks at ``points`` build, as ``dimen-cli
    chain`` prints it: each point (x, y from the top image row) on an object adds
    that object's centre; a point beside every object, or on the object just added,
    adds nothing.

    Returns a dict: "elements", a dict of int64 arrays centre_x, centre_y, picked_x,
    picked_y (one entry per element); "lengths", the pixel distances from element K
    to K + 1, and "length_labels", those lengths as the drawing labels them ("%.2f"
    and the unit: um, mm, cm or m with a resolution, px without); "angles", the angle
    at each inner element in degrees (0 to 180), and "angle_labels" ("%.3f").
    """
    window, automatic = _gray(gray)
    if automatic:
        raise ValueError("chain needs a gray window (MIN, MAX)")
    if unit not in _UNITS:
        raise ValueError("unknown unit %r (um, mm, cm or m)" % (unit,))
    pels = -1 if um_per_pixel is None else _dimen.pels_per_meter(float(um_per_pixel))
    return _dimen.chain(image=_image(image), gray=window, area=_range("area", area, (0, _INT32_MAX)),
                        perimeter=_range("perimeter", perimeter, (0, _INT32_MAX)), x_pels_per_meter=pels,
                        points=_points("points", points), unit=_UNITS[unit])


def read_measurement(path):
    """A measurement file (.msf) as Python objects: a dict with
    "image" (the image as ``read_image`` gives it), "um_per_pixel" (None without a
    resolution), "params" ({"gray": (min, max), "area": (min, max), "perimeter":
    (min, max)}), "tangents" (the object pairs of the tangent lines, one (i, j) per
    line, as the file keeps them) and "chains" (each chain's picked points (x, y),
    y from the top). ``write_measurement(path, **read_measurement(other))`` writes
    the same measurement again.
    """
    pixels, pels, params, pairs, chains = _dimen.read_measurement(_image_path(path))
    return {"image": pixels, "um_per_pixel": 1e6 / pels if pels > 0 else None, "params": params,
            "tangents": pairs, "chains": chains}


def write_measurement(path, image, params=None, tangents=(), chains=(), um_per_pixel=None):
    """Writes a measurement file (.msf) as ``dimen-cli new`` does: the image (an 8-bit
    gray or RGB array, or an image file's path), segmented with ``params``
    ({"gray": (min, max), "area": (min, max), "perimeter": (min, max)}; unset ones
    dimen-cli's defaults), the common tangents of each object pair (i, j) of
    ``tangents`` (a pair repeated in a row, as ``read_measurement`` gives one per
    tangent line, is picked once) and the centre-distance chains that clicking at
    each list of points (x, y from the top) of ``chains`` builds. ``um_per_pixel``
    sets the image's resolution (an image file keeps its own without it).

    The file is written through a temporary file, so a failed write keeps the
    previous one. Returns (tangent lines, chain elements) written.
    """
    params = dict(params or {})
    unknown = set(params) - {"gray", "area", "perimeter"}
    if unknown:
        raise ValueError("params takes gray, area and perimeter, not %s" % ", ".join(sorted(unknown)))
    window, automatic = _gray(params.get("gray", (180, 255)))
    if automatic:
        raise ValueError("a measurement file keeps a gray window (MIN, MAX)")
    if not isinstance(path, (str, bytes, _os.PathLike)):
        raise ValueError("a path is needed, not %r" % (path,))
    pels = -1 if um_per_pixel is None else _dimen.pels_per_meter(float(um_per_pixel))
    source = _image(image)
    if not isinstance(source, str) and pels < 0:
        pels = 0
    pairs = [tuple(p) for p in tangents]
    if any(len(p) != 2 for p in pairs):
        raise ValueError("tangents needs pairs (i, j) of object indices")
    return _dimen.write_measurement(
        path=_os.fsdecode(path), image=source, gray=window,
        area=_range("area", params.get("area", (0, 10000)), (0, _INT32_MAX)),
        perimeter=_range("perimeter", params.get("perimeter", (0, 10000)), (0, _INT32_MAX)),
        x_pels_per_meter=pels, tangents=[(_whole("tangents", i), _whole("tangents", j)) for i, j in pairs],
        chains=[_points("chains", c) for c in chains])
