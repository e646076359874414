#include "picture_box_unit.h"

namespace oxui {

void PictureBoxUnit::Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook) {
    Gdiplus::LinearGradientBrush brush(box, Gdiplus::Color(255, 32, 64, 96), Gdiplus::Color(255, 120, 160, 200),
                                       Gdiplus::LinearGradientModeVertical);
    g.FillRectangle(&brush, box);
}

}  // namespace oxui
