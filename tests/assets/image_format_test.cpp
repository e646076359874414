// The readers in image_format.cpp on small hand-built files: what they report
// for well-formed input, and that damaged input (cut short, lengths pointing
// past the end, broken links inside Exif) is refused with a reason instead of
// being read out of bounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "byte_cursor.h"
#include "image_format.h"

namespace qorvane::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The source must be a different vector from out, because inserting a vector's own range into
// itself is undefined. Literal byte lists are passed as Bytes{...}: a bare braced list of numbers
// could also build a std::string, and the call would be ambiguous.
void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
void append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Keeps the low 16 bits, high byte first: 0x0404 gives 04 04 and 300 gives 01 2C. A larger value
// loses its upper bits silently.
Bytes be16(unsigned v) { return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}; }
Bytes be32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}
// The same values low byte first, as ICO files and Intel-order TIFF store them: 300 gives 2C 01.
Bytes le16(unsigned v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// The put_ helpers overwrite bytes that already exist and never grow the vector. Indexing is
// unchecked, so at plus the width of the value must stay within b.
void put_be16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}
void put_be32(Bytes& b, std::size_t at, std::uint32_t v) {
    // The shift runs 24, 16, 8, 0, so the most significant byte lands at the lowest index;
    // put_le32 counts the other way.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
void put_le32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Builds marker, length and payload in one piece, so a segment occupies payload.size() + 4 bytes
// in the file.
Bytes segment(std::uint8_t marker, const Bytes& payload) {
    Bytes out{0xFF, marker};
    // A JPEG length field counts its own two bytes, hence the + 2: a 9-byte payload is stored as
    // 11. Payloads above 65533 bytes would not fit the 16 bits.
    append(out, be16(static_cast<unsigned>(payload.size() + 2)));
    append(out, payload);
    return out;
}

// ---- JPEG ----

// A JPEG-shaped file: the readers walk markers only, so the scan data need not decode.
struct SampleJpeg {
    Bytes bytes;
    // Positions in bytes, recorded while the file is built so that a test can damage one chosen
    // field. The first three point at a segment's 0xFF; tiff_at points at the byte-order mark,
    // from which Exif offsets are counted. They hold only as long as nothing before them is
    // inserted or erased.
    std::size_t app1_at = 0, app13_at = 0, sof_at = 0, tiff_at = 0;
    // Both are the values written into IFD1; thumb_offset is relative to tiff_at, not to the file.
    std::uint32_t thumb_offset = 0, thumb_length = 0;
    static constexpr std::size_t kIfd1LinkInTiff = 10;  // IFD0 at 8, no entries, then the link
    // IFD1 starts at 14; past its 2-byte entry count and the first 12-byte entry, the value sits 8
    // bytes into the second entry, after tag, type and count. That makes 36.
    static constexpr std::size_t kThumbLengthValueInTiff = 14 + 2 + 12 + 8;
};

// A complete 29-byte JPEG of its own: SOI (2), frame header (13), scan header (10), two scan bytes
// and EOI. Its frame is 24 x 16 while the outer one is 32 x 16, so a test can tell by the width
// which frame was reported.
Bytes tiny_thumbnail() {
    Bytes t{0xFF, 0xD8};
    append(t, segment(0xC0, {8, 0, 16, 0, 24, 1, 1, 0x11, 0}));
    append(t, segment(0xDA, {1, 1, 0, 0, 63, 0}));
    append(t, Bytes{0x12, 0x34, 0xFF, 0xD9});
    return t;
}

SampleJpeg sample_jpeg() {
    SampleJpeg s;
    Bytes& b = s.bytes;
    b = {0xFF, 0xD8};

    Bytes jfif;
    // The explicit length keeps the trailing NUL; built from the bare literal, the string would
    // stop before it. The Exif and Photoshop signatures below need the same.
    append(jfif, std::string("JFIF\0", 5));
    append(jfif, Bytes{1, 1, 1, 0, 72, 0, 72, 0, 0});
    append(b, segment(0xE0, jfif));

    // TIFF: header, empty IFD0 linking to IFD1, IFD1 with the thumbnail's place, the thumbnail.
    Bytes thumb = tiny_thumbnail();
    // Motorola byte order, the number 42, IFD0 at offset 8, then IFD0's entry count of zero. The
    // link to IFD1 follows at once, at offset 10.
    Bytes tiff{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0};
    append(tiff, be32(14));
    // IFD1 at 14, its count, two 12-byte entries and the closing link: 14 + 2 + 24 + 4 = 44,
    // exactly where the thumbnail is appended below. Adding an IFD entry means changing this sum
    // and the constants in SampleJpeg.
    s.thumb_offset = 14 + 2 + 2 * 12 + 4;
    s.thumb_length = static_cast<std::uint32_t>(thumb.size());
    append(tiff, be16(2));
    // Tag 0x0201 (thumbnail offset), type 4 (32-bit), count 1. The value fits the entry's last
    // four bytes, so it is stored there directly. Tag 0x0202 below carries the length in the same
    // way.
    append(tiff, Bytes{0x02, 0x01, 0, 4, 0, 0, 0, 1});
    append(tiff, be32(s.thumb_offset));
    append(tiff, Bytes{0x02, 0x02, 0, 4, 0, 0, 0, 1});
    append(tiff, be32(s.thumb_length));
    // A zero link ends the chain of IFDs.
    append(tiff, be32(0));
    append(tiff, thumb);
    Bytes exif;
    append(exif, std::string("Exif\0\0", 6));
    append(exif, tiff);
    s.app1_at = b.size();
    // Skips the marker and length (4 bytes) and the Exif signature (6). It has to be taken before
    // the segment is appended, while b.size() is still the segment's start.
    s.tiff_at = b.size() + 4 + 6;
    append(b, segment(0xE1, exif));

    Bytes photoshop;
    append(photoshop, std::string("Photoshop 3.0\0", 14));
    append(photoshop, std::string("8BIM"));
    append(photoshop, Bytes{0x04, 0x04, 0, 0});  // IPTC, empty name padded to two bytes
    // The size states 3, but resource data is padded to an even length, so four bytes follow.
    append(photoshop, be32(3));
    append(photoshop, Bytes{'a', 'b', 'c', 0});
    s.app13_at = b.size();
    append(b, segment(0xED, photoshop));

    // DRI: a restart interval of 4, stored in two bytes.
    append(b, segment(0xDD, be16(4)));
    s.sof_at = b.size();
    // Precision 8, height 16, width 32, then three components of three bytes each: id, sampling
    // factors packed in one byte, quantization table. Height comes before width.
    append(b, segment(0xC0, {8, 0, 16, 0, 32, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1}));
    append(b, segment(0xDA, {3, 1, 0, 2, 0x11, 3, 0x11, 0, 63, 0}));
    // Scan data with a stuffed 0xFF, two restart markers and fill before EOI.
    append(b, Bytes{0x55, 0xFF, 0x00, 0x66, 0xFF, 0xD0, 0x77, 0xFF, 0xD1, 0x88, 0xFF, 0xFF, 0xD9});
    return s;
}

TEST(ReadJpeg, ListsFrameRestartsAndMetadataOfAWellFormedFile) {
    SampleJpeg s = sample_jpeg();
    JpegInfo info = read_jpeg(s.bytes.data(), s.bytes.size());
    ASSERT_TRUE(info.ok) << info.error;
    ASSERT_TRUE(info.frame);
    EXPECT_EQ(info.frame->marker, 0xC0);
    EXPECT_EQ(info.frame->precision, 8);
    EXPECT_EQ(info.frame->width, 32);
    EXPECT_EQ(info.frame->height, 16);
    ASSERT_EQ(info.frame->components.size(), 3u);
    EXPECT_EQ(info.frame->components[1].id, 2);
    EXPECT_EQ(info.frame->components[1].quant_table, 1);
    // Comparing optionals also fails when no interval was found, so no separate presence check is
    // needed.
    EXPECT_EQ(info.restart_interval, std::optional<std::uint16_t>(4));
    EXPECT_EQ(info.restart_markers, 2u);
    EXPECT_TRUE(info.has_jfif);
    EXPECT_TRUE(info.has_exif);
    EXPECT_TRUE(info.has_photoshop);
    EXPECT_EQ(info.photoshop_resources, (std::vector<std::uint16_t>{0x0404}));
    ASSERT_TRUE(info.thumbnail);
    EXPECT_EQ(info.thumbnail->offset, s.thumb_offset);
    EXPECT_EQ(info.thumbnail->length, s.thumb_length);
    ASSERT_TRUE(info.thumbnail->frame);
    EXPECT_EQ(info.thumbnail->frame->width, 24);
    EXPECT_EQ(info.thumbnail->frame->height, 16);
    std::vector<std::uint8_t> markers;
    for (const JpegSegment& seg : info.segments) markers.push_back(seg.marker);
    // Restart markers and EOI are listed among the segments. The stuffed FF 00 and the fill byte
    // add nothing, and the thumbnail's own markers stay out of the outer list.
    EXPECT_EQ(markers, (std::vector<std::uint8_t>{0xD8, 0xE0, 0xE1, 0xED, 0xDD, 0xC0, 0xDA, 0xD0, 0xD1, 0xD9}));
}

// Converts the big-endian sample in place, so layout and offsets stay the same. Fields that are
// zero, such as IFD0's count and IFD1's closing link, read alike in both orders and are left
// alone. The embedded JPEG is untouched too, since its own fields are big-endian whatever the TIFF
// order.
TEST(ReadJpeg, ReadsLittleEndianExif) {
    SampleJpeg s = sample_jpeg();
    Bytes& b = s.bytes;
    const std::size_t t = s.tiff_at;
    // Rewrite the TIFF header and both IFDs in Intel order.
    b[t] = 'I';
    b[t + 1] = 'I';
    b[t + 2] = 42;
    b[t + 3] = 0;
    put_le32(b, t + 4, 8);
    put_le32(b, t + SampleJpeg::kIfd1LinkInTiff, 14);
    b[t + 14] = 2;
    b[t + 15] = 0;
    // Two 12-byte entries start right after IFD1's count at t + 14. In each, tag and type are
    // 16-bit and swapped separately, while count and value are 32-bit.
    for (std::size_t entry = t + 16; entry < t + 16 + 24; entry += 12) {
        std::swap(b[entry], b[entry + 1]);
        std::swap(b[entry + 2], b[entry + 3]);
        // The value must be read in the old order before it is overwritten: 00 00 00 2C is 44 and
        // goes back as 2C 00 00 00.
        std::uint32_t value = (std::uint32_t{b[entry + 8]} << 24) | (b[entry + 9] << 16) | (b[entry + 10] << 8) | b[entry + 11];
        put_le32(b, entry + 4, 1);
        put_le32(b, entry + 8, value);
    }
    JpegInfo info = read_jpeg(b.data(), b.size());
    ASSERT_TRUE(info.ok) << info.error;
    ASSERT_TRUE(info.thumbnail);
    EXPECT_EQ(info.thumbnail->length, s.thumb_length);
    ASSERT_TRUE(info.thumbnail->frame);
    EXPECT_EQ(info.thumbnail->frame->width, 24);
}

// EOI is the sample's last two bytes, so no shorter prefix is a complete file. The loop starts at
// cut 0, which covers empty input, and stops before the full length, which is valid.
TEST(ReadJpeg, RefusesEveryTruncation) {
    Bytes whole = sample_jpeg().bytes;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // A copy holding just the prefix: the bytes after the cut are not in the buffer the reader
        // gets.
        Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        JpegInfo info = read_jpeg(prefix.data(), prefix.size());
        EXPECT_FALSE(info.ok) << "accepted the first " << cut << " of " << whole.size() << " bytes";
        EXPECT_FALSE(info.error.empty()) << cut;
    }
}

