// Texts cross into COM as UTF-16 read with the system's ANSI code page, and
// come back the same way.
#pragma once

#include "platform/handles.h"
#include "runtime/arg_value.h"

namespace qrt {

// `*wide` becomes `text` widened with CP_ACP up to its terminating zero.
// A null text gives a null BSTR, an empty one an empty BSTR. False only when
// the code page refuses the bytes.
bool WidenAnsi(const char* text, UniqueBstr* wide);

// A new runtime block holding `wide` in the ANSI code page; a null BSTR
// gives the empty text. Never returns null.
Text NarrowToAnsiText(BSTR wide);

}  // namespace qrt
