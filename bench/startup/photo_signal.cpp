/*
 * Decides whether a screen capture shows the photograph by comparing mean colours over a grid of
 * cells. The constructor decodes the reference picture once, and both public checks go through
 * MatchingPercent: Shows with the capture, Usable with plain fills that have to fail. Usable comes
 * first, since a match means little if a blank window could reach it.
 */
#include "photo_signal.h"

#include <cstdlib>

namespace bench {

namespace {

constexpr int kCell = 10;
constexpr int kTolerance = 12;       // per channel, on a cell's mean colour
constexpr int kRequiredPercent = 90; // of the cells looked at

// Where the utility draws over its photograph: the two big buttons and the
// minimize and close buttons. The baseline is looked at in the same cells.
constexpr RECT kCovered[] = {{45, 97, 165, 152}, {215, 97, 335, 152}, {325, 4, 376, 30}};

// One shared pixel is enough: beside the first big button, the cell from x 40 to 50 is dropped
// because the button starts at 45. At 380 x 250 this leaves 750 of 950 cells.
bool Covered(const RECT& cell) {
    for (const RECT& covered : kCovered) {
        RECT overlap{};
        if (IntersectRect(&overlap, &cell, &covered)) return true;
    }
    return false;
}

bool Near(qtest::Rgb a, qtest::Rgb b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

qtest::Picture Filled(int width, int height, qtest::Rgb colour) {
    qtest::Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Set(x, y, colour);
    return picture;
}

}  // namespace

PhotoSignal::PhotoSignal(const std::string& path, int width, int height)
    : photo_(qtest::DecodeScaled(path, width, height)) {}

bool PhotoSignal::Usable(std::string* why) const {
    if (photo_.Empty()) {
        *why = "the photograph cannot be decoded";
        return false;
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const qtest::Rgb blanks[] = {{0, 0, 0}, {255, 255, 255}, {GetRValue(face), GetGValue(face), GetBValue(face)}};
    for (const qtest::Rgb blank : blanks) {
        // Blank fills are held to half the bar, 45 per cent, which keeps a wide gap below the 90
        // that Shows asks for.
        if (MatchingPercent(Filled(photo_.Width(), photo_.Height(), blank)) >= kRequiredPercent / 2) {
            *why = "a blank window would pass for the photograph";
            return false;
        }
    }
    return true;
}

bool PhotoSignal::Shows(const qtest::Picture& shown) const { return MatchingPercent(shown) >= kRequiredPercent; }

int PhotoSignal::MatchingPercent(const qtest::Picture& shown) const {
    if (shown.Width() != photo_.Width() || shown.Height() != photo_.Height()) return 0;
    int cells = 0, matching = 0;
    for (int y = 0; y + kCell <= photo_.Height(); y += kCell)
        for (int x = 0; x + kCell <= photo_.Width(); x += kCell) {
            const RECT cell = {x, y, x + kCell, y + kCell};
            if (Covered(cell)) continue;
            ++cells;
            if (Near(shown.Mean(cell), photo_.Mean(cell))) ++matching;
        }
    // Whole per cents, rounded down: of 750 cells, 674 give 89 and fail, 675 give 90 and pass.
    return cells == 0 ? 0 : matching * 100 / cells;
}

}  // namespace bench
