#include "runtime/commands/com_object_variable.h"

namespace qrt {

ComObject* ComObjectVariableOf(const ArgValue& arg) {
    return arg.type == kArgComObject ? ArgPointer<ComObject>(arg) : nullptr;
}

void EmptyComObjectVariable(ComObject* variable) {
    IUnknown* held = HeldObject(*variable);
    if (!held) return;
    // Empty first, so the variable never names an object that is gone, even
    // for the moment the object's own clean-up runs.
    variable->unknown = nullptr;
    held->Release();
}

}  // namespace qrt
