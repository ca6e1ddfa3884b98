# SPDX-License-Identifier: MIT
# What the tests of the module dimen share: dimen-cli run on a file and its table
# read back, and small image files written without other libraries.
import csv
import io
import os
import struct
import subprocess
import zlib

import numpy as np
import pytest

SOURCE = os.environ.get("DIMEN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SAMPLE = os.path.join(SOURCE, "samples", "particles.png")
PHOTOS = [os.path.join(SOURCE, "tests", "data", "scikit-image", name) for name in ("coins.png", "cell.png")]


def cli_table(path, *options):
    """dimen-cli segment's CSV of one image as {column: [text, ...]} in its order."""
    cli = os.environ.get("DIMEN_CLI")
    if not cli:
        pytest.skip("DIMEN_CLI names no dimen-cli")
    env = dict(os.environ, DIMEN_SETTINGS_FILE="/dev/null")
    done = subprocess.run([cli, "segment", path, *options], capture_output=True, env=env, check=True)
    rows = list(csv.reader(io.StringIO(done.stdout.decode())))
    header, body = rows[0], rows[1:]
    return {name: [row[k] for row in body] for k, name in enumerate(header)}, done.stderr.decode()


def write_bmp(path, rgb, pels_per_meter=0):
    """A 24-bit BMP of an (h, w, 3) uint8 array, rows from the top."""
    height, width, _ = rgb.shape
    stride = (3 * width + 3) // 4 * 4
    rows = np.zeros((height, stride), np.uint8)
    rows[:, : 3 * width] = rgb[::-1, :, ::-1].reshape(height, 3 * width)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, rows.size, pels_per_meter, pels_per_meter, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + 40 + rows.size, 0, 0, 14 + 40)
    with open(path, "wb") as f:
        f.write(head + info + rows.tobytes())


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels):
    """An 8-bit gray (2-D), 16-bit gray (2-D uint16) or RGB (3-D) PNG, unfiltered."""
    height, width = pixels.shape[:2]
    colour = 2 if pixels.ndim == 3 else 0
    depth = 16 if pixels.dtype == np.uint16 else 8
    data = pixels.astype(">u2") if depth == 16 else pixels
    raw = b"".join(b"\0" + data[y].tobytes() for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw)) +
                _chunk(b"IEND", b""))


def read_gray_png(path):
    """The pixels of a non-interlaced 8-bit gray PNG, decoded here (filters 0 to 4)."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 0, 0)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    out = np.zeros((height, width), np.int32)
    previous = np.zeros(width, np.int32)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], np.frombuffer(line[1:], np.uint8).astype(np.int32)
        if kind == 0:
            current = row
        elif kind == 2:
            current = (row + previous) % 256
        else:  # 1, 3 and 4 depend on the pixel before: one at a time
            current = np.zeros(width, np.int32)
            for x in range(width):
                left = current[x - 1] if x else 0
                up, corner = previous[x], previous[x - 1] if x else 0
                if kind == 1:
                    guess = left
                elif kind == 3:
                    guess = (left + up) // 2
                else:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                current[x] = (row[x] + guess) % 256
        out[y] = current
        previous = current
    return out.astype(np.uint8)
