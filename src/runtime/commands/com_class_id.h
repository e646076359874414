// The class that CreateComObject is asked for, named by a ProgID or by a
// CLSID in registry form.
#pragma once

#include <windows.h>

namespace qrt {

// Reads `text` (ANSI code page) as a CLSID when it starts with "{", else as
// a ProgID looked up in the registry. False when it names no class.
bool ClassIdFromText(const char* text, CLSID* classId);

}  // namespace qrt
