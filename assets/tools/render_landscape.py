#!/usr/bin/env python3
"""Renders the backup window's background: a mountain lake late in the afternoon.

    render_landscape.py OUT.ppm [SIZE]

The picture is a SIZE x SIZE square (2048 for the shipped file), but the
window squashes it into 380 x 250. The camera therefore works in those window
units (X across 0..380, Y down 0..250) and only samples them on the square
grid, so shapes look right once squashed. The band around Y = 100 (40 % of
the height) carries the window's two captioned buttons: it falls on the hazy
lower slopes of the range, which stay smooth and mid-dark so that white text
on them reads well.

The ground is ray-cast column by column (terrain.py), the lake shows a
reflection rendered from a camera mirrored below the water, and the sky
(sky.py) is painted in screen space.
"""
import sys

import numpy as np

import sky
import terrain
from colour import linear, smoothstep, to_srgb8
from parallel import map_pieces, spans
from procedural_noise import fbm2

WIDTH_UNITS = 380.0
HEIGHT_UNITS = 250.0
FOCAL = 300.0
CAMERA_HEIGHT = 3.0
HORIZON_Y = 138.0
FAR = 5000.0
GRAIN_SEED = 20240611
SUN_DIRECTION = np.array([0.76, 0.34, -0.26], np.float32) / np.float32(np.linalg.norm([0.76, 0.34, -0.26]))
ROW_SUBSAMPLES = (-1.0 / 3.0, 0.0, 1.0 / 3.0)


class Camera:
    def __init__(self, size):
        self.size = size
        self.unit_x = WIDTH_UNITS / size
        self.unit_y = HEIGHT_UNITS / size
        self.x = ((np.arange(size, dtype=np.float32) + 0.5) * self.unit_x)
        self.y = ((np.arange(size, dtype=np.float32) + 0.5) * self.unit_y)
        self.lateral = (self.x - WIDTH_UNITS / 2) / FOCAL
        near = FOCAL * CAMERA_HEIGHT / (HEIGHT_UNITS - HORIZON_Y) * 0.9
        # Depth steps grow with distance, a little finer than one pixel row on near slopes.
        ratio = 1.0 + 1.6 / size
        count = int(np.ceil(np.log(FAR / near) / np.log(ratio)))
        self.depths = (near * ratio ** np.arange(count)).astype(np.float32)


def march_heights(camera):
    """Ground height at every depth step of every column."""
    def piece(start, stop):
        z = camera.depths[start:stop, None]
        x = camera.lateral[None, :] * z
        return terrain.height(x, np.broadcast_to(z, x.shape))
    return np.concatenate(map_pieces(piece, spans(camera.depths.size, 64)))


def first_hits(screen_y, rows_y):
    """For each row position, the nearest depth step whose ground reaches it (or len(steps) for none).

    screen_y[k, column] is where step k's ground top lands on screen. Walking
    outwards, a row is covered once the running minimum of those tops is at
    or above it; the running minimum never increases, so a binary search
    finds that step.
    """
    reach = -np.minimum.accumulate(screen_y, axis=0)
    hits = np.empty((rows_y.size, screen_y.shape[1]), np.int64)
    for column in range(screen_y.shape[1]):
        hits[:, column] = np.searchsorted(reach[:, column], -rows_y, side="left")
    return hits


