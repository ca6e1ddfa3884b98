# SPDX-License-Identifier: MIT
# Arrays of every layout numpy makes give the objects of the same pixels laid out
# plainly; 16-bit samples are thresholded in their own values; no input crashes.
import tracemalloc

import numpy as np
import pytest

import dimen
from conftest import SAMPLE

RNG = np.random.default_rng(25)
COLOUR = RNG.integers(0, 256, size=(61, 83, 3), dtype=np.uint8)
GRAY = RNG.integers(0, 256, size=(61, 83), dtype=np.uint8)


def same_result(a, b):
    assert list(a) == list(b)
    for name in a:
        assert np.array_equal(a[name], b[name], equal_nan=True), name


def layouts(base):
    """Views of other strides over pixels, with the plain copy of each view's pixels."""
    wide = np.zeros(base.shape[:2] + (5,) if base.ndim == 3 else base.shape + (3,), base.dtype)
    if base.ndim == 3:
        wide[..., 1:4] = base
        channels = wide[..., 1:4]  # pixels of 5 bytes, channels one apart
        spaced = np.zeros(base.shape[:2] + (6,), base.dtype)
        spaced[..., ::2] = base
        views = [channels, spaced[..., ::2]]  # channels two apart
    else:
        wide[..., 2] = base
        views = [wide[..., 2]]  # gray values three apart
    views += [base[::-1], base[:, ::-1], base[::2, ::3], np.asfortranarray(base), base[5:40, 7:60],
              base.transpose(1, 0, 2) if base.ndim == 3 else base.T]
    return views


@pytest.mark.parametrize("base", [COLOUR, GRAY, (GRAY.astype(np.uint16) * 257)], ids=["rgb", "gray", "gray16"])
def test_every_layout_gives_the_objects_of_its_pixels(base):
    gray = (30000, 65535) if base.dtype == np.uint16 else (120, 255)
    for view in layouts(base):
        plain = np.ascontiguousarray(view)
        assert np.array_equal(view, plain)
        for kwargs in ({"measure": "all"}, {"gray": "auto-dark", "exclude_edges": True}):
            args = dict(gray=gray, area=(0, None), perimeter=None)
            args.update(kwargs)
            same_result(dimen.segment(view, **args), dimen.segment(plain, **args))
        assert np.array_equal(dimen.labels(view, gray=gray), dimen.labels(plain, gray=gray))


def test_colour_channels_weigh_as_in_a_bitmap():
    # Pure red 255 is gray 76.5, pure green 150.45, pure blue 28.05.
    image = np.zeros((3, 9, 3), np.uint8)
    image[1, 1, 0] = image[1, 4, 1] = image[1, 7, 2] = 255
    for window, xs in [((76, 77), [1]), ((150, 151), [4]), ((28, 29), [7]), ((28, 151), [1, 4, 7])]:
        assert dimen.segment(image, gray=window)["centre_x"].tolist() == xs


def test_sixteen_bit_samples_in_their_own_values():
    eight = RNG.choice(np.array([0, 100, 200], np.uint8), size=(50, 70))
    sixteen = eight.astype(np.uint16) * 257
    same_result(dimen.segment(sixteen, gray=(150 * 257, 65535), measure="all"),
                dimen.segment(eight, gray=(150, 255), measure="all"))
    # Values beyond 8 bits: a window of 12-bit samples.
    twelve = np.zeros((20, 20), np.uint16)
    twelve[2:5, 2:5] = 4095
    twelve[10:12, 10:18] = 3000
    assert dimen.segment(twelve, gray=(3500, 4095))["area"].tolist() == [9]
    assert sorted(dimen.segment(twelve, gray=(2000, 4095))["area"].tolist()) == [9, 16]
    result = dimen.segment(twelve, gray="auto")
    assert result.gray_window == (result.threshold + 1, 65535) and 0 <= result.threshold < 3000
    big_endian = twelve.astype(">u2")
    same_result(dimen.segment(big_endian, gray=(2000, 4095)), dimen.segment(twelve, gray=(2000, 4095)))


