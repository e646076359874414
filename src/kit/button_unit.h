// ButtonEx: a push button drawn from its skin, with its caption centred in
// its font and colour.
//
// This kit's choices: state records 0 to 3 serve the normal, hover, pressed
// and disabled looks; the colour word colours the caption (the kit's
// default, 0xFE000000, draws it black); the font's size is in points and
// the words after it are not used; a skin made for the super-button class
// is drawn by the button as it is.
#pragma once

#include <memory>

#include "kit_data.h"
#include "skin_painter.h"
#include "unit.h"

namespace oxui {

class ButtonUnit final : public Unit {
public:
    // Null when the unit's data cannot be read or its images decoded.
    static std::unique_ptr<ButtonUnit> Create(const OxuiUnitParams& params);

    void Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) override;
    bool BlocksDrag() const override { return true; }

private:
    explicit ButtonUnit(const OxuiUnitParams& params) : Unit(params.windowId, params.unitId) {}

    SkinPainter skin_;
    std::wstring caption_;
    std::unique_ptr<Gdiplus::Font> font_;
    uint32_t colour_ = 0;
};

}  // namespace oxui
