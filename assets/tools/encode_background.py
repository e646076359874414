#!/usr/bin/env python3
"""Encodes the rendered background as background.jpg, at exactly BACKGROUND_SIZE bytes.

    encode_background.py BACKGROUND.ppm OUT.jpg

Baseline, no chroma subsampling, quality 96 (the picture is mostly smooth sky
and water: at 90 it comes out near 1 MB), restart markers, a JFIF header, an
Exif block with a 160 x 160 thumbnail in IFD1 and an IPTC record in a
Photoshop block. The picture box's data in the window's layout data is laid
out for a file of exactly BACKGROUND_SIZE bytes, so the size is reached after
encoding, by lossless means only, and checked:

1. Coarse: the Huffman tables (standard or optimised) and the restart
   interval change the size of the entropy-coded data, never its DCT
   coefficients. Every pair of the search is encoded and measured; the pair
   that leaves the smallest shortfall that step 2 can fill wins.
2. Fine: the shortfall goes into the Exif block's Padding tag (0xEA1C, the
   room Windows itself keeps in Exif for editing metadata in place), in even
   steps because TIFF keeps its values on even offsets. An odd byte left over
   is a fill byte (0xFF) before the EOI marker, which the JPEG standard
   allows before any marker.

No other encoder or tool version is trusted to give the same sizes: the
choice is measured each run, and the script fails if it cannot land exactly.
"""
import os
import subprocess
import sys
import tempfile

BACKGROUND_SIZE = 2_168_405
QUALITY = 96
TABLES = ("standard", "optimised")
RESTART_INTERVALS = range(1, 65)  # in MCUs (8 x 8 pixels at 4:4:4)
THUMBNAIL_SIDE = 160
CONVERT = "/usr/bin/convert"
SEGMENT_LIMIT = 65535  # a segment's length field counts itself
PADDING_TAG_BYTES = 12  # the IFD entry; the value follows out of line
SMALLEST_PADDING = 6  # values of 4 bytes or fewer sit inside the entry
ATTEMPTS = 3  # writes of the Padding, each corrected by what the last one missed

SOS, SOF0, DRI = 0xDA, 0xC0, 0xDD
APP0, APP1, APP13 = 0xE0, 0xE1, 0xED


def run(*command):
    subprocess.run(command, check=True)


def fail(message):
    sys.exit("encode_background.py: " + message)


def encode(ppm, out, tables, interval):
    command = ["cjpeg", "-quality", str(QUALITY), "-baseline", "-sample", "1x1,1x1,1x1"]
    if tables == "optimised":
        command.append("-optimize")
    if interval:
        command += ["-restart", "%dB" % interval]
    run(*command, "-outfile", out, ppm)


def make_thumbnail(ppm, work):
    scaled, thumb = os.path.join(work, "thumb.ppm"), os.path.join(work, "thumb.jpg")
    run(CONVERT, ppm, "-filter", "Lanczos", "-resize", "%dx%d" % (THUMBNAIL_SIDE, THUMBNAIL_SIDE), "ppm:" + scaled)
    run("cjpeg", "-quality", "85", "-baseline", "-optimize", "-outfile", thumb, scaled)
    # An Exif thumbnail carries no JFIF header of its own.
    run("exiftool", "-q", "-overwrite_original", "-JFIF:all=", thumb)
    return thumb


def add_metadata(jpeg, thumb, padding_file=None):
    """Exif (with the thumbnail in IFD1) and an IPTC record, which exiftool keeps
    in a Photoshop APP13 block. No dates, so a re-run gives the same bytes."""
    command = ["exiftool", "-q", "-overwrite_original",
               "-ThumbnailImage<=" + thumb,
               "-JFIF:ResolutionUnit=inches", "-JFIF:XResolution=72", "-JFIF:YResolution=72",
               "-IFD0:ResolutionUnit=inches", "-IFD0:XResolution=72", "-IFD0:YResolution=72",
               "-IFD0:ImageDescription=Mountain lake in the afternoon, rendered",
               "-IFD0:Software=Qorvane assets/make_assets.sh",
               "-IPTC:ObjectName=Qorvane background",
               "-IPTC:Caption-Abstract=Procedurally rendered mountain lake"]
    if padding_file:
        command.append("-IFD0:Padding<=" + padding_file)
    run(*command, jpeg)


def segments(data):
    """(marker, length field) of each segment from SOI up to and including SOS."""
    if data[:2] != b"\xff\xd8":
        fail("no SOI")
    found, at = [], 2
    while at + 4 <= len(data):
        if data[at] != 0xFF:
            fail("no marker at %d" % at)
        marker, length = data[at + 1], int.from_bytes(data[at + 2:at + 4], "big")
        found.append((marker, length))
        if marker == SOS:
            return found
        at += 2 + length
    fail("no SOS")


