#include "images.h"

#include <shlwapi.h>

#include "platform/handles.h"

namespace oxui {

namespace {

// Opens the file in `bytes` and hands the decoded image to `use`. GDI+ reads
// the stream lazily, so the stream, which holds its own copy of the bytes,
// lives as long as the image does; `use` makes what is kept.
template <class Use>
std::unique_ptr<Gdiplus::Bitmap> WithImage(const ByteView& bytes, Use use) {
    if (bytes.empty() || bytes.size > 0x7FFFFFFF) return nullptr;
    qrt::ComPtr<IStream> stream;
    *stream.put() = SHCreateMemStream(bytes.data, static_cast<UINT>(bytes.size));
    if (!stream) return nullptr;
    Gdiplus::Bitmap file(stream.get());
    if (file.GetLastStatus() != Gdiplus::Ok || file.GetWidth() == 0 || file.GetHeight() == 0) return nullptr;
    return use(file, Gdiplus::Rect(0, 0, static_cast<INT>(file.GetWidth()), static_cast<INT>(file.GetHeight())));
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const ByteView& bytes) {
    return WithImage(bytes, [](Gdiplus::Bitmap& file, const Gdiplus::Rect& whole) {
        return ScaledImage(file, whole, whole.Width, whole.Height);
    });
}

std::unique_ptr<Gdiplus::Bitmap> DecodeImageAtSize(const ByteView& bytes, int width, int height) {
    return WithImage(bytes, [&](Gdiplus::Bitmap& file, const Gdiplus::Rect& whole) {
        return ScaledImage(file, whole, width, height);
    });
}

std::unique_ptr<Gdiplus::Bitmap> ScaledImage(Gdiplus::Bitmap& source, const Gdiplus::Rect& from, int width,
                                             int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto scaled = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    if (scaled->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Graphics g(scaled.get());
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    // Edge pixels are repeated, not blended with nothing.
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    const Gdiplus::Status drawn = g.DrawImage(&source, Gdiplus::Rect(0, 0, width, height), from.X, from.Y, from.Width,
                                              from.Height, Gdiplus::UnitPixel, &edges);
    return drawn == Gdiplus::Ok ? std::move(scaled) : nullptr;
}

}  // namespace oxui
