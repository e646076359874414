// The font of a unit's caption: the face its data names, or, where that face
// is not installed (as under Wine, which has no 微软雅黑), the first CJK face
// that is, so that Chinese captions still read.
#pragma once

#include <memory>
#include <string>

#include "gdiplus_api.h"

namespace oxui {

std::unique_ptr<Gdiplus::Font> CaptionFont(const std::u16string& face, float points);

}  // namespace oxui
