#!/usr/bin/env python3
"""Draws the program icon, app.ico: a monitor whose screen shows an arrow going down into a box.

    draw_app_icon.py OUT.ico [PREVIEW_DIR]

The artwork is laid out on a 48-unit grid and rasterised afresh at each size
(16, 32, 48 and 256), so the small sizes are sharp rather than shrunk. With
PREVIEW_DIR, each size is also written there as a PNG to look at.
"""
import os
import sys

import numpy as np

from coverage import coverage, in_box, in_polygon, in_rounded_box
from ico_writer import encode_ico
from png_writer import encode_rgba

SIZES = (16, 32, 48, 256)
GRID = 48.0


def vertical(top_rgb, bottom_rgb, top, bottom):
    top_rgb, bottom_rgb = np.array(top_rgb, float), np.array(bottom_rgb, float)

    def colour(y):
        t = np.clip((y - top) / (bottom - top), 0.0, 1.0)[..., None]
        return top_rgb + (bottom_rgb - top_rgb) * t
    return colour


def flat(rgb):
    return lambda y: np.broadcast_to(np.array(rgb, float), y.shape + (3,))


# Each layer: shape predicate on grid units, colour as a function of grid y. Painted in order.
LAYERS = (
    (lambda x, y: in_rounded_box(x, y, 2, 4, 46, 35, 3.2), vertical((70, 84, 102), (34, 42, 54), 4, 35)),
    (lambda x, y: in_rounded_box(x, y, 5, 7, 43, 32, 1.2), vertical((96, 172, 240), (28, 92, 178), 7, 32)),
    (lambda x, y: in_polygon(x, y, [(20, 35), (28, 35), (30, 41.5), (18, 41.5)]), flat((88, 102, 122))),
    (lambda x, y: in_rounded_box(x, y, 12, 41, 36, 44.5, 1.6), vertical((70, 84, 102), (40, 48, 60), 41, 44.5)),
    # The box: its back wall (inside, darker) and front face.
    (lambda x, y: in_box(x, y, 15, 21, 33, 26), flat((168, 104, 22))),
    (lambda x, y: in_rounded_box(x, y, 13, 24.5, 35, 30.5, 1.0), vertical((252, 196, 84), (226, 150, 40), 24.5, 30.5)),
    # The arrow, tip inside the box's opening.
    (lambda x, y: in_box(x, y, 21, 9, 27, 17.5) | in_polygon(x, y, [(15.5, 16.5), (32.5, 16.5), (24, 25)]),
     flat((255, 255, 255))),
)


def render(side):
    scale = GRID / side
    samples = 16 if side <= 48 else 4
    rgb = np.zeros((side, side, 3))
    alpha = np.zeros((side, side))
    row_y = (np.arange(side) + 0.5) * scale
    grid_y = np.broadcast_to(row_y[:, None], (side, side))
    for shape, colour in LAYERS:
        share = coverage(side, side, lambda x, y: shape(x * scale, y * scale), n=samples)
        layer = colour(grid_y)
        # "Over" on premultiplied values.
        rgb = layer * share[..., None] + rgb * (1.0 - share[..., None])
        alpha = share + alpha * (1.0 - share)
    # rgb is premultiplied by construction; the file wants straight alpha.
    straight = np.where(alpha[..., None] > 0, rgb / np.maximum(alpha, 1e-9)[..., None], 0.0)
    pixels = np.zeros((side, side, 4), np.uint8)
    pixels[..., :3] = np.clip(np.rint(straight), 0, 255)
    pixels[..., 3] = np.clip(np.rint(alpha * 255), 0, 255)
    pixels[pixels[..., 3] == 0] = 0
    return pixels


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit("usage: draw_app_icon.py OUT.ico [PREVIEW_DIR]")
    images = [render(side) for side in SIZES]
    with open(argv[1], "wb") as out:
        out.write(encode_ico(images))
    if len(argv) == 3:
        for side, pixels in zip(SIZES, images):
            with open(os.path.join(argv[2], "icon_%d.png" % side), "wb") as out:
                out.write(encode_rgba(pixels))


if __name__ == "__main__":
    main(sys.argv)
