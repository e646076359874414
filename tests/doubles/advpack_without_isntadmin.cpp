// An advpack.dll that lacks IsNTAdmin: found first in the program's folder,
// it must make the binding fail although the system's library has the
// function.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall SomethingElse(void) { return 0; }
