#include "button_unit.h"

namespace oxui {

void ButtonUnit::Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) {
    const Gdiplus::Color fill = look == UnitLook::kPressed ? Gdiplus::Color(255, 40, 90, 140)
                                : look == UnitLook::kHover ? Gdiplus::Color(255, 100, 160, 210)
                                                           : Gdiplus::Color(255, 70, 130, 180);
    Gdiplus::SolidBrush brush(fill);
    g.FillRectangle(&brush, box);
}

}  // namespace oxui
