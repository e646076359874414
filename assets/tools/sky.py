"""The sky behind the range: a clear gradient with soft fair-weather clouds, lit from the right."""
import numpy as np

from colour import linear, smoothstep
from procedural_noise import fbm2

LIGHT_X, LIGHT_Y = 420.0, 95.0


def gradient(x, y, horizon_y):
    t = np.clip(y / horizon_y, 0.0, 1.0)[..., None]
    zenith, middle, low = linear(36, 76, 140), linear(98, 146, 200), linear(214, 214, 206)
    colour = zenith + (middle - zenith) * smoothstep(0.0, 0.65, t)
    colour = colour + (low - colour) * smoothstep(0.45, 1.0, t) ** 1.6
    # The sun is off to the right, out of frame: that side of the sky is paler and warmer.
    dist2 = (x - LIGHT_X) ** 2 + ((y - LIGHT_Y) * 1.4) ** 2
    glow = (0.45 * np.exp(-dist2 / (2 * 90.0 ** 2)))[..., None]
    return colour + (linear(255, 236, 204) - colour) * glow


def clouds(x, y):
    """Cloud cover in 0..1 and how much of each cloud faces the light."""
    warp = fbm2(x / 55.0, y / 25.0, 11, 3) * 0.9
    density = fbm2(x / 64.0 + warp, y / 14.0, 7, 6, gain=0.52)
    dx, dy = LIGHT_X - x, LIGHT_Y - y
    norm = np.sqrt(dx * dx + dy * dy) + 1e-3
    towards = fbm2((x + 3.0 * dx / norm) / 64.0 + warp, (y + 3.0 * dy / norm) / 14.0, 7, 6, gain=0.52)
    band = 0.30 * np.exp(-((y - 20.0) / 15.0) ** 2) + 0.10 * np.exp(-((y - 50.0) / 10.0) ** 2)
    cover = smoothstep(0.05, 0.6, density + band - 0.30) * (1.0 - smoothstep(60.0, 95.0, y))
    facing = np.clip(0.5 + (density - towards) * 4.0, 0.0, 1.0)
    return cover, facing


def paint(x, y, horizon_y):
    """Sky in linear light for the given column and row positions (window units)."""
    x = np.asarray(x, np.float32)[None, :]
    y = np.asarray(y, np.float32)[:, None]
    colour = gradient(x, y, horizon_y)
    cover, facing = clouds(x, y)
    cloud = linear(132, 142, 166) + (linear(250, 246, 238) - linear(132, 142, 166)) * facing[..., None]
    return colour + (cloud - colour) * (cover * 0.92)[..., None]
