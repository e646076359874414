"""A minimal PNG encoder: 8-bit RGBA, not interlaced, only the chunks the caller asks for.

Written by hand rather than with an image tool because the window code reads
these files with fixed expectations about which chunks are present, and
general tools add gAMA, sRGB, tIME or text chunks of their own accord.

It can also write a file of an exact byte size: the button images must weigh
what the window's layout data is laid out for. The size is reached inside
the zlib stream, losslessly: the filtered rows are deflated up to their last
k bytes, which follow in a stored (uncompressed) block, with m empty stored
blocks before it where k alone cannot hit the size. The pixels, the chunk
list and the single IDAT stay as they are.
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


# zlib header for deflate with a 32 KB window at the best compression level.
ZLIB_HEADER = b"\x78\xda"
# A stored block's header once the stream is on a byte boundary: one byte of
# BFINAL and BTYPE bits (then padding), LEN and its complement NLEN.
STORED_HEADER_BYTES = 5
MAX_EMPTY_BLOCKS = 8


def stored_block(data, final):
    return bytes([1 if final else 0]) + struct.pack("<HH", len(data), len(data) ^ 0xFFFF) + data


def deflate_unfinished(data):
    """Deflate blocks for data, not final, ending on a byte boundary (the sync flush's empty stored block)."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush(zlib.Z_SYNC_FLUSH)


def zlib_stream_of_length(raw, length):
    """A zlib stream of exactly `length` bytes that inflates to raw; ValueError if none is found.

    Searched from the fewest empty blocks and the shortest stored tail up, so
    the same zlib gives the same bytes."""
    trailer = struct.pack(">I", zlib.adler32(raw) & 0xFFFFFFFF)
    for empty in range(MAX_EMPTY_BLOCKS + 1):
        padding = stored_block(b"", final=False) * empty
        for tail in range(len(raw) + 1):
            fixed = len(ZLIB_HEADER) + len(padding) + STORED_HEADER_BYTES + tail + len(trailer)
            if fixed > length:
                break
            cut = len(raw) - tail
            lead = deflate_unfinished(raw[:cut])
            if fixed + len(lead) == length:
                stream = ZLIB_HEADER + lead + padding + stored_block(raw[cut:], final=True) + trailer
                if zlib.decompress(stream) != raw:
                    raise ValueError("the sized zlib stream does not inflate to the rows")
                return stream
    raise ValueError("no zlib stream of %d bytes found for %d bytes of rows" % (length, len(raw)))


def encode_rgba(pixels, ancillary=(), size=None):
    """pixels: numpy uint8 array (height, width, 4). ancillary: finished chunks placed before IDAT.

    size: the file's exact byte count, or None for the smallest this encoder makes."""
    height, width, channels = pixels.shape
    if channels != 4 or pixels.dtype.name != "uint8":
        raise ValueError("expected 8-bit RGBA")
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    # Filter type 0 on every row: the images are tiny and this keeps the output byte-stable.
    raw = b"".join(b"\x00" + pixels[row].tobytes() for row in range(height))
    head = [SIGNATURE, chunk(b"IHDR", header)]
    head.extend(ancillary)
    end = chunk(b"IEND", b"")
    if size is None:
        stream = zlib.compress(raw, 9)
    else:
        # Every chunk has 12 bytes around its data: length, type and CRC.
        stream = zlib_stream_of_length(raw, size - sum(map(len, head)) - 12 - len(end))
    data = b"".join(head) + chunk(b"IDAT", stream) + end
    if size is not None and len(data) != size:
        raise ValueError("PNG came out at %d bytes, not %d" % (len(data), size))
    return data
