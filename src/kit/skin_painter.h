// Draws a unit's skin: one of its state records into the unit's box.
//
// How this kit reads a state record:
//   - with an image: the image (its source rectangle, for short records;
//     the whole image for long ones) scaled into the box;
//   - mode 1: nothing, so what lies under the unit shows;
//   - mode 2: a plate of the record's first colour word with a one-pixel
//     rim of its second;
//   - mode 3 (the super-button skin): a rounded glass plate; its words are
//     the rim colour, the corner radius, the rim width and the plate colour.
// Other modes draw nothing.
#pragma once

#include <memory>
#include <vector>

#include "gdiplus_api.h"
#include "kit_data.h"

namespace oxui {

class SkinPainter {
public:
    // Takes what it needs of `skin` (whose images are only valid now) and
    // brings the images to the box size.
    bool Prepare(const Skin& skin, int width, int height);

    size_t StateCount() const { return states_.size(); }
    void Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, size_t state) const;

private:
    struct State {
        StateRecord record;
        std::unique_ptr<Gdiplus::Bitmap> image;  // at the box size, or null
    };
    std::vector<State> states_;
};

// ARGB words as GDI+ colours.
inline Gdiplus::Color ColourOf(uint32_t argb) { return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb)); }

}  // namespace oxui
