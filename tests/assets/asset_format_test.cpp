// Checks the committed images in assets/ at the container level: the window
// code loads them with fixed expectations (baseline 4:4:4 JPEG with restart
// markers and the usual metadata blocks, 72 x 72 RGBA PNGs with a known chunk
// set, a multi-size icon) and the layout data is laid out around their byte
// sizes. The buttons' pixels are checked in state_image_pixels_test.cpp,
// decoded by GDI+ as the kit decodes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "asset_files.h"
#include "image_format.h"

namespace qorvane::assets {
namespace {

// ---- background.jpg ----

class BackgroundJpeg : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bytes_ = new std::vector<std::uint8_t>(load_asset("background.jpg"));
        info_ = new JpegInfo(read_jpeg(bytes_->data(), bytes_->size()));
    }
    static void TearDownTestSuite() {
        delete info_;
        delete bytes_;
    }
    void SetUp() override {
        ASSERT_FALSE(bytes_->empty()) << "cannot read " << QORVANE_ASSET_DIR << "/background.jpg";
        ASSERT_TRUE(info_->ok) << info_->error;
    }
    static const std::vector<std::uint8_t>* bytes_;
    static const JpegInfo* info_;
};

const std::vector<std::uint8_t>* BackgroundJpeg::bytes_ = nullptr;
const JpegInfo* BackgroundJpeg::info_ = nullptr;

TEST_F(BackgroundJpeg, IsOneBaselineFrameOf2048SquareAt8Bits) {
    ASSERT_TRUE(info_->frame);
    EXPECT_EQ(info_->frame->marker, 0xC0) << "not baseline";
    EXPECT_EQ(info_->frame->precision, 8);
    EXPECT_EQ(info_->frame->width, 2048);
    EXPECT_EQ(info_->frame->height, 2048);
    for (std::uint8_t sof = 0xC1; sof <= 0xCF; ++sof) {
        if (sof == 0xC4 || sof == 0xC8 || sof == 0xCC) continue;
        EXPECT_EQ(info_->count(sof), 0u) << "extra frame marker 0x" << std::hex << int{sof};
    }
}

TEST_F(BackgroundJpeg, HasThreeComponentsWithoutChromaSubsampling) {
    ASSERT_TRUE(info_->frame);
    ASSERT_EQ(info_->frame->components.size(), 3u);
    for (const JpegComponent& c : info_->frame->components) {
        EXPECT_EQ(c.h_sampling, 1) << "component " << int{c.id};
        EXPECT_EQ(c.v_sampling, 1) << "component " << int{c.id};
    }
}

TEST_F(BackgroundJpeg, SetsARestartIntervalAndUsesIt) {
    ASSERT_TRUE(info_->restart_interval);
    EXPECT_GT(*info_->restart_interval, 0);
    EXPECT_EQ(info_->count(0xDD), 1u);
    // 2048 / 8 = 256 MCUs a row, 256 rows; one marker between intervals.
    const std::size_t mcus = 256u * 256u;
    const std::size_t interval = *info_->restart_interval;
    EXPECT_EQ(info_->restart_markers, (mcus + interval - 1) / interval - 1);
}

TEST_F(BackgroundJpeg, StartsWithJfifThenCarriesExifAndPhotoshopBlocks) {
    ASSERT_GE(info_->segments.size(), 2u);
    EXPECT_EQ(info_->segments[1].marker, 0xE0) << "JFIF APP0 must follow SOI";
    EXPECT_TRUE(info_->has_jfif);
    EXPECT_TRUE(info_->has_exif);
    EXPECT_TRUE(info_->has_photoshop);
    EXPECT_FALSE(info_->photoshop_resources.empty());
    EXPECT_EQ(info_->count(0xE1), 1u);
    EXPECT_EQ(info_->count(0xED), 1u);
}

TEST_F(BackgroundJpeg, ExifThumbnailIsA160SquareJpeg) {
    ASSERT_TRUE(info_->thumbnail) << "no JPEGInterchangeFormat in IFD1";
    EXPECT_GT(info_->thumbnail->length, 0u);
    ASSERT_TRUE(info_->thumbnail->frame);
    EXPECT_EQ(info_->thumbnail->frame->width, 160);
    EXPECT_EQ(info_->thumbnail->frame->height, 160);
}

