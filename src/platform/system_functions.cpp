#include "system_functions.h"

// Entry i is element i of both lists. Two entries name ole32.dll; each
// loads it on its own account.
const char* const kDllLibraryNames[kDllCommandCount] = {"advpack.dll", "advapi32.dll", "ole32.dll", "ole32.dll"};
const char* const kDllFunctionNames[kDllCommandCount] = {"IsNTAdmin", "GetUserNameA", "CoInitialize",
                                                         "CoUninitialize"};