def shade_ground(camera, heights, steps, columns, haze):
    """Linear colour of ground samples (depth step, column): material, sun and sky light, then haze."""
    z = camera.depths[steps]
    x = camera.lateral[columns] * z
    h = heights[steps, columns]
    footprint = np.maximum(0.25, z * camera.unit_x / FOCAL * 1.5)
    nx, ny, nz = terrain.normals(x, z, h, footprint)
    detail = fbm2(x / 6.0, z / 6.0, 71, 4)
    speckle = fbm2(x / 0.9, z / 0.9, 73, 2)
    # Layered rock: fine bands that follow height more than position.
    strata = fbm2(x / 2.5 + z / 4.0, h / 0.6, 75, 3)

    forest = linear(36, 56, 38) * (0.85 + 0.3 * speckle[:, None])
    # Stands of birch and larch among the spruce: lighter, yellower patches.
    stands = smoothstep(0.25, 0.6, fbm2(x / 22.0, z / 22.0, 77, 3))
    forest = forest + (linear(74, 92, 44) * (0.8 + 0.4 * speckle[:, None]) - forest) * stands[:, None]
    shore = linear(118, 110, 94) * (0.8 + 0.4 * speckle[:, None])
    forest = forest + (shore - forest) * (1.0 - smoothstep(0.3, 0.9, h))[:, None]
    meadow = linear(86, 88, 56) * (0.85 + 0.3 * detail[:, None])
    rock = linear(108, 104, 102) * (0.8 + 0.4 * detail[:, None]) * (0.8 + 0.35 * strata[:, None])
    snow = linear(246, 248, 252) * (0.94 + 0.08 * strata[:, None])
    tree_line = 62.0 + 18.0 * detail
    above_trees = smoothstep(tree_line - 6, tree_line + 6, h)
    albedo = forest + (meadow - forest) * above_trees[:, None]
    # Bare rock where it is too steep to hold soil, but only above the trees: crowns are steep too.
    steep = (1.0 - smoothstep(0.55, 0.8, ny)) * above_trees
    albedo = albedo + (rock - albedo) * np.maximum(steep, smoothstep(tree_line + 10, tree_line + 45, h))[:, None]
    snow_cover = smoothstep(terrain.SNOW_LINE - 25, terrain.SNOW_LINE + 25, h + 45.0 * detail + 70.0 * (ny - 0.7))
    albedo = albedo + (snow - albedo) * snow_cover[:, None]

    sun = np.clip(nx * SUN_DIRECTION[0] + ny * SUN_DIRECTION[1] + nz * SUN_DIRECTION[2], 0.0, 1.0)
    sun = sun * terrain.sunlight(x, z, h, SUN_DIRECTION)
    # Crevices see less of the sky; without this the shaded faces go flat.
    sky_light = (0.55 + 0.45 * ny) * (0.8 + 0.35 * detail)
    light = linear(255, 228, 192) * (2.4 * sun)[:, None] + linear(140, 174, 232) * (0.32 * sky_light)[:, None]
    lit = albedo * light

    # Haze is thicker low down, which softens the foot of the range into the valley.
    density = 0.0010 * (0.4 + np.exp(-np.maximum(h, 0.0) / 70.0))
    transmit = np.exp(-z * density)[:, None]
    return lit * transmit + haze[columns] * (1.0 - transmit)


def haze_colour(sky_rows):
    """Per column: mostly a cool blue-grey, a little of the sky just above the horizon."""
    return sky_rows[-1] * 0.3 + linear(120, 142, 176) * 0.7


