/*
 * Turns areas of the screen and image files into pictures of RGB pixels, and measures those
 * pictures. Both sources end in the same 32-bit BGRA conversion, so a captured window and a
 * decoded file can be compared pixel by pixel. Rectangles leave out their right and bottom edges
 * and must lie within the picture. A capture or decoding that fails at a checked step gives an
 * empty picture.
 */
#include "screen_capture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstdlib>

#include "child_process.h"
#include "platform/handles.h"

namespace qtest {

Rgb Picture::Mean(const RECT& r) const {
    long long sum[3] = {0, 0, 0};
    long long n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Rgb c = At(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++n;
        }
    if (n == 0) return {0, 0, 0};
    // Integer division drops the fraction: channel values 10 and 13 sum to 23 and give 11.
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

int Picture::CountNear(const RECT& r, Rgb colour, int tolerance) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Rgb c = At(x, y);
            // The tolerance is inclusive: with 2, a channel wanted at 100 accepts 98 to 102.
            if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                std::abs(c.b - colour.b) <= tolerance)
                ++n;
        }
    return n;
}

// A pixel counts once however many channels differ. The same coordinates index both pictures, so
// the rectangle must fit in each.
int Picture::CountDifferent(const Picture& other, const RECT& r, int tolerance) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Rgb a = At(x, y), b = other.At(x, y);
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance)
                ++n;
        }
    return n;
}

namespace {

Picture FromBgra(const uint8_t* bits, int width, int height, int stride) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The stride is the byte length of a row. With a stride of 40, pixel (2, 1) starts at
            // byte 40 + 8 = 48, holding blue, green, red and then alpha, which is dropped.
            const uint8_t* p = bits + static_cast<size_t>(y) * stride + x * 4;
            picture.Set(x, y, {p[2], p[1], p[0]});
        }
    return picture;
}

}  // namespace

Picture CaptureWindow(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // If GetWindowRect fails, the rectangle stays zeroed and ends here too.
    if (width <= 0 || height <= 0) return {};
    qrt::WindowDc screen(nullptr);
    qrt::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    qrt::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || !bits) return {};
    {
        // The inner scope ends the selection before the pixels are read and before the bitmap and
        // the memory DC are destroyed.
        qrt::SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
    }
    // DIB rows are padded to 4 bytes, which 32-bit pixels fill exactly, so the stride is plainly
    // width * 4.
    return FromBgra(static_cast<const uint8_t*>(bits), width, height, width * 4);
}

Picture DecodeScaled(const std::string& path, int width, int height) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return {};
    Picture picture;
    {
        // The GDI+ objects live in this block because they must be destroyed before
        // GdiplusShutdown; the picture outside it holds its own copy of the pixels.
        const std::wstring file = Widen(WindowsPath(path));
        Gdiplus::Bitmap source(file.c_str());
        Gdiplus::Bitmap scaled(width, height, PixelFormat32bppARGB);
        Gdiplus::Graphics g(&scaled);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        g.DrawImage(&source, 0, 0, width, height);
        Gdiplus::BitmapData data{};
        Gdiplus::Rect all(0, 0, width, height);
        if (scaled.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
            picture = FromBgra(static_cast<const uint8_t*>(data.Scan0), width, height, data.Stride);
            scaled.UnlockBits(&data);
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return picture;
}

}  // namespace qtest
