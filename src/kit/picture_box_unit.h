// PictureBoxEx: a box that shows its image, with its skin's normal state
// record over it.
//
// The image is decoded and brought to the box's size at creation, with
// high-quality filtering; only that copy is kept, not the decoded original
// nor the file. The box takes clicks (it raises event 0) but no hover or
// press look, and it does not keep the window's drag band from working.
#pragma once

#include <memory>

#include "kit_data.h"
#include "skin_painter.h"
#include "unit.h"

namespace oxui {

class PictureBoxUnit final : public Unit {
public:
    static std::unique_ptr<PictureBoxUnit> Create(const OxuiUnitParams& params);

    void Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) override;

private:
    explicit PictureBoxUnit(const OxuiUnitParams& params) : Unit(params.windowId, params.unitId) {}

    SkinPainter skin_;
    std::unique_ptr<Gdiplus::Bitmap> picture_;  // at the box size
};

}  // namespace oxui
