#!/usr/bin/env python3
"""Draws the title-bar buttons' state images: minimize_{0,1,2}.png and close_{0,1,2}.png.

    draw_state_images.py OUT_DIR

States 0, 1, 2 are normal, hover and pressed. The minimize bar is a plain
rectangle on whole pixels, so it is drawn without anti-aliasing; the close
cross is a pair of anti-aliased strokes.
"""
import os
import sys

import numpy as np

from coverage import coverage, in_box, in_stroke
from png_writer import chrm_srgb_chunk, encode_rgba, phys_chunk

IMAGE_SIZE = 72
STATE_COLOURS = ((175, 175, 175), (240, 230, 210), (92, 91, 87))
# Byte sizes of states 0, 1, 2: the buttons' skin blocks in the window's
# layout data are laid out for files of exactly these sizes.
MINIMIZE_SIZES = (264, 272, 268)
CLOSE_SIZES = (608, 643, 607)
# Half-open pixel boxes: [left, right) x [top, bottom).
BAR_BOX = (12, 42, 60, 50)
CROSS_BOX = (16, 15, 56, 57)
CROSS_HALF_WIDTH = 2.75
# The strokes run this far past the point where their square ends would just
# touch the box, and the box trims them: that gives each end a short flat on
# the box edges instead of a corner that might fall between sample points.
CROSS_OVERSHOOT = 1.0


def paint(alpha, colour):
    """Straight-alpha RGBA: the colour wherever anything shows, all zero elsewhere."""
    pixels = np.zeros(alpha.shape + (4,), np.uint8)
    shown = alpha > 0
    pixels[shown, :3] = colour
    pixels[..., 3] = alpha
    return pixels


def bar_alpha():
    left, top, right, bottom = BAR_BOX
    alpha = np.zeros((IMAGE_SIZE, IMAGE_SIZE), np.uint8)
    alpha[top:bottom, left:right] = 255
    return alpha


def stroke_ends(box, half_width, overshoot, rising):
    """End points of one diagonal whose square ends reach the box edges (then overshoot)."""
    left, top, right, bottom = box
    # The ends' corners stick out by half_width times the normal's components, which
    # depend on the direction, which depends on the ends: a few rounds settle it.
    inset_x = inset_y = 0.0
    for _ in range(20):
        dx, dy = (right - left) - 2 * inset_x, (bottom - top) - 2 * inset_y
        length = np.hypot(dx, dy)
        inset_x, inset_y = half_width * dy / length, half_width * dx / length
    ux, uy = dx / length, dy / length
    start = (left + inset_x - overshoot * ux, top + inset_y - overshoot * uy)
    end = (right - inset_x + overshoot * ux, bottom - inset_y + overshoot * uy)
    if rising:
        mirror = left + right
        start, end = (mirror - start[0], start[1]), (mirror - end[0], end[1])
    return start, end


def cross_alpha():
    falling = stroke_ends(CROSS_BOX, CROSS_HALF_WIDTH, CROSS_OVERSHOOT, rising=False)
    rising = stroke_ends(CROSS_BOX, CROSS_HALF_WIDTH, CROSS_OVERSHOOT, rising=True)

    def inside(x, y):
        strokes = in_stroke(x, y, *falling, CROSS_HALF_WIDTH) | in_stroke(x, y, *rising, CROSS_HALF_WIDTH)
        return strokes & in_box(x, y, *CROSS_BOX)

    share = coverage(IMAGE_SIZE, IMAGE_SIZE, inside, n=16)
    return np.rint(share * 255).astype(np.uint8)


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: draw_state_images.py OUT_DIR")
    out_dir = argv[1]
    bar, cross = bar_alpha(), cross_alpha()
    for state, colour in enumerate(STATE_COLOURS):
        with open(os.path.join(out_dir, "minimize_%d.png" % state), "wb") as out:
            out.write(encode_rgba(paint(bar, colour), [phys_chunk(), chrm_srgb_chunk()], MINIMIZE_SIZES[state]))
        with open(os.path.join(out_dir, "close_%d.png" % state), "wb") as out:
            out.write(encode_rgba(paint(cross, colour), size=CLOSE_SIZES[state]))


if __name__ == "__main__":
    main(sys.argv)