// One way to break the sample. The function gets the whole SampleJpeg because it needs the
// recorded positions as well as the bytes.
struct JpegDamage {
    const char* name;
    std::function<void(SampleJpeg&)> damage;
    const char* reason;  // words the reader's error text must contain
};

class DamagedJpeg : public ::testing::TestWithParam<JpegDamage> {};

// Each case damages a fresh sample. Checking the reason as well as the refusal shows that the
// intended check fired, not an earlier one; rewording the reader's error texts can therefore fail
// these cases.
TEST_P(DamagedJpeg, IsRefusedForTheRightReason) {
    SampleJpeg s = sample_jpeg();
    GetParam().damage(s);
    JpegInfo info = read_jpeg(s.bytes.data(), s.bytes.size());
    EXPECT_FALSE(info.ok);
    EXPECT_NE(info.error.find(GetParam().reason), std::string::npos) << "error was: " << info.error;
}

// The name of each row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ReadJpeg, DamagedJpeg,
    ::testing::Values(
        JpegDamage{"NoSoi", [](SampleJpeg& s) { s.bytes[1] = 0xD9; }, "SOI"},
        JpegDamage{"SegmentLengthPastEnd", [](SampleJpeg& s) { put_be16(s.bytes, s.app13_at + 2, 0xFFFF); },
                   "runs past the end"},
        JpegDamage{"SegmentLengthBelowTwo", [](SampleJpeg& s) { put_be16(s.bytes, s.app13_at + 2, 1); },
                   "bad segment length"},
        JpegDamage{"GarbageWhereAMarkerBelongs", [](SampleJpeg& s) { s.bytes[s.sof_at] = 0x00; }, "expected a marker"},
        JpegDamage{"FrameClaimsMoreComponents", [](SampleJpeg& s) { s.bytes[s.sof_at + 9] = 4; },
                   "malformed frame header"},
        JpegDamage{"NoTiffByteOrder", [](SampleJpeg& s) { s.bytes[s.tiff_at] = 'X'; }, "byte order"},
        JpegDamage{"Ifd1OffsetPastSegment",
                   [](SampleJpeg& s) { put_be32(s.bytes, s.tiff_at + SampleJpeg::kIfd1LinkInTiff, 0x7FFFFFFF); },
                   "IFD1 offset"},
        JpegDamage{"ThumbnailLengthWrapsAround",
                   [](SampleJpeg& s) {
                       // With the offset of 44, a 32-bit sum would wrap to 43 and look as if it
                       // fitted; the reader has to refuse it all the same.
                       put_be32(s.bytes, s.tiff_at + SampleJpeg::kThumbLengthValueInTiff, 0xFFFFFFFF);
                   },
                   "thumbnail runs past"},
        JpegDamage{"ThumbnailIsNotAJpeg",
                   [](SampleJpeg& s) { s.bytes[s.tiff_at + s.thumb_offset + 1] = 0x00; }, "Exif thumbnail"},
        JpegDamage{"PhotoshopResourceSizePastEnd",
                   [](SampleJpeg& s) { put_be32(s.bytes, s.app13_at + 4 + 14 + 8, 0xFFFFFFF0); },
                   "Photoshop: resource runs past"},
        JpegDamage{"PhotoshopResourceWithoutSignature", [](SampleJpeg& s) { s.bytes[s.app13_at + 4 + 14] = 'X'; },
                   "8BIM"},
        JpegDamage{"NoEoiAfterScan", [](SampleJpeg& s) { s.bytes.erase(s.bytes.end() - 2, s.bytes.end()); }, "scan data"}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- PNG ----

Bytes png_chunk(const std::string& type, const Bytes& data) {
    // The CRC covers type and data but not the length field, so those two are joined first. The
    // length in turn counts the data alone, which makes a chunk data.size() + 12 bytes long.
    Bytes typed(type.begin(), type.end());
    append(typed, data);
    Bytes out = be32(static_cast<std::uint32_t>(data.size()));
    append(out, typed);
    append(out, be32(png_crc32(typed.data(), typed.size())));
    return out;
}

// Where the first IDAT's length field starts: 8 signature bytes plus the IHDR chunk of 4 + 4 + 13
// + 4. Its type is at + 4 and its data at + 8.
constexpr std::size_t kPngIdatAt = 8 + 25;

// Width and height differ, so swapping them would show. The IDAT bytes are no real compressed
// stream, which is enough for a reader that decodes no pixels.
Bytes sample_png() {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr = be32(72);
    append(ihdr, be32(36));
    append(ihdr, Bytes{8, 6, 0, 0, 0});
    append(b, png_chunk("IHDR", ihdr));
    append(b, png_chunk("IDAT", {1, 2, 3}));
    append(b, png_chunk("IDAT", {4}));
    append(b, png_chunk("pHYs", {0, 0, 11, 19, 0, 0, 11, 19, 1}));
    append(b, png_chunk("IEND", {}));
    return b;
}

TEST(PngCrc32, MatchesTheStandardCheckValues) {
    const std::string check = "123456789";
    EXPECT_EQ(png_crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::string iend = "IEND";
    // IEND has no data, so its CRC is that of the type alone.
    EXPECT_EQ(png_crc32(reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()), 0xAE426082u);
}

TEST(ReadPng, ListsHeaderAndChunksOfAWellFormedFile) {
    Bytes b = sample_png();
    PngInfo info = read_png(b.data(), b.size());
    ASSERT_TRUE(info.ok) << info.error;
    ASSERT_TRUE(info.header);
    EXPECT_EQ(info.header->width, 72u);
    EXPECT_EQ(info.header->height, 36u);
    EXPECT_EQ(info.header->bit_depth, 8);
    EXPECT_EQ(info.header->colour_type, 6);
    ASSERT_EQ(info.chunks.size(), 5u);
    EXPECT_EQ(info.chunks[1].length, 3u);
    for (const PngChunk& c : info.chunks) EXPECT_TRUE(c.crc_ok) << c.type;
    // Five chunks give four names, because the two adjacent IDATs are merged; info.chunks still
    // holds both.
    EXPECT_EQ(info.layout(), (std::vector<std::string>{"IHDR", "IDAT", "pHYs", "IEND"}));
}

TEST(ReadPng, FlagsABadCrcWithoutRefusingTheFile) {
    Bytes b = sample_png();
    // Flipping one bit leaves lengths and types intact, so the chunk walk goes on and the mismatch
    // stays with the second chunk.
    b[kPngIdatAt + 8] ^= 0x01;  // first IDAT data byte
    PngInfo info = read_png(b.data(), b.size());
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_TRUE(info.chunks[0].crc_ok);
    EXPECT_FALSE(info.chunks[1].crc_ok);
    EXPECT_TRUE(info.chunks[2].crc_ok);
}

TEST(ReadPng, RefusesEveryTruncation) {
    Bytes whole = sample_png();
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // Unlike the JPEG loop, this one shortens just the stated length; the rest of the sample
        // stays in memory behind it.
        PngInfo info = read_png(whole.data(), cut);
        EXPECT_FALSE(info.ok) << "accepted the first " << cut << " of " << whole.size() << " bytes";
    }
}

// The damage function takes plain bytes here, as the positions it needs are fixed ones.
struct PngDamage {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* reason;
};

class DamagedPng : public ::testing::TestWithParam<PngDamage> {};

TEST_P(DamagedPng, IsRefusedForTheRightReason) {
    Bytes b = sample_png();
    GetParam().damage(b);
    PngInfo info = read_png(b.data(), b.size());
    EXPECT_FALSE(info.ok);
    EXPECT_NE(info.error.find(GetParam().reason), std::string::npos) << "error was: " << info.error;
}

// These edits leave the stored CRCs stale, but a bad CRC alone does not refuse a file, so the
// expected reason has to come from the structural check. ShortIhdr, for instance, states 12 bytes
// where IHDR needs 13.
INSTANTIATE_TEST_SUITE_P(
    ReadPng, DamagedPng,
    ::testing::Values(PngDamage{"BadSignature", [](Bytes& b) { b[1] = 'J'; }, "signature"},
                      PngDamage{"ChunkLengthPastEnd", [](Bytes& b) { put_be32(b, kPngIdatAt, 0xFFFFFFFF); },
                                "runs past the end"},
                      PngDamage{"FirstChunkNotIhdr", [](Bytes& b) { b[8 + 4] = 'X'; }, "first chunk"},
                      PngDamage{"ShortIhdr", [](Bytes& b) { put_be32(b, 8, 12); }, "IHDR"},
                      PngDamage{"DataAfterIend", [](Bytes& b) { b.push_back(0); }, "after IEND"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PngChunkKind, AncillaryIsTheLowerCaseFirstLetter) {
    EXPECT_TRUE(is_ancillary_chunk("pHYs"));
    EXPECT_TRUE(is_ancillary_chunk("tEXt"));
    EXPECT_FALSE(is_ancillary_chunk("IDAT"));
    EXPECT_FALSE(is_ancillary_chunk("IHDR"));
    // The empty name has no first letter to test and must give false.
    EXPECT_FALSE(is_ancillary_chunk(""));
}

// ---- ICO ----

Bytes sample_ico() {
    Bytes b;
    append(b, le16(0));
    append(b, le16(1));
    append(b, le16(1));
    // The 6-byte header and a single 16-byte directory entry put the image at 22.
    const std::uint32_t image_at = 6 + 16;
    Bytes bitmap = le32(40);
    append(bitmap, le32(2));
    // Twice the icon's height of 2, since colour rows and mask rows are counted together.
    append(bitmap, le32(4));
    append(bitmap, le16(1));
    append(bitmap, le16(32));
    // Header 40, four pixels of 4 bytes, and two mask rows padded to 4 bytes each: 64 in total.
    // The zero fill also supplies the header fields not written above.
    bitmap.resize(40 + 2 * 2 * 4 + 2 * 4, 0);
    append(b, Bytes{2, 2, 0, 0});
    append(b, le16(1));
    append(b, le16(32));
    append(b, le32(static_cast<std::uint32_t>(bitmap.size())));
    append(b, le32(image_at));
    append(b, bitmap);
    return b;
}

TEST(ReadIco, ListsDirectoryAndBitmapHeader) {
    Bytes b = sample_ico();
    IcoInfo info = read_ico(b.data(), b.size());
    ASSERT_TRUE(info.ok) << info.error;
    ASSERT_EQ(info.entries.size(), 1u);
    EXPECT_EQ(info.entries[0].width, 2u);
    EXPECT_EQ(info.entries[0].bit_count, 32);
    EXPECT_FALSE(info.entries[0].is_png);
    EXPECT_EQ(info.entries[0].image_width, 2);
    EXPECT_EQ(info.entries[0].image_height, 4);
    EXPECT_EQ(info.entries[0].image_bit_count, 32);
}

TEST(ReadIco, RefusesDamage) {
    // Offsets in these cases follow the layout of sample_ico: the entry starts at 6, with the
    // image size at + 8 and its offset at + 12. Nine entries would need 6 + 144 bytes of an
    // 86-byte file, and the truncated case ends halfway through the bitmap header.
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"ImageSizeWrapsAround", [](Bytes& b) { put_le32(b, 6 + 8, 0xFFFFFFFF); }},
        {"ImageOffsetPastEnd", [](Bytes& b) { put_le32(b, 6 + 12, 0x7FFFFFFF); }},
        {"MoreEntriesThanTheDirectoryHolds", [](Bytes& b) { b[4] = 9; }},
        {"NotAnIcon", [](Bytes& b) { b[2] = 2; }},
        {"Truncated", [](Bytes& b) { b.resize(6 + 16 + 20); }},
    };
    for (const auto& c : cases) {
        Bytes b = sample_ico();
        c.damage(b);
        IcoInfo info = read_ico(b.data(), b.size());
        EXPECT_FALSE(info.ok) << c.name;
        EXPECT_FALSE(info.error.empty()) << c.name;
    }
}

// ---- ByteCursor ----

TEST(ByteCursor, ReadsBothByteOrders) {
    const std::uint8_t data[] = {0x12, 0x34, 0x56, 0x78};
    ByteCursor be(data, sizeof data);
    EXPECT_EQ(be.u32be(), 0x12345678u);
    ByteCursor le(data, sizeof data);
    // The second cursor mixes orders on purpose: each read picks its own, and both advance the
    // same position.
    EXPECT_EQ(le.u16le(), 0x3412u);
    EXPECT_EQ(le.u16be(), 0x5678u);
    EXPECT_TRUE(le.ok());
    EXPECT_EQ(le.remaining(), 0u);
}

TEST(ByteCursor, AnOverrunFailsAndStaysFailed) {
    const std::uint8_t data[] = {1, 2, 3};
    ByteCursor c(data, sizeof data);
    EXPECT_EQ(c.u16be(), 0x0102u);
    EXPECT_EQ(c.u16be(), 0u);  // one byte left: refused, not half-read
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.u8(), 0u);  // the byte is there, but the cursor has failed
    EXPECT_EQ(c.remaining(), 0u);
}

