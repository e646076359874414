"""Seeded gradient noise and fractal sums, all in numpy float32.

The lattice is hashed rather than stored, so any coordinate range works and
the same seed gives the same field on every machine.
"""
import numpy as np

_ROTATIONS = [(np.float32(np.cos(a)), np.float32(np.sin(a)))
              for a in np.radians([0.0, 37.0, 74.0, 111.0, 148.0, 185.0, 222.0, 259.0, 296.0])]


def _hash(ix, iy, seed):
    """Integer lattice point -> uint32; a murmur-style finaliser keeps it free of visible patterns."""
    with np.errstate(over="ignore"):
        n = (ix.astype(np.uint32) * np.uint32(0x27D4EB2D)) ^ (iy.astype(np.uint32) * np.uint32(0x165667B1))
        n ^= np.uint32((seed * 0x9E3779B9) & 0xFFFFFFFF)
        n ^= n >> np.uint32(15)
        n *= np.uint32(0x85EBCA6B)
        n ^= n >> np.uint32(13)
        n *= np.uint32(0xC2B2AE35)
        n ^= n >> np.uint32(16)
    return n


def _fade(t):
    return t * t * t * (t * (t * np.float32(6) - np.float32(15)) + np.float32(10))


def _corner(ix, iy, fx, fy, seed):
    angle = _hash(ix, iy, seed).astype(np.float32) * np.float32(2 * np.pi / 4294967296.0)
    return np.cos(angle) * fx + np.sin(angle) * fy


def gradient2(x, y, seed):
    """Perlin-style gradient noise, roughly in [-0.7, 0.7]."""
    x = np.asarray(x, np.float32)
    y = np.asarray(y, np.float32)
    x0 = np.floor(x)
    y0 = np.floor(y)
    fx = x - x0
    fy = y - y0
    ix = x0.astype(np.int64)
    iy = y0.astype(np.int64)
    u = _fade(fx)
    v = _fade(fy)
    one = np.float32(1)
    n00 = _corner(ix, iy, fx, fy, seed)
    n10 = _corner(ix + 1, iy, fx - one, fy, seed)
    n01 = _corner(ix, iy + 1, fx, fy - one, seed)
    n11 = _corner(ix + 1, iy + 1, fx - one, fy - one, seed)
    top = n00 + u * (n10 - n00)
    bottom = n01 + u * (n11 - n01)
    return top + v * (bottom - top)


def fbm2(x, y, seed, octaves, gain=0.5, lacunarity=2.0):
    """Fractal sum normalised to about [-1, 1]; each octave is rotated so the lattice never lines up."""
    x = np.asarray(x, np.float32)
    y = np.asarray(y, np.float32)
    total = np.zeros(np.broadcast(x, y).shape, np.float32)
    amplitude = 1.0
    frequency = 1.0
    norm = 0.0
    for octave in range(octaves):
        c, s = _ROTATIONS[octave % len(_ROTATIONS)]
        fx = np.float32(frequency)
        rx = (c * x - s * y) * fx + np.float32(octave * 17.3)
        ry = (s * x + c * y) * fx + np.float32(octave * 9.1)
        total += np.float32(amplitude) * gradient2(rx, ry, seed + octave * 101)
        norm += amplitude
        amplitude *= gain
        frequency *= lacunarity
    return total * np.float32(1.4 / norm)


def ridged2(x, y, seed, octaves, gain=0.5, lacunarity=2.0):
    """Ridged fractal in [0, 1]: sharp crests where the gradient noise crosses zero, as eroded rock does."""
    x = np.asarray(x, np.float32)
    y = np.asarray(y, np.float32)
    total = np.zeros(np.broadcast(x, y).shape, np.float32)
    amplitude = 1.0
    frequency = 1.0
    norm = 0.0
    weight = np.ones_like(total)
    for octave in range(octaves):
        c, s = _ROTATIONS[octave % len(_ROTATIONS)]
        fx = np.float32(frequency)
        rx = (c * x - s * y) * fx + np.float32(octave * 13.7)
        ry = (s * x + c * y) * fx + np.float32(octave * 5.3)
        crest = np.float32(1) - np.abs(gradient2(rx, ry, seed + octave * 131)) * np.float32(1.45)
        crest = np.clip(crest, 0, 1) ** 2
        # Finer crests only where the coarser ones are high, so detail gathers on the ridges.
        crest *= weight
        weight = np.clip(crest * np.float32(1.6), 0, 1)
        total += np.float32(amplitude) * crest
        norm += amplitude
        amplitude *= gain
        frequency *= lacunarity
    return total / np.float32(norm)


def fbm1(x, seed, octaves, gain=0.5):
    """A profile along one axis: 2-D noise sampled on a line."""
    x = np.asarray(x, np.float32)
    return fbm2(x, np.full_like(x, np.float32(seed % 97 + 0.5)), seed, octaves, gain)


def ridged1(x, seed, octaves, gain=0.5):
    x = np.asarray(x, np.float32)
    return ridged2(x, np.full_like(x, np.float32(seed % 89 + 0.5)), seed, octaves, gain)
