/*
 * Empties the COM object variable that the first argument names; other argument types are ignored.
 */
#include "runtime/commands/com_object_variable.h"
#include "runtime/runtime_commands.h"

void ReleaseComObject(ArgValue*, int32_t argCount, ArgValue* args) {
    if (argCount < 1) return;
    if (ComObject* variable = qrt::ComObjectVariableOf(args[0])) qrt::EmptyComObjectVariable(variable);
}
