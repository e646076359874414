// An advpack.dll whose IsNTAdmin gives a fixed answer and traces each call.
// Built once per answer (ADVPACK_ANSWER); with ADVPACK_LEAVES_ARGUMENTS the
// function leaves its arguments on the stack, as a caller-cleans function
// does, which a caller that expects the Windows declaration finds out. With
// ADVPACK_TRACES_FOLDER it first traces the process's current directory,
// which the runtime has made the program's folder by then.
#include <windows.h>

#include <string>

#include "support/child_process.h"
#include "support/trace_file.h"

#ifdef ADVPACK_LEAVES_ARGUMENTS
#define ADVPACK_CONVENTION __cdecl
#else
#define ADVPACK_CONVENTION __stdcall
#endif

extern "C" __declspec(dllexport) HRESULT ADVPACK_CONVENTION IsNTAdmin(DWORD reserved, DWORD* alsoReserved) {
#ifdef ADVPACK_TRACES_FOLDER
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    qtest::AppendTrace("cwd " + qtest::Narrow(folder));
#endif
    qtest::AppendTrace("IsNTAdmin " + std::to_string(reserved) + " " + std::to_string(alsoReserved ? *alsoReserved : 99) +
                       " -> " + std::to_string(ADVPACK_ANSWER));
    return ADVPACK_ANSWER;
}
