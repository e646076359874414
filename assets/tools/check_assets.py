#!/usr/bin/env python3
"""Checks the finished images against what the window code relies on; exits non-zero on any miss.

    check_assets.py ASSET_DIR

Pixels are decoded with ImageMagick and metadata read with exiftool, not
with this folder's own writers, so a fault in a writer cannot hide itself.
The C++ tests repeat these checks on the committed files, decoding the
buttons with GDI+ as the kit does.
"""
import os
import struct
import subprocess
import sys

import numpy as np

from draw_state_images import CLOSE_SIZES, MINIMIZE_SIZES, STATE_COLOURS
from encode_background import BACKGROUND_SIZE

CONVERT = "/usr/bin/convert"
IDENTIFY = "/usr/bin/identify"
PNG_SIDE = 72
BAR = (12, 42, 60, 50)           # [left, right) x [top, bottom), as drawn
CROSS_BOX = (16, 15, 55, 56)     # inclusive corners the cross must fill
MINIMIZE_CHUNKS = ["IHDR", "pHYs", "cHRM", "IDAT", "IEND"]
CLOSE_CHUNKS = ["IHDR", "IDAT", "IEND"]

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def decode_rgba(path):
    raw = run(CONVERT, path, "-depth", "8", "rgba:-")
    return np.frombuffer(raw, np.uint8).reshape(PNG_SIDE, PNG_SIDE, 4)


def chunk_types(path):
    data = open(path, "rb").read()
    types, at = [], 8
    while at + 8 <= len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        types.append(data[at + 4:at + 8].decode("latin-1"))
        at += 12 + length
    return types


def collapse_idat(types):
    """IDAT may be split in several chunks; the sequence matters, not the count."""
    out = []
    for kind in types:
        if not (kind == "IDAT" and out and out[-1] == "IDAT"):
            out.append(kind)
    return out


def check_size(path, size):
    expect(os.path.getsize(path) == size, "%s: %d bytes, want %d" % (path, os.path.getsize(path), size))


def check_minimize(path, colour):
    expect(collapse_idat(chunk_types(path)) == MINIMIZE_CHUNKS, "%s: chunks %s" % (path, chunk_types(path)))
    pixels = decode_rgba(path)
    left, top, right, bottom = BAR
    inside = np.zeros((PNG_SIDE, PNG_SIDE), bool)
    inside[top:bottom, left:right] = True
    alpha = pixels[..., 3]
    expect(np.all(alpha[inside] == 255), "%s: bar not fully opaque" % path)
    expect(np.all(alpha[~inside] == 0), "%s: something shows outside the bar" % path)
    expect(np.all(pixels[inside][:, :3] == colour), "%s: bar colour is not %s" % (path, colour))


def check_close(path, colour):
    expect(collapse_idat(chunk_types(path)) == CLOSE_CHUNKS, "%s: chunks %s" % (path, chunk_types(path)))
    pixels = decode_rgba(path)
    alpha = pixels[..., 3]
    rows, cols = np.nonzero(alpha)
    left, top, right, bottom = CROSS_BOX
    expect(rows.size > 0, "%s: empty" % path)
    if rows.size == 0:
        return
    box = (cols.min(), rows.min(), cols.max(), rows.max())
    expect(box == CROSS_BOX, "%s: drawn area %s, want %s" % (path, box, CROSS_BOX))
    opaque = alpha == 255
    expect(opaque.sum() > 300, "%s: only %d opaque pixels" % (path, opaque.sum()))
    expect(np.all(pixels[opaque][:, :3] == colour), "%s: opaque pixels are not %s" % (path, colour))
    partial = (alpha > 0) & (alpha < 255)
    expect(partial.sum() > 100, "%s: edges are not anti-aliased" % path)
    # Both diagonals, a crossing in the middle, and open space between the arms.
    for x, y, want in ((19, 18, True), (52, 18, True), (19, 53, True), (52, 53, True),
                       (35, 35, True), (36, 36, True), (35, 17, False), (35, 54, False),
                       (17, 35, False), (54, 35, False)):
        expect((alpha[y, x] == 255) == want, "%s: pixel (%d,%d) opaque=%s" % (path, x, y, alpha[y, x] == 255))
    # Stroke width: a stroke rising at angle a crosses a row over width / sin(a) pixels.
    # Rows between an end and the crossing see only the left arm in the left half.
    span_x, span_y = right - left + 1, bottom - top + 1
    runs = alpha[top + 6:top + 14, :(left + right) // 2 + 1].sum(axis=1) / 255.0
    width = runs.mean() * span_y / np.hypot(span_x, span_y)
    expect(5.0 <= width <= 6.0, "%s: stroke width about %.2f px" % (path, width))


def check_background(path):
    check_size(path, BACKGROUND_SIZE)
    fields = run(IDENTIFY, "-format", "%w %h %[jpeg:sampling-factor] %[interlace] %[colorspace]", path).decode()
    expect(fields.split() == ["2048", "2048", "1x1,1x1,1x1", "None", "sRGB"], "%s: identify says %s" % (path, fields))
    thumb = run("exiftool", "-b", "-ThumbnailImage", path)
    expect(thumb[:2] == b"\xff\xd8", "%s: no Exif thumbnail" % path)
    if thumb[:2] == b"\xff\xd8":
        dims = subprocess.run([IDENTIFY, "-format", "%w %h", "jpeg:-"], input=thumb, check=True,
                              capture_output=True).stdout.decode()
        expect(dims == "160 160", "%s: thumbnail is %s" % (path, dims))
    tags = run("exiftool", "-s3", "-IPTC:ObjectName", "-JFIF:JFIFVersion", path).decode().split("\n")
    expect(tags[0] == "Qorvane background", "%s: no IPTC record in a Photoshop block" % path)
    expect(len(tags) > 1 and tags[1].startswith("1.0"), "%s: no JFIF header" % path)


def check_icon(path):
    sizes = run(IDENTIFY, "-format", "%w ", path).decode().split()
    expect(sizes == ["16", "32", "48", "256"], "%s: sizes %s" % (path, sizes))
    for index, side in enumerate((16, 32, 48)):
        raw = run(CONVERT, "%s[%d]" % (path, index), "-depth", "8", "rgba:-")
        alpha = np.frombuffer(raw, np.uint8).reshape(side, side, 4)[..., 3]
        expect(alpha.min() == 0 and alpha.max() == 255, "%s: %d px has no transparent ground" % (path, side))


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: check_assets.py ASSET_DIR")
    folder = argv[1]
    for state, colour in enumerate(STATE_COLOURS):
        minimize, close = (os.path.join(folder, "%s_%d.png" % (kind, state)) for kind in ("minimize", "close"))
        check_minimize(minimize, colour)
        check_size(minimize, MINIMIZE_SIZES[state])
        check_close(close, colour)
        check_size(close, CLOSE_SIZES[state])
    check_background(os.path.join(folder, "background.jpg"))
    check_icon(os.path.join(folder, "app.ico"))
    for failure in failures:
        print("check failed: " + failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("all asset checks passed")


if __name__ == "__main__":
    main(sys.argv)
