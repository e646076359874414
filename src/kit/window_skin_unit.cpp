/*
 * Reads the drag band out of the skin data at creation and hands it to the top-level window's
 * surface once the host window exists.
 */
#include "window_skin_unit.h"

#include "surface.h"

namespace oxui {

namespace {
constexpr int kDefaultDragBand = 32;
}

std::unique_ptr<WindowSkinUnit> WindowSkinUnit::Create(const OxuiUnitParams& p) {
    WindowSkinData data;
    if (!ReadWindowSkinData(p.data, p.dataLength, &data)) return nullptr;
    std::unique_ptr<WindowSkinUnit> unit(new WindowSkinUnit(p));
    const Skin& skin = data.head.skin.skin;
    // A block skin with only one parameter falls back to 32, as other kinds do.
    unit->dragBand_ = data.head.skin.kind == SkinItem::Kind::kBlock && skin.parameters.size() > 1
                          ? static_cast<int>(skin.parameters[1])
                          : kDefaultDragBand;
    return unit;
}

void WindowSkinUnit::OnAttached(HWND topLevel) {
    if (Surface* surface = Surface::For(topLevel)) surface->TakeOverFrame(dragBand_);
}

}  // namespace oxui