def test_labels_and_outlines_agree_with_the_table():
    result = dimen.segment(SAMPLE, measure="all")
    label_image = dimen.labels(SAMPLE)
    assert label_image.dtype == np.int32 and label_image.shape == (result.height, result.width)
    counts = np.bincount(label_image.ravel(), minlength=len(result["index"]) + 1)
    assert counts[1:].tolist() == result["area"].tolist()
    for i, x, y in zip(result["index"], result["centre_x"], result["centre_y"]):
        ys, xs = np.nonzero(label_image == i + 1)
        assert (ys.min(), xs.min()) == (result["bbox_y"][i], result["bbox_x"][i])
    points = dimen.outlines(SAMPLE)
    assert list(points) == result["index"].tolist()
    for i, p in points.items():
        assert p.shape == (result["outline_points"][i], 2)
        assert (label_image[p[:, 1], p[:, 0]] == i + 1).all()  # every outline point is the object's
    # Left out objects stay background, the others keep their labels.
    kept = dimen.segment(SAMPLE, measure="touches_edge", exclude_edges=True)["index"]
    edged = dimen.labels(SAMPLE, exclude_edges=True)
    assert set(np.unique(edged)) == {0} | {i + 1 for i in kept.tolist()}
    assert list(dimen.outlines(SAMPLE, exclude_edges=True)) == kept.tolist()


def test_a_contiguous_or_strided_array_is_read_where_it_lies():
    image = np.ascontiguousarray(np.broadcast_to(COLOUR[:1, :1], (2000, 3000, 3)))  # 18 MB
    for view in (image, image[:, ::-1], image.transpose(1, 0, 2)):
        tracemalloc.start()
        dimen.segment(view, measure="all")
        dimen.labels(view)
        _, peak = tracemalloc.get_traced_memory()
        tracemalloc.stop()
        assert peak < 1_000_000, peak  # numpy's allocations are traced: no copy of the pixels


FUZZ_DTYPES = [np.uint8, np.uint8, np.uint8, np.uint16, np.uint16, np.int8, np.int32, np.float32, np.float64, bool, np.uint32, ">u2"]


def random_image(rng):
    dtype = FUZZ_DTYPES[rng.integers(len(FUZZ_DTYPES))]
    ndim = int(rng.choice([1, 2, 2, 2, 3, 3, 4]))
    shape = [int(rng.integers(0, 24)) for _ in range(ndim)]
    if ndim == 3 and rng.random() < 0.7:
        shape[2] = 3
    base = rng.integers(0, 256, size=[s * 2 + 1 for s in shape]).astype(dtype)
    index = tuple(slice(int(rng.integers(0, 2)), None, int(rng.choice([1, 2, -1, -2]))) for _ in range(ndim))
    view = base[index][tuple(slice(0, s) for s in shape)]
    if ndim >= 2 and rng.random() < 0.3:
        view = np.swapaxes(view, 0, 1)
    return view


def test_fuzz_random_shapes_dtypes_and_strides():
    rng = np.random.default_rng(2025)
    answered = refused = 0
    for _ in range(1500):
        image = random_image(rng)
        gray = rng.choice(["auto", "auto-dark", "window"])
        window = "window" if gray == "window" else str(gray)
        kwargs = dict(
            gray=(int(rng.integers(-5, 300)), int(rng.integers(-5, 70000))) if window == "window" else window,
            area=(int(rng.integers(0, 5)), int(rng.integers(0, 500))),
            measure=["all", None, ["feret_min", "orientation"]][rng.integers(3)],
            exclude_edges=bool(rng.integers(2)),
            threads=int(rng.integers(1, 4)),
        )
        try:
            result = dimen.segment(image, **kwargs)
        except ValueError:
            refused += 1
            continue
        answered += 1
        lengths = {len(v) for v in result.values()}
        assert len(lengths) == 1
        assert result.width == image.shape[1] and result.height == image.shape[0]
        label_image = dimen.labels(image, **{k: v for k, v in kwargs.items() if k != "measure"})
        assert np.bincount(label_image.ravel(), minlength=1)[1:].sum() == result["area"].sum()
    assert answered > 200 and refused > 250
