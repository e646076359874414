#pragma once

// Container-level readers for the image files the program ships: they list
// what a file is made of (JPEG markers and segments, PNG chunks, icon
// directory entries) without decoding any pixels. Each reader takes the whole
// file as bytes and reports ok == false with a short reason on anything
// malformed or truncated, never reading outside the given range.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorvane::assets {

// ---- JPEG ----

struct JpegComponent {
    std::uint8_t id = 0;
    std::uint8_t h_sampling = 0;
    std::uint8_t v_sampling = 0;
    std::uint8_t quant_table = 0;
};

struct JpegFrame {
    std::uint8_t marker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
    std::uint8_t precision = 0;
    std::uint16_t height = 0;
    std::uint16_t width = 0;
    std::vector<JpegComponent> components;
};

struct JpegSegment {
    std::uint8_t marker = 0;
    std::size_t offset = 0;  // of the 0xFF byte
    std::size_t length = 0;  // payload bytes after the length field; 0 for standalone markers
};

struct ExifThumbnail {
    std::uint32_t offset = 0;  // from the start of the TIFF header, as IFD1 states it
    std::uint32_t length = 0;
    std::optional<JpegFrame> frame;  // the thumbnail's own SOF
};

struct JpegInfo {
    bool ok = false;
    std::string error;
    std::vector<JpegSegment> segments;
    std::optional<JpegFrame> frame;
    std::optional<std::uint16_t> restart_interval;
    std::size_t restart_markers = 0;  // RSTn seen inside scan data
    bool has_jfif = false;
    bool has_exif = false;
    bool has_photoshop = false;
    std::vector<std::uint16_t> photoshop_resources;  // 8BIM resource ids, in order
    std::optional<ExifThumbnail> thumbnail;

    std::size_t count(std::uint8_t marker) const;
};

JpegInfo read_jpeg(const std::uint8_t* data, std::size_t len);

// ---- PNG ----

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bit_depth = 0;
    std::uint8_t colour_type = 0;
    std::uint8_t compression = 0;
    std::uint8_t filter = 0;
    std::uint8_t interlace = 0;
};

struct PngChunk {
    std::string type;
    std::uint32_t length = 0;
    bool crc_ok = false;
};

struct PngInfo {
    bool ok = false;
    std::string error;
    std::optional<PngHeader> header;
    std::vector<PngChunk> chunks;

    // Chunk types in file order, with a run of IDAT chunks shown once:
    // how the image data is split is the encoder's business.
    std::vector<std::string> layout() const;
};

PngInfo read_png(const std::uint8_t* data, std::size_t len);

// The CRC-32 PNG chunks carry (ISO 3309 polynomial, as zlib computes it).
std::uint32_t png_crc32(const std::uint8_t* data, std::size_t len);

// Ancillary chunks are the ones a decoder may skip; PNG marks them with a
// lower-case first letter.
bool is_ancillary_chunk(const std::string& type);

// ---- ICO ----

struct IcoEntry {
    unsigned width = 0;   // the directory's 0 already turned into 256
    unsigned height = 0;
    std::uint16_t bit_count = 0;
    bool is_png = false;
    // From the image itself: BITMAPINFOHEADER fields, or the PNG's IHDR.
    std::int32_t image_width = 0;
    std::int32_t image_height = 0;  // a BMP entry counts its AND mask too: twice the icon height
    std::uint16_t image_bit_count = 0;
};

struct IcoInfo {
    bool ok = false;
    std::string error;
    std::vector<IcoEntry> entries;
};

IcoInfo read_ico(const std::uint8_t* data, std::size_t len);

}  // namespace qorvane::assets
