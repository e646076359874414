/*
 * Finds a caption font by trying faces in order: the named one, the fallback list, then GDI+'s
 * generic sans serif. FontOf gives null for a face that GDI+ cannot open, and that moves
 * CaptionFont on to the next. The result is null only when the generic face fails too.
 */
#include "caption_font.h"

namespace oxui {

namespace {
// Tried in turn after the named face: Windows' own CJK faces, then the ones
// Linux systems carry and Wine finds through fontconfig.
const wchar_t* const kFallbackFaces[] = {
    L"Microsoft YaHei", L"微软雅黑", L"SimHei", L"SimSun", L"NSimSun",
    L"WenQuanYi Zen Hei", L"WenQuanYi Micro Hei", L"Noto Sans CJK SC", L"Droid Sans Fallback",
};

std::unique_ptr<Gdiplus::Font> FontOf(const wchar_t* face, float points) {
    Gdiplus::FontFamily family(face);
    if (family.GetLastStatus() != Gdiplus::Ok) return nullptr;
    auto font = std::make_unique<Gdiplus::Font>(&family, points, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    return font->GetLastStatus() == Gdiplus::Ok ? std::move(font) : nullptr;
}
}  // namespace

std::unique_ptr<Gdiplus::Font> CaptionFont(const std::u16string& face, float points) {
    if (!face.empty()) {
        const std::wstring wide(face.begin(), face.end());
        if (auto font = FontOf(wide.c_str(), points)) return font;
    }
    for (const wchar_t* fallback : kFallbackFaces)
        if (auto font = FontOf(fallback, points)) return font;
    // GenericSansSerif returns a family object that GDI+ itself owns, so the pointer is passed on
    // and not deleted here.
    auto font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), points,
                                                Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    return font->GetLastStatus() == Gdiplus::Ok ? std::move(font) : nullptr;
}

}  // namespace oxui
