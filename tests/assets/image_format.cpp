/*
 * Parses JPEG, PNG and ICO bytes into plain descriptions without decoding any pixels. Each of the
 * three readers walks its data with a ByteCursor, stops at the first structural error and returns
 * what it has gathered so far with an error text. The JPEG reader cuts out each segment's payload
 * as a separate cursor for the helpers, and calls itself for an Exif thumbnail. The icon reader
 * hands embedded PNG images to the PNG reader.
 */
#include "image_format.h"

#include <array>

#include "byte_cursor.h"

namespace qorvane::assets {
namespace {

// The second byte of a JPEG marker; the first is 0xFF.
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDri = 0xDD;
constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp13 = 0xED;

// RST0 to RST7, which stand inside scan data.
bool is_restart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Markers that are not followed by a length field.
bool is_standalone(std::uint8_t marker) { return marker == 0x01 || marker == kSoi || marker == kEoi || is_restart(marker); }

// SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool is_frame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Takes the partly filled result by value and hands it back marked as failed, so a reader can
// return it directly and what it collected stays visible.
template <typename Info>
Info failed(Info info, std::string reason) {
    info.ok = false;
    info.error = std::move(reason);
    return info;
}

// The payload must be used up exactly: three components take 6 + 3 * 3 = 15 bytes, and a payload
// of 14 or 16 is malformed.
std::optional<JpegFrame> read_frame(std::uint8_t marker, ByteCursor payload) {
    JpegFrame frame;
    frame.marker = marker;
    frame.precision = payload.u8();
    // JPEG stores the height before the width.
    frame.height = payload.u16be();
    frame.width = payload.u16be();
    std::uint8_t count = payload.u8();
    // Testing ok() ends the loop early when the count promises more components than the payload
    // holds.
    for (std::uint8_t i = 0; i < count && payload.ok(); ++i) {
        JpegComponent c;
        c.id = payload.u8();
        std::uint8_t sampling = payload.u8();
        // Both factors share one byte: 0x21 means 2 horizontally and 1 vertically.
        c.h_sampling = static_cast<std::uint8_t>(sampling >> 4);
        c.v_sampling = static_cast<std::uint8_t>(sampling & 0x0F);
        c.quant_table = payload.u8();
        frame.components.push_back(c);
    }
    if (!payload.ok() || payload.remaining() != 0) return std::nullopt;
    return frame;
}

// Reads one IFD entry's value when it is a single SHORT or LONG held in the entry itself.
std::optional<std::uint32_t> ifd_scalar(std::uint16_t type, std::uint32_t count, ByteCursor& tiff, bool big_endian) {
    auto u16 = [&] { return big_endian ? tiff.u16be() : tiff.u16le(); };
    auto u32 = [&] { return big_endian ? tiff.u32be() : tiff.u32le(); };
    if (count != 1) {
        // Every path consumes the four bytes of the value field, so the cursor lands on the next
        // entry even when the value is not wanted.
        tiff.skip(4);
        return std::nullopt;
    }
    if (type == 3) {
        // A SHORT fills the first two bytes of the field in either byte order; the other two are
        // padding.
        std::uint32_t v = u16();
        tiff.skip(2);
        return v;
    }
    if (type == 4) return u32();
    tiff.skip(4);
    return std::nullopt;
}

// The TIFF structure inside an Exif APP1: follows IFD0's link to IFD1 and
// reads the thumbnail's position there. Returns an error text, empty if fine.
std::string read_exif(ByteCursor payload, JpegInfo& info) {
    // TIFF offsets count from the byte order mark, so this cursor is rebased to begin there and
    // seek() can take them unchanged.
    ByteCursor tiff = payload.sub(payload.remaining());
    const std::uint8_t* tiff_start = tiff.here();
    std::size_t tiff_size = tiff.remaining();
    bool big_endian;
    if (tiff.accept("MM")) {
        big_endian = true;
    } else if (tiff.accept("II")) {
        big_endian = false;
    } else {
        return "Exif: no TIFF byte order mark";
    }
    auto u16 = [&] { return big_endian ? tiff.u16be() : tiff.u16le(); };
    auto u32 = [&] { return big_endian ? tiff.u32be() : tiff.u32le(); };
    // A read past the end yields 0, so data that is too short fails here too.
    if (u16() != 42) return "Exif: bad TIFF magic";
    tiff.seek(u32());
    std::uint16_t ifd0_entries = u16();
    // Entries are 12 bytes; skip them in one go, which also bounds-checks the count.
    if (!tiff.ok() || ifd0_entries > tiff.remaining() / 12) return "Exif: IFD0 runs past the segment";
    tiff.skip(std::size_t{ifd0_entries} * 12);
    std::uint32_t ifd1 = u32();
    if (!tiff.ok()) return "Exif: IFD0 runs past the segment";
    // No second directory means no thumbnail, which is not an error.
    if (ifd1 == 0) return {};

    tiff.seek(ifd1);
    std::uint16_t entries = u16();
    if (!tiff.ok()) return "Exif: IFD1 offset past the segment";
    std::optional<std::uint32_t> offset, length;
    for (std::uint16_t i = 0; i < entries && tiff.ok(); ++i) {
        std::uint16_t tag = u16();
        std::uint16_t type = u16();
        std::uint32_t count = u32();
        std::optional<std::uint32_t> value = ifd_scalar(type, count, tiff, big_endian);
        // An entry with an unsupported type or a count other than 1 leaves the position empty, as
        // if the tag were absent.
        if (tag == 0x0201) offset = value;
        if (tag == 0x0202) length = value;
    }
    if (!tiff.ok()) return "Exif: IFD1 runs past the segment";
    if (!offset && !length) return {};
    if (!offset || !length) return "Exif: thumbnail offset or length missing";
    // The offset is tested first, so the subtraction cannot wrap. With 100 bytes, offset 90 and
    // length 20, 20 exceeds the remaining 10 and is refused.
    if (*offset > tiff_size || *length > tiff_size - *offset) return "Exif: thumbnail runs past the segment";

    ExifThumbnail thumb;
    thumb.offset = *offset;
    thumb.length = *length;
    // The recursion ends because a thumbnail lies inside its segment and is thus shorter than the
    // file around it. Only its frame header is kept.
    JpegInfo inner = read_jpeg(tiff_start + *offset, *length);
    if (!inner.ok) return "Exif thumbnail: " + inner.error;
    thumb.frame = inner.frame;
    info.thumbnail = thumb;
    return {};
}

// Photoshop "Image Resource Blocks": 8BIM, id, padded Pascal name, size, padded data.
std::string read_photoshop(ByteCursor payload, JpegInfo& info) {
    while (payload.ok() && payload.remaining() > 0) {
        if (!payload.accept("8BIM")) return "Photoshop: resource without 8BIM signature";
        std::uint16_t id = payload.u16be();
        std::uint8_t name_length = payload.u8();
        // The length byte and the name together take an even number of bytes: a length of 0 skips
        // 1, 3 skips 3, and 4 skips 5.
        payload.skip(name_length + ((name_length + 1) % 2));
        std::uint32_t size = payload.u32be();
        payload.skip(size);
        // Odd-sized data is followed by a pad byte, but the last resource may end without one.
        if (size % 2 != 0 && payload.remaining() > 0) payload.skip(1);
        if (!payload.ok()) return "Photoshop: resource runs past the segment";
        info.photoshop_resources.push_back(id);
    }
    if (info.photoshop_resources.empty()) return "Photoshop: no resources";
    return {};
}

// The flag is set as soon as the signature matches, before the body is parsed, so it stays set
// when the body turns out malformed. Application segments with other signatures are accepted
// unread.
std::string read_app(std::uint8_t marker, ByteCursor payload, JpegInfo& info) {
    // The length is given explicitly because the signature contains a zero byte, at which a plain
    // literal would be cut off.
    if (marker == kApp0 && payload.accept(std::string_view("JFIF\0", 5))) {
        info.has_jfif = true;
        return {};
    }
    if (marker == kApp1 && payload.accept(std::string_view("Exif\0\0", 6))) {
        info.has_exif = true;
        return read_exif(payload, info);
    }
    if (marker == kApp13 && payload.accept(std::string_view("Photoshop 3.0\0", 14))) {
        info.has_photoshop = true;
        return read_photoshop(payload, info);
    }
    return {};
}

// Steps over entropy-coded data up to the next real marker, counting restart
// markers on the way; 0xFF00 is a stuffed data byte and 0xFFFF fill.
bool skip_scan(ByteCursor& in, JpegInfo& info) {
    // Two bytes are needed to tell data from a marker; running out of them means the scan never
    // ended.
    while (in.remaining() >= 2) {
        if (in.here()[0] != 0xFF) {
            in.skip(1);
            continue;
        }
        std::uint8_t next = in.here()[1];
        if (next == 0x00 || next == 0xFF) {
            // After 0xFFFF only one byte is skipped, because the second 0xFF may begin a marker:
            // FF FF D9 leaves FF D9.
            in.skip(next == 0x00 ? 2 : 1);
        } else if (is_restart(next)) {
            ++info.restart_markers;
            info.segments.push_back({next, in.offset(), 0});
            in.skip(2);
        } else {
            // The cursor stays on the marker's 0xFF, where read_jpeg expects to continue.
            return true;  // a marker: the scan is over
        }
    }
    return false;
}

}  // namespace

std::size_t JpegInfo::count(std::uint8_t marker) const {
    std::size_t n = 0;
    for (const JpegSegment& s : segments) n += s.marker == marker;
    return n;
}

// Success needs a start marker, exactly one frame header and an end marker.
JpegInfo read_jpeg(const std::uint8_t* data, std::size_t len) {
    JpegInfo info;
    ByteCursor in(data, len);
    if (in.u8() != 0xFF || in.u8() != kSoi || !in.ok()) return failed(std::move(info), "no SOI marker");
    info.segments.push_back({kSoi, 0, 0});
    for (;;) {
        std::size_t at = in.offset();
        if (in.u8() != 0xFF || !in.ok()) return failed(std::move(info), "expected a marker at " + std::to_string(at));
        std::uint8_t marker = in.u8();
        while (marker == 0xFF && in.ok()) marker = in.u8();  // fill bytes before a marker
        if (!in.ok()) return failed(std::move(info), "file ends inside a marker");
        if (marker == kEoi) {
            info.segments.push_back({marker, at, 0});
            // Bytes after the end marker are ignored, unlike in read_png.
            break;
        }
        if (is_standalone(marker)) {
            info.segments.push_back({marker, at, 0});
            continue;
        }
        std::uint16_t length = in.u16be();
        // The length counts its own two bytes, so anything below 2 is invalid and the subtraction
        // below cannot wrap. Exactly 2 gives an empty payload.
        if (!in.ok() || length < 2) return failed(std::move(info), "bad segment length at " + std::to_string(at));
        // This moves the main cursor past the segment at once, so a helper can neither read into
        // the next segment nor upset the walk.
        ByteCursor payload = in.sub(length - 2u);
        if (!in.ok()) return failed(std::move(info), "segment at " + std::to_string(at) + " runs past the end");
        info.segments.push_back({marker, at, length - 2u});

        if (is_frame(marker)) {
            if (info.frame) return failed(std::move(info), "more than one frame header");
            info.frame = read_frame(marker, payload);
            if (!info.frame) return failed(std::move(info), "malformed frame header");
        } else if (marker == kDri) {
            std::uint16_t interval = payload.u16be();
            if (!payload.ok() || payload.remaining() != 0) return failed(std::move(info), "malformed DRI");
            info.restart_interval = interval;
        } else if (marker >= kApp0 && marker <= 0xEF) {
            std::string error = read_app(marker, payload, info);
            if (!error.empty()) return failed(std::move(info), error);
        } else if (marker == kSos) {
            // The scan header itself is not examined. Compressed data follows it without a length,
            // so its end has to be searched for. Further scans may follow.
            if (!skip_scan(in, info)) return failed(std::move(info), "file ends inside scan data");
        }
    }
    if (!info.frame) return failed(std::move(info), "no frame header");
    info.ok = true;
    return info;
}

// ---- PNG ----

std::uint32_t png_crc32(const std::uint8_t* data, std::size_t len) {
    // Built on the first call and then reused; each entry is the CRC step for one byte value,
    // using the reflected CRC-32 polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones and inverting at the end is part of the PNG checksum; empty input
    // gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < len; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Bit 0x20 makes a letter lower case, which marks a chunk as optional: pHYs is ancillary, IHDR is
// not.
bool is_ancillary_chunk(const std::string& type) { return !type.empty() && (type[0] & 0x20) != 0; }

// A run of IDAT chunks is listed once, so the result does not depend on how an encoder split the
// image data. IDATs separated by another chunk are listed again.
std::vector<std::string> PngInfo::layout() const {
    std::vector<std::string> out;
    for (const PngChunk& c : chunks) {
        if (c.type == "IDAT" && !out.empty() && out.back() == "IDAT") continue;
        out.push_back(c.type);
    }
    return out;
}

PngInfo read_png(const std::uint8_t* data, std::size_t len) {
    PngInfo info;
    ByteCursor in(data, len);
    if (!in.accept(std::string_view("\x89PNG\r\n\x1a\n", 8))) return failed(std::move(info), "no PNG signature");
    for (;;) {
        std::size_t at = in.offset();
        std::uint32_t length = in.u32be();
        // The checksum covers the type and the data but not the length, so the start of the type
        // is remembered. It is read only after the bounds check below has passed.
        const std::uint8_t* typed = in.here();
        ByteCursor body = in.sub(4);
        std::string type;
        for (int i = 0; i < 4 && body.ok(); ++i) type.push_back(static_cast<char>(body.u8()));
        ByteCursor chunk_data = in.sub(length);
        std::uint32_t stored_crc = in.u32be();
        if (!in.ok()) return failed(std::move(info), "chunk at " + std::to_string(at) + " runs past the end");
        PngChunk chunk;
        chunk.type = type;
        chunk.length = length;
        // A wrong checksum is recorded but does not fail the parse; the caller decides.
        chunk.crc_ok = png_crc32(typed, std::size_t{length} + 4) == stored_crc;
        info.chunks.push_back(chunk);

        if (type == "IHDR") {
            // The size test makes IHDR valid only as the first chunk, so a second one is refused.
            // Its 13 bytes are two four-byte sizes and five single bytes.
            if (info.chunks.size() != 1 || length != 13) return failed(std::move(info), "misplaced or malformed IHDR");
            PngHeader h;
            h.width = chunk_data.u32be();
            h.height = chunk_data.u32be();
            h.bit_depth = chunk_data.u8();
            h.colour_type = chunk_data.u8();
            h.compression = chunk_data.u8();
            h.filter = chunk_data.u8();
            h.interlace = chunk_data.u8();
            info.header = h;
        } else if (info.chunks.size() == 1) {
            return failed(std::move(info), "first chunk is not IHDR");
        }
        if (type == "IEND") break;
    }
    // IEND must be the very last thing in the data.
    if (in.remaining() != 0) return failed(std::move(info), "data after IEND");
    info.ok = true;
    return info;
}

// ---- ICO ----

IcoInfo read_ico(const std::uint8_t* data, std::size_t len) {
    IcoInfo info;
    ByteCursor in(data, len);
    std::uint16_t reserved = in.u16le();
    std::uint16_t type = in.u16le();
    std::uint16_t count = in.u16le();
    // Type 1 is an icon; a cursor file, type 2, is refused.
    if (!in.ok() || reserved != 0 || type != 1) return failed(std::move(info), "not an icon directory");
    for (std::uint16_t i = 0; i < count; ++i) {
        IcoEntry entry;
        std::uint8_t w = in.u8();
        std::uint8_t h = in.u8();
        in.skip(2);  // palette size, reserved
        in.skip(2);  // planes
        entry.bit_count = in.u16le();
        std::uint32_t size = in.u32le();
        std::uint32_t offset = in.u32le();
        if (!in.ok()) return failed(std::move(info), "directory runs past the end");
        // One byte cannot hold 256, so the directory stores it as 0.
        entry.width = w == 0 ? 256u : w;
        entry.height = h == 0 ? 256u : h;
        // Checked before the pointer is formed; comparing with len - offset avoids an overflow
        // that offset + size could have.
        if (offset > len || size > len - offset) return failed(std::move(info), "image data runs past the end");

        ByteCursor image(data + offset, size);
        if (image.accept(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
            // Starts again at the image's first byte, because read_png checks the signature
            // itself.
            PngInfo png = read_png(data + offset, size);
            if (!png.ok || !png.header) return failed(std::move(info), "embedded PNG: " + png.error);
            entry.is_png = true;
            entry.image_width = static_cast<std::int32_t>(png.header->width);
            entry.image_height = static_cast<std::int32_t>(png.header->height);
            const int channels = png.header->colour_type == 6 ? 4 : png.header->colour_type == 2 ? 3 : 1;
            // Bits per pixel, comparable with the directory's figure: 8-bit RGBA gives 8 * 4 = 32,
            // 8-bit RGB gives 24.
            entry.image_bit_count = static_cast<std::uint16_t>(png.header->bit_depth * channels);
        } else {
            // A bitmap in an icon begins directly with its info header, which is at least 40 bytes
            // long. The fields are read first and checked together below, since failed reads only
            // yield zeros.
            std::uint32_t header_size = image.u32le();
            entry.image_width = static_cast<std::int32_t>(image.u32le());
            entry.image_height = static_cast<std::int32_t>(image.u32le());
            image.skip(2);  // planes
            entry.image_bit_count = image.u16le();
            if (!image.ok() || header_size < 40) return failed(std::move(info), "malformed bitmap header");
        }
        info.entries.push_back(entry);
    }
    info.ok = true;
    return info;
}

}  // namespace qorvane::assets
