/*
 * Builds a picture box in one pass while its data is still valid, then draws only from the bitmaps
 * made there. A skin or image that cannot be prepared fails the whole unit.
 */
#include "picture_box_unit.h"

#include "images.h"

namespace oxui {

std::unique_ptr<PictureBoxUnit> PictureBoxUnit::Create(const OxuiUnitParams& p) {
    PictureBoxData data;
    if (!ReadPictureBoxData(p.data, p.dataLength, &data)) return nullptr;
    std::unique_ptr<PictureBoxUnit> unit(new PictureBoxUnit(p));
    if (data.head.skin.kind == SkinItem::Kind::kBlock && !unit->skin_.Prepare(data.head.skin.skin, p.width, p.height))
        return nullptr;
    // No image is not a failure: the box then shows its skin alone. A skin item that is no block
    // leaves skin_ without states, and its Draw does nothing.
    if (!data.image.empty()) {
        unit->picture_ = DecodeImageAtSize(data.image, p.width, p.height);
        if (!unit->picture_) return nullptr;
    }
    return unit;
}

void PictureBoxUnit::Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook) {
    if (picture_) {
        // Already at the box's size: copied, not filtered again.
        const Gdiplus::InterpolationMode mode = g.GetInterpolationMode();
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.DrawImage(picture_.get(), box.X, box.Y, box.Width, box.Height);
        g.SetInterpolationMode(mode);
    }
    skin_.Draw(g, box, 0);
}

}  // namespace oxui
