"""Colour helpers shared by the renderers: shading happens in linear light, files hold sRGB."""
import numpy as np


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def linear(r, g, b):
    """An sRGB triple (0..255) in linear light."""
    c = np.array([r, g, b], np.float32) / np.float32(255)
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4).astype(np.float32)


def to_srgb8(image):
    """Linear light to sRGB 0..255 floats, with a soft shoulder so bright snow keeps some texture."""
    c = np.maximum(image, 0.0)
    c = c / (1.0 + 0.12 * c)
    c = np.minimum(c * 1.12, 1.0)
    srgb = np.where(c <= 0.0031308, c * 12.92, 1.055 * np.power(c, 1.0 / 2.4) - 0.055)
    return srgb * 255.0
