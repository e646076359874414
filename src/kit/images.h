// Images of the kit's data, decoded by GDI+ and brought to the size at which
// a unit draws them, once, at the unit's creation.
#pragma once

#include <memory>

#include "gdiplus_api.h"
#include "kit_data.h"

namespace oxui {

// The image file in `bytes` (JPEG, PNG, ...), decoded; null when GDI+
// cannot read it.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const ByteView& bytes);

// The image file in `bytes`, decoded straight to `width` x `height`; the
// decoded original is not kept.
std::unique_ptr<Gdiplus::Bitmap> DecodeImageAtSize(const ByteView& bytes, int width, int height);

// `source` (the part of it in `from`) drawn at `width` x `height` with
// high-quality filtering into a new premultiplied 32-bit bitmap.
std::unique_ptr<Gdiplus::Bitmap> ScaledImage(Gdiplus::Bitmap& source, const Gdiplus::Rect& from, int width,
                                             int height);

}  // namespace oxui
