# SPDX-License-Identifier: MIT
# dimen.segment gives dimen-cli segment's table column by column: the same names in
# the same order, the same objects in the same order, each value the number that
# dimen-cli's text stands for, bit for bit. Over the sample, the photographs, and
# random images written to files for dimen-cli and handed to dimen as arrays.
import os

import numpy as np
import pytest

import dimen
from conftest import PHOTOS, SAMPLE, cli_table, read_gray_png, write_bmp, write_png

# (dimen-cli's options, dimen.segment's arguments)
OPTIONS = [
    ([], {}),
    (["--measure", "all"], {"measure": "all"}),
    (["--measure", "all", "--exclude-edges"], {"measure": "all", "exclude_edges": True}),
    (["--gray", "auto", "--measure", "feret_max,solidity,bbox_x"], {"gray": "auto", "measure": ["feret_max", "solidity", "bbox_x"]}),
    (["--gray", "auto-dark", "--area", "0:100000000"], {"gray": "auto-dark", "area": (0, None)}),
    (["--gray", "90:200", "--area", "20:5000", "--perimeter", "10:400", "--measure", "circularity,touches_edge"],
     {"gray": (90, 200), "area": (20, 5000), "perimeter": (10, 400), "measure": ["circularity", "touches_edge"]}),
]


def same_table(result, cli):
    assert list(result) == list(cli), "the columns differ"
    for name, texts in cli.items():
        values = result[name]
        assert values.ndim == 1 and len(values) == len(texts), name
        if values.dtype.kind == "i":
            assert values.tolist() == [int(t) for t in texts], name
        else:
            expected = np.array([float(t) for t in texts], np.float64)
            assert values.dtype == np.float64, name
            # Bit for bit: NaN only where the text says nan, every other bit the same.
            assert np.array_equal(values.view(np.int64), expected.view(np.int64)) or (
                np.array_equal(np.isnan(values), np.isnan(expected)) and
                np.array_equal(values[~np.isnan(values)].view(np.int64), expected[~np.isnan(expected)].view(np.int64))
            ), name


@pytest.mark.parametrize("options,arguments", OPTIONS, ids=[" ".join(o) or "defaults" for o, _ in OPTIONS])
@pytest.mark.parametrize("path", [SAMPLE] + PHOTOS, ids=os.path.basename)
def test_files_and_their_arrays_give_the_table(path, options, arguments):
    cli, _ = cli_table(path, *options)
    assert len(cli["index"]) > 0 or options  # the defaults find objects on every one of them
    same_table(dimen.segment(path, **arguments), cli)
    pixels, um = dimen.read_image(path)
    same_table(dimen.segment(pixels, um_per_pixel=um, **arguments), cli)


def test_read_image_gives_the_file_pixels():
    for path in PHOTOS:
        pixels, um = dimen.read_image(path)
        assert pixels.dtype == np.uint8 and pixels.ndim == 2
        assert np.array_equal(pixels, read_gray_png(path))
        assert um is None
    sample, um = dimen.read_image(SAMPLE)
    assert sample.shape == (1200, 1600, 3) and um == 0.5


def random_scene(rng, height, width, colour):
    """Noise with bright and dark blobs: objects of every size, touching edges too."""
    shape = (height, width, 3) if colour else (height, width)
    image = rng.integers(0, 256, size=shape, dtype=np.uint8) // rng.integers(1, 4)
    y, x = np.mgrid[0:height, 0:width]
    for _ in range(rng.integers(1, 12)):
        cy, cx, r = rng.uniform(0, height), rng.uniform(0, width), rng.uniform(1, max(2, min(height, width) / 3))
        disc = (y - cy) ** 2 + (x - cx) ** 2 <= r * r
        image[disc] = rng.integers(150, 256) if rng.random() < 0.7 else rng.integers(0, 60)
    return image


