// PictureBoxEx: a box that shows an image.
#pragma once

#include "unit.h"

namespace oxui {

class PictureBoxUnit final : public Unit {
public:
    explicit PictureBoxUnit(const OxuiUnitParams& params) : Unit(params.windowId, params.unitId) {}
    void Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) override;
};

}  // namespace oxui
