# SPDX-License-Identifier: MIT
# Bad arguments raise ValueError, files OSError, each with a message that names the
# problem; nothing is measured from a half-understood request.
import numpy as np
import pytest

import dimen
from conftest import SAMPLE

IMAGE = np.zeros((20, 30), np.uint8)

BAD = [
    ({"gray": "bright"}, "gray needs (MIN, MAX) with whole numbers, 'auto' or 'auto-dark', not 'bright'"),
    ({"gray": (1.5, 200)}, "gray needs whole numbers, not 1.5"),
    ({"gray": (1, 2, 3)}, "gray needs (MIN, MAX)"),
    ({"gray": None}, "gray needs (MIN, MAX)"),
    ({"gray": (200, 100)}, "the gray window 200:100 has its minimum above its maximum"),
    ({"gray": (90, 300)}, "the gray window 90:300 lies outside the image's gray values, 0 to 255 (8 bits)"),
    ({"area": (10, 5)}, "the area limits 10:5 have the minimum above the maximum"),
    ({"perimeter": (9, 1)}, "the perimeter limits 9:1 have the minimum above the maximum"),
    ({"area": (0, 2**31)}, "area needs whole numbers of 32 bits, not 2147483648"),
    ({"area": "0:10"}, "area needs (MIN, MAX) with whole numbers"),
    ({"area": (True, 10)}, "area needs whole numbers, not True"),
    ({"measure": "feret"}, "measure: unknown measure 'feret'"),
    ({"measure": ["area_um", "solidity"]}, "measure: unknown measure 'area_um'"),
    ({"measure": ["solidity", "solidity"]}, "measure: measure 'solidity' given twice"),
    ({"measure": ["solidity,feret_max"]}, "unknown measure 'solidity,feret_max'"),
    ({"measure": [3]}, "measure needs names, not 3"),
    ({"measure": 3}, "measure needs None, 'all' or a list of names, not 3"),
    ({"threads": 0}, "threads needs a whole number from 1 to 1024, not 0"),
    ({"threads": 2000}, "threads needs a whole number from 1 to 1024, not 2000"),
    ({"um_per_pixel": 0}, "um_per_pixel needs a number from 0.0005 to 2000000"),
    ({"um_per_pixel": -1.0}, "um_per_pixel needs a number from 0.0005 to 2000000"),
    ({"um_per_pixel": float("nan")}, "um_per_pixel needs a number from 0.0005 to 2000000"),
    ({"um_per_pixel": "half"}, "um_per_pixel needs a number, not 'half'"),
]


@pytest.mark.parametrize("arguments,message", BAD, ids=[m for _, m in BAD])
def test_bad_arguments_raise_value_error(arguments, message):
    with pytest.raises(ValueError) as raised:
        dimen.segment(IMAGE, **arguments)
    assert message in str(raised.value)


BAD_IMAGES = [
    (np.zeros((4, 4), np.float32), "the image must be an array of uint8 or uint16, not float32"),
    (np.zeros((4, 4), np.int16), "not int16"),
    (np.zeros((4, 4), bool), "not bool"),
    ([[1, 2], [3, 4]], "not int64"),
    (np.zeros((4, 4, 4), np.uint8), "a colour image needs 3 channels (red, green, blue), not 4"),
    (np.zeros((4, 4, 3), np.uint16), "a colour image must be uint8"),
    (np.zeros(16, np.uint8), "the image must have 2 dimensions (gray) or 3 (colour), not 1"),
    (np.zeros((2, 2, 3, 1), np.uint8), "not 4"),
    (np.zeros((0, 5), np.uint8), "the image has no pixels"),
    (np.zeros((5, 0, 3), np.uint8), "the image has no pixels"),
    (np.broadcast_to(np.uint8(0), (50000, 50000)), "the image has more than 2^31 - 1 pixels"),
    ("", "the image path is empty"),
    ("a\0b.png", "the image path holds a NUL character"),
]


