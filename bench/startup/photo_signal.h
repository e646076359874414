// The outside signal that a window shows the background photograph: what
// is on the screen over the window's area, compared with the photograph
// decoded and scaled here, cell by cell, away from the utility's buttons.
// Before its first paint a window shows black or the system's face colour,
// and neither passes.
#pragma once

#include <string>

#include "support/screen_capture.h"

namespace bench {

class PhotoSignal {
public:
    // The photograph at `path`, decoded by GDI+ at `width` x `height`.
    PhotoSignal(const std::string& path, int width, int height);

    // False, with the reason, when the photograph could not be decoded or
    // when a blank window would pass for it.
    bool Usable(std::string* why) const;

    bool Shows(const qtest::Picture& shown) const;

private:
    // Share of the photograph's cells that `shown` matches, in per cent.
    int MatchingPercent(const qtest::Picture& shown) const;

    qtest::Picture photo_;
};

}  // namespace bench
