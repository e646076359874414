// The buttons' state images pixel by pixel, decoded by GDI+ from the file's
// bytes in memory, as the kit decodes them: the minimize bar, the close
// cross, their three colours and the transparent ground.
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "asset_files.h"
#include "platform/handles.h"

namespace {

constexpr int kSide = 72;

struct Rgb {
    int r, g, b;
};

struct Pixel {
    int a, r, g, b;
};

// Straight (not premultiplied) ARGB rows, or none when GDI+ cannot read the file.
std::vector<Pixel> Decode(const std::vector<uint8_t>& bytes) {
    qrt::ComPtr<IStream> stream;
    *stream.put() = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
    if (!stream) return {};
    Gdiplus::Bitmap file(stream.get());
    if (file.GetLastStatus() != Gdiplus::Ok || file.GetWidth() != kSide || file.GetHeight() != kSide) return {};
    Gdiplus::Rect all(0, 0, kSide, kSide);
    Gdiplus::BitmapData data{};
    if (file.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return {};
    std::vector<Pixel> pixels;
    for (int y = 0; y < kSide; ++y) {
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + y * data.Stride;
        for (int x = 0; x < kSide; ++x) {
            const uint8_t* p = row + 4 * x;  // B, G, R, A
            pixels.push_back({p[3], p[2], p[1], p[0]});
        }
    }
    file.UnlockBits(&data);
    return pixels;
}

// Inclusive pixel boxes.
struct Box {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

enum class Shape { kBar, kCross };

struct PixelCase {
    const char* file;
    Shape shape;
    Rgb colour;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.file; }

constexpr Box kBar = {12, 42, 59, 49};    // 48 x 8 at (12, 42)
constexpr Box kCross = {16, 15, 55, 56};  // what the cross fills

class StateImagePixels : public ::testing::TestWithParam<PixelCase> {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(token_); }
    void SetUp() override {
        const std::vector<uint8_t> bytes = qorvane::assets::load_asset(GetParam().file);
        ASSERT_FALSE(bytes.empty()) << "cannot read " << GetParam().file;
        pixels_ = Decode(bytes);
        ASSERT_EQ(pixels_.size(), static_cast<size_t>(kSide * kSide)) << "GDI+ does not decode it as 72 x 72";
    }
    const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * kSide + x]; }
    bool HasTheColour(const Pixel& p) const {
        const Rgb& c = GetParam().colour;
        return p.r == c.r && p.g == c.g && p.b == c.b;
    }

    static ULONG_PTR token_;
    std::vector<Pixel> pixels_;
};

ULONG_PTR StateImagePixels::token_ = 0;

TEST_P(StateImagePixels, ShowTheirShapeInTheStateColourOnATransparentGround) {
    int opaque = 0, partial = 0;
    Box drawn = {kSide, kSide, -1, -1};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel& p = At(x, y);
            if (GetParam().shape == Shape::kBar) {
                // Whole pixels: opaque inside the bar, nothing at all outside.
                ASSERT_EQ(p.a, kBar.Holds(x, y) ? 255 : 0) << "alpha at (" << x << ", " << y << ")";
            }
            if (p.a == 0) continue;
            // Anti-aliased edges keep the colour; only alpha falls.
            ASSERT_TRUE(HasTheColour(p)) << "(" << x << ", " << y << ") is " << p.r << ", " << p.g << ", " << p.b;
            opaque += p.a == 255;
            partial += p.a < 255;
            drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x),
                     std::max(drawn.bottom, y)};
        }
    }
    const Box want = GetParam().shape == Shape::kBar ? kBar : kCross;
    EXPECT_EQ(drawn.left, want.left);
    EXPECT_EQ(drawn.top, want.top);
    EXPECT_EQ(drawn.right, want.right);
    EXPECT_EQ(drawn.bottom, want.bottom);
    if (GetParam().shape == Shape::kBar) return;
    // Strokes some 5.5 px wide and 50 long: hundreds of opaque pixels, with a
    // fringe of partial ones along their edges.
    EXPECT_GT(opaque, 300);
    EXPECT_GT(partial, 100) << "the cross's edges are anti-aliased";
    // A cross, not a blob: both diagonals reach the corners of its box and
    // cross in the middle, with open ground between the arms.
    struct Point {
        int x, y;
    };
    for (const Point& p : {Point{19, 18}, Point{52, 18}, Point{19, 53}, Point{52, 53}, Point{35, 35}, Point{36, 36}}) {
        EXPECT_EQ(At(p.x, p.y).a, 255) << "(" << p.x << ", " << p.y << ")";
    }
    for (const Point& p : {Point{35, 17}, Point{35, 54}, Point{17, 35}, Point{54, 35}}) {
        EXPECT_EQ(At(p.x, p.y).a, 0) << "(" << p.x << ", " << p.y << ")";
    }
}

constexpr Rgb kNormal = {175, 175, 175}, kHover = {240, 230, 210}, kPressed = {92, 91, 87};

INSTANTIATE_TEST_SUITE_P(Assets, StateImagePixels,
                         ::testing::Values(PixelCase{"minimize_0.png", Shape::kBar, kNormal},
                                           PixelCase{"minimize_1.png", Shape::kBar, kHover},
                                           PixelCase{"minimize_2.png", Shape::kBar, kPressed},
                                           PixelCase{"close_0.png", Shape::kCross, kNormal},
                                           PixelCase{"close_1.png", Shape::kCross, kHover},
                                           PixelCase{"close_2.png", Shape::kCross, kPressed}),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
