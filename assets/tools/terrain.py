"""The landscape's ground: a lake, a wooded far shore, and a snowy range behind it.

World units are arbitrary (think metres / 3). The camera stands at x = 0,
z = 0 a little above the water and looks along +z; the water surface is
height 0.
"""
import numpy as np

from colour import smoothstep
from procedural_noise import fbm2, ridged2

SNOW_LINE = 195.0


def shore_distance(x):
    """How far away the far shore is; a wobble so it does not run ruler-straight."""
    return 96.0 + 14.0 * fbm2(x / 70.0, np.full_like(x, 3.1), 61, 3)


def main_range(x, z, octaves=9):
    # The range sits behind the hills; it is taller to the right, where the sun is,
    # and leaves a lower saddle left of centre so the picture does not feel walled in.
    across = 0.62 + 0.38 * np.exp(-((x - 170.0) / 320.0) ** 2) + 0.22 * np.exp(-((x + 330.0) / 200.0) ** 2)
    crest = ridged2(x / 330.0 + 4.7, z / 330.0 + 1.3, 67, octaves, gain=0.5)
    rise = smoothstep(330.0, 720.0, z)
    return 330.0 * crest ** 1.2 * across * rise


def height(x, z, detail=True):
    """Ground height; without detail it is a cheap outline, good enough to cast shadows."""
    x = np.asarray(x, np.float32)
    z = np.asarray(z, np.float32)
    land = z - shore_distance(x)
    rise = smoothstep(-6.0, 10.0, land)
    ground = -3.0 + 5.0 * rise
    # Higher wooded shoulders towards both edges frame the view and leave its middle open.
    shoulders = 9.0 + 11.0 * smoothstep(0.2, 0.6, np.abs(x / np.maximum(z, 1.0)))
    hills = smoothstep(0.0, 70.0, land) * (shoulders + 7.0 * fbm2(x / 50.0, z / 50.0, 63, 5 if detail else 3))
    base = ground + hills + main_range(x, z, 9 if detail else 5)
    if not detail:
        return base
    # Conifer crowns: only on low ground, the tree line stops them on the range.
    # A strip of bare shore stays between the water and the trees.
    wooded = smoothstep(3.0, 14.0, land) * (1.0 - smoothstep(35.0, 70.0, base))
    crowns = np.maximum(fbm2(x / 1.3, z / 1.3, 65, 2), -0.2)
    return base + 1.4 * crowns * wooded


def normals(x, z, h, step):
    """Surface normals by finite differences; the step follows the pixel footprint so far slopes are not noisy."""
    hx = height(x + step, z)
    hz = height(x, z + step)
    nx = -(hx - h) / step
    nz = -(hz - h) / step
    length = np.sqrt(nx * nx + 1.0 + nz * nz)
    return nx / length, 1.0 / length, nz / length


def sunlight(x, z, h, direction, steps=18):
    """How much of the sun reaches a point (0..1): march towards it over the cheap outline.

    The closest miss along the way, relative to the distance travelled, gives
    soft edges like a real penumbra rather than a hard cut-out.
    """
    dx, dy, dz = (np.float32(c) for c in direction)
    light = np.ones_like(h)
    travel = np.float32(2.0)
    for _ in range(steps):
        ground = height(x + dx * travel, z + dz * travel, detail=False)
        clearance = (h + 0.5 + dy * travel - ground) / (0.08 * travel)
        light = np.minimum(light, np.clip(clearance, 0.0, 1.0))
        travel *= np.float32(1.38)
    return light
