/*
 * Builds push buttons from their stored data and paints them. Create does the reading, skin
 * preparation and font search, and gives null at the first of these that fails. Draw then works
 * from the skin, caption, font and colour kept by Create, painting the skin first and the caption
 * over it.
 */
#include "button_unit.h"

#include "caption_font.h"

namespace oxui {

namespace {
constexpr uint32_t kNoColourOfItsOwn = 0xFE000000;
constexpr float kDefaultPoints = 9.0f;

// Disabled is tested before the look, so a disabled host gets record 3 even while hovered or
// pressed. Without a host the look alone decides.
size_t StateFor(UnitLook look, HWND host) {
    if (host && !IsWindowEnabled(host)) return 3;
    switch (look) {
    case UnitLook::kHover: return 1;
    case UnitLook::kPressed: return 2;
    default: return 0;
    }
}
}  // namespace

std::unique_ptr<ButtonUnit> ButtonUnit::Create(const OxuiUnitParams& p) {
    ButtonData data;
    if (!ReadButtonData(p.data, p.dataLength, &data)) return nullptr;
    std::unique_ptr<ButtonUnit> unit(new ButtonUnit(p));
    // Only a skin block is prepared here; an absent, built-in or packed skin does not stop the
    // creation.
    if (data.head.skin.kind == SkinItem::Kind::kBlock && !unit->skin_.Prepare(data.head.skin.skin, p.width, p.height))
        return nullptr;
    unit->caption_.assign(data.caption.begin(), data.caption.end());
    if (!unit->caption_.empty()) {
        // A built-in or missing font, or a size of 0, passes an empty face and 9 points, which
        // sends CaptionFont straight to its fallback faces.
        const bool named = data.font.kind == Font::Kind::kRecord && data.font.size > 0;
        unit->font_ = CaptionFont(named ? data.font.face : std::u16string(),
                                  named ? static_cast<float>(data.font.size) : kDefaultPoints);
        if (!unit->font_) return nullptr;
    }
    unit->colour_ = data.colour == kNoColourOfItsOwn ? 0xFF000000 : data.colour;
    return unit;
}

void ButtonUnit::Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) {
    skin_.Draw(g, box, StateFor(look, Host()));
    if (caption_.empty() || !font_) return;

    Gdiplus::StringFormat centred;
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    centred.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    // A pressed button's caption sinks by a pixel.
    const float sink = look == UnitLook::kPressed ? 1.0f : 0.0f;
    const Gdiplus::RectF area(box.X + sink, box.Y + sink, static_cast<float>(box.Width), static_cast<float>(box.Height));
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::SolidBrush ink(ColourOf(colour_));
    g.DrawString(caption_.c_str(), static_cast<INT>(caption_.size()), font_.get(), area, &centred, &ink);
}

}  // namespace oxui