def resolve(camera, hits, heights, haze, valid):
    """Colour per (row, column) from step indices, shading each distinct ground sample once."""
    k_count = camera.depths.size
    flat = hits.ravel()
    columns = np.broadcast_to(np.arange(camera.size)[None, :], hits.shape).ravel()
    chosen = valid.ravel() & (flat < k_count)
    keys = flat[chosen] * camera.size + columns[chosen]
    unique, inverse = np.unique(keys, return_inverse=True)

    def piece(start, stop):
        samples = unique[start:stop]
        return shade_ground(camera, heights, samples // camera.size, samples % camera.size, haze)
    colours = np.concatenate(map_pieces(piece, spans(unique.size, 64)))
    out = np.zeros((flat.size, 3), np.float32)
    out[np.nonzero(chosen)[0]] = colours[inverse]
    return out.reshape(hits.shape + (3,)), chosen.reshape(hits.shape)


def render(size):
    camera = Camera(size)
    heights = march_heights(camera)
    depths = camera.depths[:, None]
    sky_last = int(np.ceil(HORIZON_Y / camera.unit_y))
    sky_rows = sky.paint(camera.x, camera.y[:sky_last], HORIZON_Y)
    haze = haze_colour(sky_rows)

    # Direct view: water counts as ground at height 0.
    direct_top = HORIZON_Y - FOCAL * (np.maximum(heights, 0.0) - CAMERA_HEIGHT) / depths
    image = np.zeros((size, size, 3), np.float32)
    water_share = np.zeros((size, size), np.float32)
    for offset in ROW_SUBSAMPLES:
        rows_y = (camera.y + offset * camera.unit_y).astype(np.float32)
        hits = first_hits(direct_top, rows_y)
        k = np.minimum(hits, camera.depths.size - 1)
        is_water = (hits < camera.depths.size) & (heights[k, np.arange(size)[None, :]] < 0.0)
        ground, has_ground = resolve(camera, hits, heights, haze, ~is_water)
        sky_part = np.zeros_like(image)
        sky_part[:sky_last] = sky_rows
        sample = np.where(has_ground[..., None], ground, sky_part)
        image += np.where(is_water[..., None], 0.0, sample)
        water_share += is_water
    image /= len(ROW_SUBSAMPLES)
    water_share /= len(ROW_SUBSAMPLES)

    lake = render_lake(camera, heights, sky_rows, haze)
    below = size - lake.shape[0]
    image[below:] += lake * water_share[below:, :, None]
    return image


def render_reflection(camera, heights, sky_rows, haze):
    """What a camera mirrored below the water sees above the horizon; only dry ground blocks it."""
    depths = camera.depths[:, None]
    mirrored_top = np.where(heights >= 0.0, HORIZON_Y - FOCAL * (heights + CAMERA_HEIGHT) / depths, np.inf)
    rows_y = camera.y[:sky_rows.shape[0]]
    hits = first_hits(mirrored_top.astype(np.float32), rows_y)
    ground, has_ground = resolve(camera, hits, heights, haze, np.ones(hits.shape, bool))
    return np.where(has_ground[..., None], ground, sky_rows)


def water_waves(across, depth):
    return fbm2(across / 2.6, depth / 0.8, 53, 5) + 0.3 * fbm2(across / 0.7, depth / 0.22, 57, 3)


def render_lake(camera, heights, sky_rows, haze):
    reflection = render_reflection(camera, heights, sky_rows, haze)
    first = int(np.floor(HORIZON_Y / camera.unit_y)) + 1
    y = camera.y[first:, None]
    x = camera.x[None, :]
    depth = FOCAL * CAMERA_HEIGHT / (y - HORIZON_Y)
    across = (x - WIDTH_UNITS / 2) * depth / FOCAL
    step = np.float32(0.05)
    wave = water_waves(across, depth)
    slope = (water_waves(across, depth + step) - wave) / step
    # Far waves are finer than a pixel; damp them instead of letting them alias into noise.
    slope *= 1.0 / (1.0 + depth / 70.0)
    # Catspaw ripples from a light breeze, only visible close by.
    fine_step = np.float32(0.01)
    fine = fbm2(across / 0.3, depth / 0.09, 59, 2)
    fine_slope = (fbm2(across / 0.3, (depth + fine_step) / 0.09, 59, 2) - fine) / fine_step
    fine_slope *= 0.012 * np.exp(-depth / 14.0)
    offset = np.clip(slope * 2.2 + fine_slope * 1.4, -6.0, 6.0)
    mirrored_y = 2.0 * HORIZON_Y - y + offset
    row = np.clip(mirrored_y / camera.unit_y - 0.5, 0.0, reflection.shape[0] - 1.001)
    top = np.floor(row).astype(np.int64)
    frac = (row - top)[..., None]
    cols = np.broadcast_to(np.arange(camera.size)[None, :], top.shape)
    seen = reflection[top, cols] * (1.0 - frac) + reflection[top + 1, cols] * frac
    grazing = CAMERA_HEIGHT / np.sqrt(depth * depth + CAMERA_HEIGHT ** 2)
    fresnel = (0.02 + 0.98 * (1.0 - grazing) ** 5)
    fresnel = (0.25 + 0.7 * fresnel)[..., None]
    body = linear(14, 34, 40)
    return body + (seen - body) * fresnel


def finish(image, size):
    """Vignette and film grain, so gradients do not band and the whole reads as a photograph."""
    u = (np.arange(size, dtype=np.float32) + 0.5) / size
    cx = (u[None, :] - 0.5) * 2.0
    cy = (u[:, None] - 0.45) * 2.0
    vignette = 1.0 - 0.18 * np.clip(cx * cx * 0.6 + cy * cy * 0.5, 0.0, 1.5)
    srgb = to_srgb8(image * vignette[..., None]).astype(np.float32)
    rng = np.random.default_rng(GRAIN_SEED)
    grain = rng.normal(0.0, 1.7, (size, size, 1)).astype(np.float32)
    tint = rng.normal(0.0, 0.6, (size, size, 3)).astype(np.float32)
    return np.clip(np.rint(srgb + grain + tint), 0, 255).astype(np.uint8)


def write_ppm(path, pixels):
    height, width, _ = pixels.shape
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        out.write(pixels.tobytes())


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit("usage: render_landscape.py OUT.ppm [SIZE]")
    size = int(argv[2]) if len(argv) == 3 else 2048
    write_ppm(argv[1], finish(render(size), size))


if __name__ == "__main__":
    main(sys.argv)
