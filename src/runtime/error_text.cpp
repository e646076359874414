/*
 * Assembles the error box as blocks of lines, leaving out a zero code and an empty text, and fills
 * message patterns with values already turned into text.
 */
#include "error_text.h"

#include "runtime_texts.h"

namespace qrt {

namespace {
constexpr const char* kLineBreak = "\r\n";
}

std::string BuildErrorBoxText(int32_t code, const char* text, int32_t first, int32_t second,
                              const ErrorWindowLines& window) {
    std::string box = texts::kErrorHeading;
    box += kLineBreak;
    if (code != 0) {
        box += kLineBreak;
        box += texts::kErrorCodeLabel;
        box += std::to_string(code);
        box += kLineBreak;
    }
    if (text && *text) {
        box += kLineBreak;
        box += texts::kErrorTextLabel;
        box += text;
        box += kLineBreak;
    }
    box += kLineBreak;
    box += std::to_string(first);
    box += ", ";
    box += std::to_string(second);
    // A first number of 0x02000005 has kind 2, so window lines follow the two numbers; 0x06000005
    // has kind 6 and gets none.
    if (IsWindowId(static_cast<uint32_t>(first))) {
        box += kLineBreak;
        if (!window.windowFound) {
            box += texts::kWindowNotFound;
        } else {
            box += '"' + window.windowTag + '"';
            box += kLineBreak;
            if (window.unitFound)
                box += '"' + window.unitTag + '"';
            else
                box += texts::kUnitNotFound;
        }
    }
    box += kLineBreak;
    return box;
}

// GBK trail bytes never take the value of '%', so a byte scan is safe.
std::string FillPlaceholders(const char* pattern, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (const char* p = pattern; *p; ++p) {
        // "%d of %s" with "3" and "x" gives "3 of x". Once the values run out, further
        // placeholders are copied as they stand; surplus values are dropped.
        if (p[0] == '%' && (p[1] == 'd' || p[1] == 's') && next != values.end()) {
            out += *next++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace qrt
