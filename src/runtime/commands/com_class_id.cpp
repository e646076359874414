/*
 * Widens the text, then lets its first character choose the lookup; a null text fails, while an
 * empty one goes to the ProgID lookup.
 */
#include "runtime/commands/com_class_id.h"

#include <objbase.h>

#include "runtime/commands/ansi_wide.h"

namespace qrt {

bool ClassIdFromText(const char* text, CLSID* classId) {
    UniqueBstr wide;
    if (!WidenAnsi(text, &wide) || !wide) return false;
    const HRESULT hr = wide.get()[0] == L'{' ? CLSIDFromString(wide.get(), classId)
                                             : CLSIDFromProgID(wide.get(), classId);
    return SUCCEEDED(hr);
}

}  // namespace qrt
