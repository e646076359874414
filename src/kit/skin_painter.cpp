/*
 * Turns a skin's state records into ready-to-draw states, then paints one of them on request.
 * Prepare does the decoding and scaling once, and Draw only picks by index: a state with an image
 * copies it, and one without is drawn from its mode and words. A failed Prepare can leave some
 * states behind, so its caller must drop the painter.
 */
#include "skin_painter.h"

#include <algorithm>

#include "images.h"

namespace oxui {

namespace {

void AddRoundedRectangle(Gdiplus::GraphicsPath* path, const Gdiplus::RectF& r, float radius) {
    // The corner arcs' diameter may not exceed either side, or opposite corners would overlap.
    // Radius 20 on a 100 by 24 rectangle gives min(40, 100, 24) = 24, so the short ends become
    // half circles.
    const float d = std::min({radius * 2, r.Width, r.Height});
    if (d <= 0) {
        path->AddRectangle(r);
        return;
    }
    // Clockwise from the left edge; GDI+ joins successive arcs with straight lines, and closing
    // the figure adds the left side.
    path->AddArc(r.X, r.Y, d, d, 180, 90);
    path->AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
    path->AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
    path->AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
    path->CloseFigure();
}

// Records may carry fewer words than a mode reads. A missing one counts as 0: a fully transparent
// colour, or a square corner.
uint32_t Word(const StateRecord& r, size_t i) { return i < r.words.size() ? r.words[i] : 0; }

void DrawPlate(Gdiplus::Graphics& g, const Gdiplus::Rect& box, const StateRecord& r) {
    Gdiplus::SolidBrush fill(ColourOf(Word(r, 0)));
    g.FillRectangle(&fill, box);
    Gdiplus::Pen rim(ColourOf(Word(r, 1)), 1.0f);
    // GDI+ draws the right and bottom edges at X + width and Y + height, so a box 100 wide needs
    // 99 to keep its rim in columns 0 to 99.
    g.DrawRectangle(&rim, box.X, box.Y, box.Width - 1, box.Height - 1);
}

void DrawGlass(Gdiplus::Graphics& g, const Gdiplus::Rect& box, const StateRecord& r) {
    const float rimWidth = static_cast<float>(std::max<uint32_t>(1, Word(r, 2)));
    const float radius = static_cast<float>(Word(r, 1));
    // A pen is centred on its path, so the outline moves in by half the rim. With a rim of 3 in a
    // box from 0 to 100, it runs from 1.5 to 98.5 and the stroke fills the box exactly.
    const float inset = rimWidth / 2;
    const Gdiplus::RectF outline(box.X + inset, box.Y + inset, box.Width - rimWidth, box.Height - rimWidth);
    Gdiplus::GraphicsPath path;
    AddRoundedRectangle(&path, outline, radius);

    const Gdiplus::SmoothingMode smoothing = g.GetSmoothingMode();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush plate(ColourOf(Word(r, 3)));
    g.FillPath(&plate, &path);
    // A sheen over the upper half, as light on glass.
    Gdiplus::RectF upper(outline.X, outline.Y, outline.Width, outline.Height / 2);
    Gdiplus::LinearGradientBrush sheen(upper, Gdiplus::Color(70, 255, 255, 255), Gdiplus::Color(0, 255, 255, 255),
                                       Gdiplus::LinearGradientModeVertical);
    Gdiplus::GraphicsPath top;
    AddRoundedRectangle(&top, upper, radius);
    g.FillPath(&sheen, &top);
    // The rim comes last, so that it covers the edges of both the plate and the sheen.
    Gdiplus::Pen rim(ColourOf(Word(r, 0)), rimWidth);
    g.DrawPath(&rim, &path);
    g.SetSmoothingMode(smoothing);
}

}  // namespace

bool SkinPainter::Prepare(const Skin& skin, int width, int height) {
    states_.clear();
    // One slot per image, filled on first use, so records that share an image decode it once. The
    // full-size bitmaps go when Prepare returns.
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> decoded(skin.images.size());
    for (const StateRecord& record : skin.states) {
        State state;
        state.record = record;
        if (record.hasImage) {
            if (record.image >= skin.images.size()) return false;
            auto& image = decoded[record.image];
            if (!image) image = DecodeImage(skin.images[record.image]);
            if (!image) return false;
            Gdiplus::Rect from(0, 0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
            // Only versions below 18 use the source rectangle, and only if its width and height
            // are positive; a version 17 record with zeros there takes the whole image.
            if (skin.version < 18 && record.source[2] > 0 && record.source[3] > 0)
                from = Gdiplus::Rect(record.source[0], record.source[1], record.source[2], record.source[3]);
            state.image = ScaledImage(*image, from, width, height);
            if (!state.image) return false;
        }
        states_.push_back(std::move(state));
    }
    return true;
}

void SkinPainter::Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, size_t index) const {
    if (index >= states_.size()) return;
    const State& state = states_[index];
    if (state.image) {
        g.DrawImage(state.image.get(), box.X, box.Y, box.Width, box.Height);
        return;
    }
    switch (state.record.mode) {
    case 2: DrawPlate(g, box, state.record); break;
    case 3: DrawGlass(g, box, state.record); break;
    default: break;
    }
}

}  // namespace oxui
