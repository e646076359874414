// WindowEx: the unit that skins the window it lives in.
#pragma once

#include "unit.h"

namespace oxui {

class WindowSkinUnit final : public Unit {
public:
    explicit WindowSkinUnit(const OxuiUnitParams& params) : Unit(params.windowId, params.unitId) {}
    void Draw(Gdiplus::Graphics&, const Gdiplus::Rect&, UnitLook) override {}
    bool TakesMouse() const override { return false; }
};

}  // namespace oxui
