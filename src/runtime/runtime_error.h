// Fatal errors: the runtime's error box, then the end of the process with -1
// without the end callbacks.
#pragma once

#include <cstdint>

// The error text is the table's text for `code`.
[[noreturn]] void ReportRuntimeError(int32_t code, int32_t routineId, int32_t position);

namespace qrt {
// Any fatal error of the runtime: the box with this code, text and numbers.
[[noreturn]] void FailWithErrorBox(int32_t code, const char* text, int32_t first, int32_t second);
}  // namespace qrt
