// What is on the screen: a window's pixels as the user sees them, read
// from the screen, and images decoded by GDI+ to compare them with.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qtest {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Rgb c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }

    // The mean colour of a rectangle.
    Rgb Mean(const RECT& r) const;
    // How many pixels of a rectangle lie within `tolerance` of `colour` in
    // every channel.
    int CountNear(const RECT& r, Rgb colour, int tolerance) const;
    // Pixels of a rectangle that differ from `other`'s by more than
    // `tolerance` in some channel.
    int CountDifferent(const Picture& other, const RECT& r, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// The window's whole area as it is on the screen now.
Picture CaptureWindow(HWND window);

// An image file decoded by GDI+ and scaled to `width` x `height` with
// high-quality filtering.
Picture DecodeScaled(const std::string& path, int width, int height);

}  // namespace qtest
