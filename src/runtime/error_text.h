// Builds the text of the runtime's error box. Portable: no Win32 here, so it
// can be tested byte for byte anywhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qrt {

// The lines about a window that the box adds when its first number is a
// window id. Filled by the caller from the layout data.
struct ErrorWindowLines {
    bool windowFound = false;
    std::string windowTag;  // tag of the window's own record
    bool unitFound = false;
    std::string unitTag;    // tag of the record named by the second number
};

// Bits 24-27 of an id tell its kind: 2 a window, 4 a routine, 6 a unit.
inline bool IsWindowId(uint32_t id) { return ((id >> 24) & 0xF) == 2; }

// The whole text, CR LF line breaks. `text` may be null or empty; `window`
// is used only when `first` is a window id.
std::string BuildErrorBoxText(int32_t code, const char* text, int32_t first, int32_t second,
                              const ErrorWindowLines& window);

// Fills the %d and %s placeholders of `pattern` with `values`, in order;
// nothing in the values is read as a placeholder.
std::string FillPlaceholders(const char* pattern, std::initializer_list<std::string> values);

}  // namespace qrt
