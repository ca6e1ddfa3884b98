# SPDX-License-Identifier: MIT
# Tangents, chains and measurement files as dimen-cli's tangents, chain and new make
# them: the same numbers, labels and file bytes; files read back into what made them.
import os
import subprocess

import numpy as np
import pytest

import dimen
from conftest import PHOTOS, SAMPLE

CHAIN = [(434, 677), (647, 813), (855, 562), (855, 562), (5, 5)]  # the last two add nothing


def cli(*args):
    env = dict(os.environ, DIMEN_SETTINGS_FILE="/dev/null")
    return subprocess.run([os.environ["DIMEN_CLI"], *args], capture_output=True, env=env, check=True).stdout.decode()


@pytest.mark.parametrize("pair", [(55, 39), (0, 1), (3, 3), (10, 60)])
def test_tangents_are_the_cli_lines(pair):
    lines = [list(map(int, line.split())) for line in cli("tangents", SAMPLE, "--pair", "%d,%d" % pair).splitlines()]
    table = dimen.tangents(SAMPLE, *pair)
    assert len(set(map(len, table.values()))) == 1
    assert [list(row) for row in zip(*table.values())] == lines
    if pair[0] != pair[1]:
        assert lines  # distinct discs always have common tangents


def test_tangents_of_no_object():
    with pytest.raises(ValueError, match="names no object; the image has 75"):
        dimen.tangents(SAMPLE, 0, 75)


@pytest.mark.parametrize("unit", ["um", "mm", "cm", "m"])
def test_chain_is_the_cli_chain(unit):
    args = [a for p in CHAIN for a in ("--point", "%d,%d" % p)]
    out = cli("chain", SAMPLE, *args, "--unit", unit).splitlines()
    result = dimen.chain(SAMPLE, CHAIN, unit=unit)
    e = result["elements"]
    mine = ["element %d %d %d %d %d" % (k, *row) for k, row in enumerate(zip(e["centre_x"], e["centre_y"],
                                                                              e["picked_x"], e["picked_y"]))]
    mine += ["length %d %s" % (k, label) for k, label in enumerate(result["length_labels"])]
    mine += ["angle %d %s" % (k + 1, label) for k, label in enumerate(result["angle_labels"])]
    assert mine == out
    assert len(e["centre_x"]) == 3


def test_a_chain_without_resolution_counts_pixels():
    pixels, _ = dimen.read_image(SAMPLE)
    result = dimen.chain(pixels, CHAIN[:2])
    assert result["length_labels"] == ["%.2fpx" % result["lengths"][0]]
    assert dimen.chain(pixels, CHAIN[:2], um_per_pixel=0.5)["length_labels"][0].endswith("um")


def test_written_files_are_dimen_cli_new_files(tmp_path):
    theirs, mine, again = (str(tmp_path / n) for n in ("cli.msf", "mine.msf", "again.msf"))
    chains = [CHAIN[:3], [(100, 100), (1500, 1100)]]
    cli("new", SAMPLE, "-o", theirs, "--gray", "170:255", "--area", "20:9000", "--tangent", "55,39", "--tangent", "0,1",
        "--chain", ";".join("%d,%d" % p for p in chains[0]), "--chain", ";".join("%d,%d" % p for p in chains[1]))
    params = {"gray": (170, 255), "area": (20, 9000)}
    lines, elements = dimen.write_measurement(mine, SAMPLE, params, [(55, 39), (0, 1)], chains)
    # The stored block's length is the allocator's size of the loaded image, which differs
    # from process to process: what the files hold, as dimen-cli shows it, is the same.
    assert cli("show", mine) == cli("show", theirs)
    assert dimen.read_measurement(mine).keys() == dimen.read_measurement(theirs).keys()
    for key, value in dimen.read_measurement(mine).items():
        other = dimen.read_measurement(theirs)[key]
        assert np.array_equal(value, other) if key == "image" else value == other, key
    params_only = dict(gray=params["gray"], area=params["area"])
    assert elements == sum(len(dimen.chain(SAMPLE, c, **params_only)["elements"]["centre_x"]) for c in chains)
    read = dimen.read_measurement(theirs)
    assert read["params"] == {"gray": (170, 255), "area": (20, 9000), "perimeter": (0, 10000)}
    assert read["tangents"] == [(55, 39)] * 4 + [(0, 1)] * (lines - 4)
    assert read["um_per_pixel"] == 0.5
    assert np.array_equal(read["image"], dimen.read_image(SAMPLE)[0])
    # The array and the pairs as read write the same file again.
    dimen.write_measurement(again, **read)
    assert cli("show", again) == cli("show", theirs)


def test_gray_arrays_round_trip(tmp_path):
    path = str(tmp_path / "coins.msf")
    pixels, _ = dimen.read_image(PHOTOS[0])
    dimen.write_measurement(path, pixels[::2, ::2], {"gray": (100, 255)}, um_per_pixel=2.0)
    read = dimen.read_measurement(path)
    assert read["image"].dtype == np.uint8 and np.array_equal(read["image"], pixels[::2, ::2])
    assert read["um_per_pixel"] == 2.0
    # The file's objects are those of the array.
    shown = cli("show", path)
    assert "objects: %d" % len(dimen.segment(pixels[::2, ::2], gray=(100, 255))["index"]) in shown


def test_measurement_file_errors(tmp_path):
    with pytest.raises(OSError, match="could not be opened"):
        dimen.read_measurement(str(tmp_path / "missing.msf"))
    bad = tmp_path / "bad.msf"
    bad.write_bytes(b"not a measurement file" * 10)
    with pytest.raises(OSError):
        dimen.read_measurement(str(bad))
    with pytest.raises(ValueError, match="16-bit"):
        dimen.write_measurement(str(tmp_path / "x.msf"), np.zeros((4, 4), np.uint16))
    with pytest.raises(ValueError, match="names no object"):
        dimen.write_measurement(str(tmp_path / "x.msf"), SAMPLE, tangents=[(0, 500)])
    with pytest.raises(ValueError, match="params takes gray, area and perimeter"):
        dimen.write_measurement(str(tmp_path / "x.msf"), SAMPLE, {"threshold": 3})
    with pytest.raises(OSError):
        dimen.write_measurement(str(tmp_path / "no" / "such" / "x.msf"), SAMPLE)
    assert not os.path.exists(tmp_path / "x.msf")
