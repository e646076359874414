// WindowEx: the unit that skins the window it lives in.
//
// This kit's choice: the skin takes the window's system caption and frame
// away (the window keeps its styles, so its system menu, task-bar button
// and minimizing stay), the units cover the whole window, and a press in
// the band at the top, as high as the skin's second parameter says (where
// no button lies), moves the window as its caption would.
#pragma once

#include <memory>

#include "kit_data.h"
#include "unit.h"

namespace oxui {

class WindowSkinUnit final : public Unit {
public:
    static std::unique_ptr<WindowSkinUnit> Create(const OxuiUnitParams& params);

    void Draw(Gdiplus::Graphics&, const Gdiplus::Rect&, UnitLook) override {}
    bool TakesMouse() const override { return false; }
    void OnAttached(HWND topLevel) override;

private:
    explicit WindowSkinUnit(const OxuiUnitParams& params) : Unit(params.windowId, params.unitId) {}

    int dragBand_ = 0;
};

}  // namespace oxui