@pytest.mark.parametrize("seed", range(12))
def test_random_images(tmp_path, seed):
    rng = np.random.default_rng(seed)
    height, width = int(rng.integers(1, 160)), int(rng.integers(1, 160))
    colour = seed % 2 == 0
    image = random_scene(rng, height, width, colour)
    if colour:
        path = str(tmp_path / "scene.bmp")
        pels = [0, 2000000, 1234567][seed % 3]
        write_bmp(path, image, pels)
        um = 1e6 / pels if pels else None
    else:
        path = str(tmp_path / "scene.png")
        write_png(path, image)
        um = None
    for options, arguments in OPTIONS:
        try:
            cli, _ = cli_table(path, *options)
        except Exception:  # a single gray value: no automatic window (tested in test_arguments)
            assert "gray" in arguments and isinstance(arguments["gray"], str)
            continue
        same_table(dimen.segment(image, um_per_pixel=um, **arguments), cli)
        same_table(dimen.segment(path, **arguments), cli)


def test_summary_is_the_cli_summary():
    import csv
    import io
    import subprocess

    for extra, arguments in [([], {}), (["--exclude-edges"], {"exclude_edges": True}), (["--gray", "250:250"], {"gray": (250, 250)})]:
        env = dict(os.environ, DIMEN_SETTINGS_FILE="/dev/null")
        out = subprocess.run([os.environ["DIMEN_CLI"], "segment", SAMPLE, "--summary-only", *extra],
                             capture_output=True, env=env, check=True).stdout.decode()
        header, row = list(csv.reader(io.StringIO(out)))
        summary = dimen.summary(dimen.segment(SAMPLE, **arguments))
        assert list(summary) == header
        for name, text in zip(header, row):
            if text == "":
                assert np.isnan(summary[name]), name
            else:
                assert summary[name] == (int(text) if isinstance(summary[name], int) else float(text)), name


@pytest.mark.parametrize("seed", range(4))
def test_sixteen_bit_files_and_arrays(tmp_path, seed):
    rng = np.random.default_rng(100 + seed)
    image = (random_scene(rng, int(rng.integers(5, 120)), int(rng.integers(5, 120)), False).astype(np.uint16) * 257
             + rng.integers(0, 200, size=1).astype(np.uint16))
    path = str(tmp_path / "deep.png")
    write_png(path, image)
    pixels, _ = dimen.read_image(path)
    assert pixels.dtype == np.uint16 and np.array_equal(pixels, image)
    for options, arguments in [(["--gray", "40000:65535", "--measure", "all"], {"gray": (40000, 65535), "measure": "all"}),
                               (["--gray", "auto"], {"gray": "auto"}), ([], {})]:
        cli, _ = cli_table(path, *options)
        same_table(dimen.segment(image, **arguments), cli)
        same_table(dimen.segment(path, **arguments), cli)


def test_values_round_as_the_text_reads():
    """The columns' rounding, two values at a time, against Python's own correctly
    rounded text of each value (ties to even on the exact binary value, as dimen-cli
    writes them): magnitudes far and near, signs, ties, NaN and infinities."""
    from dimen import _dimen

    rng = np.random.default_rng(9)
    values = np.concatenate([
        rng.choice([-1.0, 1.0], 40000) * np.exp2(rng.uniform(-40, 40, 40000)),
        np.arange(-20000, 20000) / 8000.0,  # ties and carries of three decimals
        [0.0, -0.0, -0.0001, 0.0004999, 2.0**31, -(2.0**31), 1e300, float("inf"), float("-inf"), float("nan"),
         0.125, 0.375, 2.5, 3.5, 1.0005, 9.9996],
    ])
    for decimals in range(7):
        rounded = _dimen._round_as_written(values, decimals)
        for v, r in zip(values.tolist(), rounded.tolist()):
            if v != v:
                assert r != r
                continue
            text = "%.*f" % (decimals, v)
            expected = float(text) if len(text) <= 64 else float("nan")
            assert (r == expected and np.signbit(r) == np.signbit(expected)) or (r != r and expected != expected), \
                (v, decimals, r, text)
