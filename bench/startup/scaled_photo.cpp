#include "scaled_photo.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstdint>

extern "C" const uint8_t BaselinePhoto[];
extern "C" const uint8_t BaselinePhotoEnd[];

namespace bench {

// The same road as the kit's: a memory stream over a copy of the bytes,
// decoded by GDI+, scaled once; the decoded original and the stream go as
// soon as the small copy exists. GDI+'s default filter does the scaling:
// anything finer is the utility's choice, not part of the unavoidable work.
qrt::UniqueBitmap ScaledPhoto(int width, int height) {
    const UINT size = static_cast<UINT>(BaselinePhotoEnd - BaselinePhoto);
    qrt::ComPtr<IStream> stream;
    *stream.put() = SHCreateMemStream(BaselinePhoto, size);
    if (!stream) return {};
    Gdiplus::Bitmap file(stream.get());
    if (file.GetLastStatus() != Gdiplus::Ok) return {};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    qrt::UniqueBitmap scaled(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    qrt::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!scaled || !dc) return {};
    qrt::SelectedObject selected(dc.get(), scaled.get());
    Gdiplus::Graphics g(dc.get());
    if (g.DrawImage(&file, 0, 0, width, height) != Gdiplus::Ok) return {};
    return scaled;
}

}  // namespace bench