def fine_step(shortfall, exif_room):
    """(Padding value bytes, fill bytes) that add exactly `shortfall`, or None."""
    fill = shortfall % 2
    padding = shortfall - fill
    if padding == 0:
        return 0, fill
    value = padding - PADDING_TAG_BYTES
    if value < SMALLEST_PADDING or padding > exif_room:
        return None
    return value, fill


def choose(ppm, thumb, work):
    """The (tables, interval) pair and fine step that land on BACKGROUND_SIZE with the least padding."""
    trial = os.path.join(work, "trial.jpg")
    encode(ppm, trial, TABLES[0], RESTART_INTERVALS[0])
    bare = os.path.getsize(trial)
    add_metadata(trial, thumb)
    overhead = os.path.getsize(trial) - bare
    exif_length = dict(segments(open(trial, "rb").read()))[APP1]
    exif_room = SEGMENT_LIMIT - exif_length
    best = None
    for tables in TABLES:
        for interval in RESTART_INTERVALS:
            encode(ppm, trial, tables, interval)
            shortfall = BACKGROUND_SIZE - os.path.getsize(trial) - overhead
            step = fine_step(shortfall, exif_room) if shortfall >= 0 else None
            if step is not None and (best is None or shortfall < best[0]):
                best = (shortfall, tables, interval, step)
    if best is None:
        fail("no tables and restart interval leave a shortfall the Exif padding can fill")
    return best[1:]


def write(ppm, thumb, out, tables, interval, step, work):
    value, fill = step
    for _ in range(ATTEMPTS):
        encode(ppm, out, tables, interval)
        padding_file = None
        if value:
            padding_file = os.path.join(work, "padding.bin")
            with open(padding_file, "wb") as f:
                f.write(bytes(value))
        add_metadata(out, thumb, padding_file)
        data = open(out, "rb").read()
        if not data.endswith(b"\xff\xd9"):
            fail("%s does not end with EOI" % out)
        data = data[:-2] + b"\xff" * fill + data[-2:]
        miss = BACKGROUND_SIZE - len(data)
        if miss == 0:
            with open(out, "wb") as f:
                f.write(data)
            return value, fill
        # exiftool laid the Padding out otherwise than measured: take what it did into account.
        if not value or miss % 2 or value + miss < SMALLEST_PADDING:
            break
        value += miss
    fail("%s came out at %d bytes, not %d" % (out, len(data), BACKGROUND_SIZE))


def check(ppm, out, tables, interval, work):
    data = open(out, "rb").read()
    if len(data) != BACKGROUND_SIZE:
        fail("%s is %d bytes, not %d" % (out, len(data), BACKGROUND_SIZE))
    bare = os.path.join(work, "bare.jpg")
    encode(ppm, bare, tables, interval)
    # cjpeg writes the JFIF header, then its tables and frame; the metadata goes between.
    encoded = [m for m, _ in segments(open(bare, "rb").read())]
    markers = [m for m, _ in segments(data)]
    if markers != [APP0, APP1, APP13] + encoded[1:] or encoded[0] != APP0 or SOF0 not in markers or DRI not in markers:
        fail("%s has the markers %s" % (out, " ".join("%02X" % m for m in markers)))
    if any(length > SEGMENT_LIMIT for _, length in segments(data)):
        fail("%s has a segment over %d bytes" % (out, SEGMENT_LIMIT))
    # Lossless: the same pixels as a plain encode at the same quality.
    plain = os.path.join(work, "plain.jpg")
    encode(ppm, plain, "standard", 0)
    decoded = [subprocess.run(["djpeg", "-ppm", path], check=True, capture_output=True).stdout for path in (out, plain)]
    if decoded[0] != decoded[1]:
        fail("%s does not decode to the pixels of a plain encode" % out)


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: encode_background.py BACKGROUND.ppm OUT.jpg")
    ppm, out = argv[1], argv[2]
    with tempfile.TemporaryDirectory() as work:
        thumb = make_thumbnail(ppm, work)
        tables, interval, step = choose(ppm, thumb, work)
        value, fill = write(ppm, thumb, out, tables, interval, step, work)
        check(ppm, out, tables, interval, work)
    print("background.jpg: %s Huffman tables, a restart marker every %d MCUs, %d bytes of Exif padding, "
          "%d fill byte(s)" % (tables, interval, value, fill), file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
