"""Anti-aliased rasterising by supersampling: a shape is a predicate over sample points.

Pixel (column i, row j) covers the square [i, i+1) x [j, j+1); its coverage
is the fraction of an n x n grid of sample points inside the shape.
"""
import numpy as np


def sample_grid(width, height, n):
    offsets = (np.arange(n, dtype=np.float64) + 0.5) / n
    xs = (np.arange(width)[:, None] + offsets[None, :]).ravel()
    ys = (np.arange(height)[:, None] + offsets[None, :]).ravel()
    return np.meshgrid(xs, ys)


def coverage(width, height, inside, n=16):
    """Fraction of each pixel inside the shape; inside(x, y) takes and returns arrays."""
    x, y = sample_grid(width, height, n)
    hit = inside(x, y).astype(np.float64)
    return hit.reshape(height, n, width, n).mean(axis=(1, 3))


def in_box(x, y, left, top, right, bottom):
    """Inside the half-open box [left, right) x [top, bottom)."""
    return (x >= left) & (x < right) & (y >= top) & (y < bottom)


def in_stroke(x, y, start, end, half_width):
    """Inside a straight stroke with square (butt) ends from start to end."""
    (x0, y0), (x1, y1) = start, end
    length = np.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    along = (x - x0) * ux + (y - y0) * uy
    across = -(x - x0) * uy + (y - y0) * ux
    return (along >= 0) & (along <= length) & (np.abs(across) <= half_width)


def in_rounded_box(x, y, left, top, right, bottom, radius):
    cx = np.clip(x, left + radius, right - radius)
    cy = np.clip(y, top + radius, bottom - radius)
    return in_box(x, y, left, top, right, bottom) & ((x - cx) ** 2 + (y - cy) ** 2 <= radius * radius)


def in_polygon(x, y, points):
    """Even-odd rule point-in-polygon, vectorised over the sample points."""
    inside = np.zeros(np.shape(x), bool)
    count = len(points)
    for i in range(count):
        (xa, ya), (xb, yb) = points[i], points[(i + 1) % count]
        crosses = (ya > y) != (yb > y)
        with np.errstate(divide="ignore", invalid="ignore"):
            at = xa + (y - ya) * (xb - xa) / (yb - ya)
        inside ^= crosses & (x < at)
    return inside
