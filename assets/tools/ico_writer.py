"""Writes a Windows .ico from RGBA images.

Sizes below 256 are stored as 32-bit BMP entries (with the 1-bit AND mask
older shells still read); 256 is stored as PNG, which every Windows since
Vista expects for that size and which keeps the file small.
"""
import struct

from png_writer import encode_rgba


def bmp_entry(pixels):
    height, width, _ = pixels.shape
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    # Rows go bottom-up, as BGRA.
    colour = pixels[::-1, :, [2, 1, 0, 3]].tobytes()
    mask_row_bytes = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in pixels[::-1]:
        bits = bytearray(mask_row_bytes)
        for x, alpha in enumerate(row[:, 3]):
            if alpha == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def encode_ico(images):
    """images: RGBA uint8 arrays, square, sides 1..256."""
    entries = []
    for pixels in images:
        side = pixels.shape[0]
        data = encode_rgba(pixels) if side == 256 else bmp_entry(pixels)
        entries.append((side, data))
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    blobs = b""
    for side, data in entries:
        stored = 0 if side == 256 else side  # 0 means 256 in a directory entry
        directory += struct.pack("<BBBBHHII", stored, stored, 0, 0, 1, 32, len(data), offset + len(blobs))
        blobs += data
    return directory + blobs