// The picture box's data in the layout data is laid out around this size.
TEST_F(BackgroundJpeg, WeighsExactlyTheBytesTheLayoutDataHoldsForIt) { EXPECT_EQ(bytes_->size(), 2'168'405u); }

// ---- state images ----

struct StateImageCase {
    const char* file;
    std::vector<std::string> layout;
    std::size_t size;  // the skin blocks in the layout data are laid out around it
};

const std::vector<std::string> kWithDensityAndChromaticity = {"IHDR", "pHYs", "cHRM", "IDAT", "IEND"};
const std::vector<std::string> kCriticalOnly = {"IHDR", "IDAT", "IEND"};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const StateImageCase& c, std::ostream* os) { *os << c.file; }

class StateImage : public ::testing::TestWithParam<StateImageCase> {};

TEST_P(StateImage, Is72SquareRgba8NotInterlaced) {
    std::vector<std::uint8_t> bytes = load_asset(GetParam().file);
    ASSERT_FALSE(bytes.empty()) << "cannot read " << GetParam().file;
    PngInfo info = read_png(bytes.data(), bytes.size());
    ASSERT_TRUE(info.ok) << info.error;
    ASSERT_TRUE(info.header);
    EXPECT_EQ(info.header->width, 72u);
    EXPECT_EQ(info.header->height, 72u);
    EXPECT_EQ(info.header->bit_depth, 8);
    EXPECT_EQ(info.header->colour_type, 6);
    EXPECT_EQ(info.header->compression, 0);
    EXPECT_EQ(info.header->filter, 0);
    EXPECT_EQ(info.header->interlace, 0);
}

TEST_P(StateImage, WeighsExactlyTheBytesTheLayoutDataHoldsForIt) {
    EXPECT_EQ(load_asset(GetParam().file).size(), GetParam().size);
}

TEST_P(StateImage, HasExactlyTheExpectedChunksWithValidCrcs) {
    std::vector<std::uint8_t> bytes = load_asset(GetParam().file);
    PngInfo info = read_png(bytes.data(), bytes.size());
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.layout(), GetParam().layout);
    for (const PngChunk& chunk : info.chunks) EXPECT_TRUE(chunk.crc_ok) << chunk.type;
}

INSTANTIATE_TEST_SUITE_P(Assets, StateImage,
                         ::testing::Values(StateImageCase{"minimize_0.png", kWithDensityAndChromaticity, 264},
                                           StateImageCase{"minimize_1.png", kWithDensityAndChromaticity, 272},
                                           StateImageCase{"minimize_2.png", kWithDensityAndChromaticity, 268},
                                           StateImageCase{"close_0.png", kCriticalOnly, 608},
                                           StateImageCase{"close_1.png", kCriticalOnly, 643},
                                           StateImageCase{"close_2.png", kCriticalOnly, 607}),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             return name.substr(0, name.find('.'));
                         });

// ---- app.ico ----

TEST(AppIcon, Holds16To48As32BitBitmapsAnd256AsPng) {
    std::vector<std::uint8_t> bytes = load_asset("app.ico");
    ASSERT_FALSE(bytes.empty()) << "cannot read app.ico";
    IcoInfo info = read_ico(bytes.data(), bytes.size());
    ASSERT_TRUE(info.ok) << info.error;
    std::vector<unsigned> sides;
    for (const IcoEntry& e : info.entries) {
        sides.push_back(e.width);
        EXPECT_EQ(e.width, e.height);
        EXPECT_EQ(e.bit_count, 32) << e.width;
        EXPECT_EQ(e.image_bit_count, 32) << e.width;
        EXPECT_EQ(e.image_width, static_cast<std::int32_t>(e.width));
        EXPECT_EQ(e.is_png, e.width == 256) << e.width;
        // A bitmap entry's height covers its colour rows and AND-mask rows.
        EXPECT_EQ(e.image_height, static_cast<std::int32_t>(e.is_png ? e.height : 2 * e.height)) << e.width;
    }
    EXPECT_EQ(sides, (std::vector<unsigned>{16, 32, 48, 256}));
}

}  // namespace
}  // namespace qorvane::assets
