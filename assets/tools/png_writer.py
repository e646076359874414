"""A minimal PNG encoder: 8-bit RGBA, not interlaced, only the chunks the caller asks for.

Written by hand rather than with an image tool because the window code reads
these files with fixed expectations about which chunks are present, and
general tools add gAMA, sRGB, tIME or text chunks of their own accord.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def phys_chunk(pixels_per_metre=2835):
    """Physical pixel size; 2835 px/m is 72 dpi, the density the artwork is drawn for."""
    return chunk(b"pHYs", struct.pack(">IIB", pixels_per_metre, pixels_per_metre, 1))


def chrm_srgb_chunk():
    """The sRGB white point and primaries, in units of 1/100000."""
    values = (31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000)
    return chunk(b"cHRM", struct.pack(">8I", *values))


def encode_rgba(pixels, ancillary=()):
    """pixels: numpy uint8 array (height, width, 4). ancillary: finished chunks placed before IDAT."""
    height, width, channels = pixels.shape
    if channels != 4 or pixels.dtype.name != "uint8":
        raise ValueError("expected 8-bit RGBA")
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    # Filter type 0 on every row: the images are tiny and this keeps the output byte-stable.
    raw = b"".join(b"\x00" + pixels[row].tobytes() for row in range(height))
    parts = [SIGNATURE, chunk(b"IHDR", header)]
    parts.extend(ancillary)
    parts.append(chunk(b"IDAT", zlib.compress(raw, 9)))
    parts.append(chunk(b"IEND", b""))
    return b"".join(parts)