@pytest.mark.parametrize("image,message", BAD_IMAGES, ids=[m for _, m in BAD_IMAGES])
def test_images_that_are_no_images(image, message):
    for call in (dimen.segment, dimen.labels, dimen.outlines):
        with pytest.raises(ValueError) as raised:
            call(image)
        assert message in str(raised.value)


def test_files_that_cannot_be_read_raise_os_error(tmp_path):
    missing = str(tmp_path / "missing.png")
    with pytest.raises(OSError) as raised:
        dimen.segment(missing)
    assert str(raised.value).startswith("cannot read " + missing)
    broken = tmp_path / "broken.png"
    broken.write_bytes(b"\x89PNG\r\n\x1a\n" + b"\0" * 40)
    for call in (dimen.segment, dimen.labels, dimen.read_image):
        with pytest.raises(OSError) as raised:
            call(str(broken))
        assert "cannot read" in str(raised.value)
    with pytest.raises(OSError):
        dimen.segment(tmp_path)  # a folder: not one image
    # A header of 30000 x 30000 pixels: beyond the codec library's limit, with advice that fits.
    import struct
    huge = tmp_path / "huge.bmp"
    huge.write_bytes(b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) +
                     struct.pack("<IiiHHIIiiII", 40, 30000, 30000, 1, 24, 0, 0, 0, 0, 0, 0))
    with pytest.raises(OSError) as raised:
        dimen.segment(str(huge))
    assert "another library" in str(raised.value) and "--max-image" not in str(raised.value)


def test_a_file_refuses_a_window_beyond_its_gray_values():
    with pytest.raises(ValueError, match="lies outside .*particles.png's gray values, 0 to 255"):
        dimen.segment(SAMPLE, gray=(0, 256))
    assert len(dimen.segment(np.zeros((3, 3), np.uint16), gray=(0, 65535))["index"]) == 1


def test_an_image_of_one_gray_value_has_no_automatic_window():
    for gray in ("auto", "auto-dark"):
        with pytest.raises(ValueError) as raised:
            dimen.segment(np.full((9, 9), 77, np.uint8), gray=gray)
        assert "fewer than two gray values" in str(raised.value)


def test_paths_of_every_kind_name_the_same_file():
    import pathlib

    expected = dimen.segment(SAMPLE)["area"]
    for path in (pathlib.Path(SAMPLE), SAMPLE.encode()):
        assert np.array_equal(dimen.segment(path)["area"], expected)


def test_summary_needs_a_table_with_areas():
    with pytest.raises(ValueError, match="an 'area' column"):
        dimen.summary({"index": np.arange(3)})
    with pytest.raises(ValueError, match="give pixels="):
        dimen.summary({"area": np.array([1, 2])})
    with pytest.raises(ValueError, match="whole numbers"):
        dimen.summary({"area": np.array([1.5])}, pixels=10)
    plain = dimen.summary({"area": np.array([4, 8])}, pixels=100)
    assert (plain["count"], plain["total_area"], plain["area_fraction"], plain["area_mean"]) == (2, 12, 0.12, 6.0)
    assert "total_area_um2" not in plain
    assert dimen.summary({"area": np.array([4])}, pixels=100, um_per_pixel=0.5)["total_area_um2"] == 1.0


def test_a_data_frame_of_the_table_and_its_summary():
    pandas = pytest.importorskip("pandas")
    result = dimen.segment(SAMPLE, measure="all")
    table = pandas.DataFrame(result)
    assert list(table.columns) == list(result) and len(table) == len(result["index"])
    large = table[table["area"] > 1000]
    summary = dimen.summary(large, pixels=result.width * result.height, um_per_pixel=result.um_per_pixel)
    assert summary["count"] == len(large) and summary["total_area"] == large["area"].sum()
    assert summary == dimen.summary({"area": large["area"].to_numpy()}, pixels=1600 * 1200, um_per_pixel=0.5)