TEST(ByteCursor, HugeCountsDoNotWrapTheBoundsCheck) {
    const std::uint8_t data[] = {1, 2, 3, 4};
    const std::size_t huge = std::numeric_limits<std::size_t>::max();
    ByteCursor skip(data, sizeof data);
    skip.u8();
    // One byte is already consumed, so position plus count would wrap to 0 and pass a check made
    // on the sum.
    skip.skip(huge);
    EXPECT_FALSE(skip.ok());
    ByteCursor sub(data, sizeof data);
    sub.u8();
    // Here the sum is exactly the largest size_t. An oversized sub-range must fail the parent as
    // well as the cursor it returns.
    ByteCursor inner = sub.sub(huge - 1);
    EXPECT_FALSE(sub.ok());
    EXPECT_FALSE(inner.ok());
}

TEST(ByteCursor, SeeksUpToTheEndButNotBeyond) {
    const std::uint8_t data[] = {1, 2, 3, 4};
    ByteCursor c(data, sizeof data);
    // The end itself is a valid position with nothing left to read.
    c.seek(4);
    EXPECT_TRUE(c.ok());
    EXPECT_EQ(c.remaining(), 0u);
    c.seek(5);
    EXPECT_FALSE(c.ok());
}

TEST(ByteCursor, AcceptConsumesOnlyAMatch) {
    const std::uint8_t data[] = {'8', 'B', 'I', 'M', 0};
    ByteCursor c(data, sizeof data);
    // Differs only in the last character, so a partial match must not move the cursor either.
    EXPECT_FALSE(c.accept("8BIX"));
    EXPECT_EQ(c.offset(), 0u);
    EXPECT_FALSE(c.accept("8BIM\x01\x02"));  // longer than the data
    // A failed accept is an answer, not an error: the cursor stays usable and the next accept can
    // still match.
    EXPECT_TRUE(c.ok());
    EXPECT_TRUE(c.accept("8BIM"));
    EXPECT_EQ(c.offset(), 4u);
}

}  // namespace
}  // namespace qorvane::assets
