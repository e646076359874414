// The program's COM object variable: the 8-byte block whose first word is
// the object's IUnknown, or null while the variable is empty.
#pragma once

#include <unknwn.h>

#include "runtime/arg_value.h"

namespace qrt {

// The variable an argument names; null when the argument is not one.
ComObject* ComObjectVariableOf(const ArgValue& arg);

// The object the variable holds, as a view; null when it is empty.
inline IUnknown* HeldObject(const ComObject& variable) {
    return static_cast<IUnknown*>(variable.unknown);
}

// Gives back the variable's one reference and leaves it empty; an empty
// variable stays as it is.
void EmptyComObjectVariable(ComObject* variable);

}  // namespace qrt
