// A system-function stand-in for the binding tests: one function with the
// calling convention its callers declare, one with another, and a trace of
// the library's release by FreeLibrary.
#include <windows.h>

#include <string>

#include "support/trace_file.h"

extern "C" {

// Two arguments, removed by the callee as callers of system functions expect.
__declspec(dllexport) int __stdcall BalancedTwo(int a, int b) {
    qtest::AppendTrace("qtest_calls: balanced " + std::to_string(a) + " " + std::to_string(b));
    return a + b;
}

// The same shape, but the caller is left to remove the arguments: a caller
// that expects the callee to do it finds the stack out of balance.
__declspec(dllexport) int __cdecl CdeclTwo(int a, int b) {
    qtest::AppendTrace("qtest_calls: cdecl called");
    return a + b;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // A null `reserved` on detach means FreeLibrary, not the process's end.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) qtest::AppendTrace("qtest_calls: freed");
    return TRUE;
}

}
