// ButtonEx: a push button drawn by the kit.
#pragma once

#include "unit.h"

namespace oxui {

class ButtonUnit final : public Unit {
public:
    explicit ButtonUnit(const OxuiUnitParams& params) : Unit(params.windowId, params.unitId) {}
    void Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) override;
};

}  // namespace oxui
