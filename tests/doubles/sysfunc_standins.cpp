// Stand-ins for the system functions that the backup routines call, for the
// backup seam program's own table. Under Wine a DLL named advapi32.dll or
// ole32.dll beside a program cannot stand in (the process's other modules
// would load it too), so these carry names of their own.
//
// The good ones pass the call on to the real function, or answer as it does,
// and trace what they were given; the bad ones take their arguments in a way
// that the Windows declaration does not, which the caller's stack-balance
// test must find.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/trace_file.h"

namespace {

std::string ResultName(HRESULT hr) {
    if (hr == S_OK) return "S_OK";
    if (hr == S_FALSE) return "S_FALSE";
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(hr));
    return hex;
}

// What the caller handed over: the size word, and how the buffer looks.
void TraceUserNameBuffer(const char* buffer, const DWORD* size) {
    size_t blanks = 0;
    while (buffer[blanks] == ' ') ++blanks;
    const bool onlyBlanks = buffer[blanks] == '\0';
    const SIZE_T block = HeapSize(GetProcessHeap(), 0, buffer);
    qtest::AppendTrace("GetUserNameA: size word " + std::to_string(*size) + ", " +
                       (onlyBlanks ? std::to_string(blanks) + " blanks" : std::string("not only blanks")) +
                       ", block of " + (block == static_cast<SIZE_T>(-1) ? std::string("?") : std::to_string(block)) +
                       " bytes");
}

}  // namespace

extern "C" {

// GetUserNameA as Windows answers it, for the name in the process's
// QORVANE_STANDIN_USER_NAME: the name and its zero when they fit the size
// word, else failure with the size needed. The rest of the buffer is left as
// it was.
__declspec(dllexport) BOOL __stdcall GetUserNameAnswering(char* buffer, DWORD* size) {
    TraceUserNameBuffer(buffer, size);
    char name[256];
    const DWORD length = GetEnvironmentVariableA("QORVANE_STANDIN_USER_NAME", name, sizeof name);
    if (length == 0 || length >= sizeof name) {
        SetLastError(ERROR_NONE_MAPPED);
        return FALSE;
    }
    if (length + 1 > *size) {
        *size = length + 1;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, name, length + 1);
    *size = length + 1;
    return TRUE;
}

// Leaves its two arguments on the stack.
__declspec(dllexport) BOOL __cdecl GetUserNameLeavingArguments(char* buffer, DWORD* size) {
    qtest::AppendTrace("GetUserNameLeavingArguments called");
    return GetUserNameA(buffer, size);
}

__declspec(dllexport) HRESULT __stdcall CoInitializeForwarding(void* reserved) {
    const HRESULT hr = CoInitialize(reserved);
    qtest::AppendTrace(std::string("CoInitialize(") + (reserved ? "pointer" : "null") + ") -> " + ResultName(hr));
    return hr;
}

// Leaves its argument on the stack.
__declspec(dllexport) HRESULT __cdecl CoInitializeLeavingArgument(void* reserved) {
    qtest::AppendTrace("CoInitializeLeavingArgument called");
    return CoInitialize(reserved);
}

__declspec(dllexport) void __stdcall CoUninitializeForwarding() {
    qtest::AppendTrace("CoUninitialize");
    CoUninitialize();
}

// Takes one argument more off the stack than it was given.
__declspec(dllexport) void __stdcall CoUninitializeTakingOne(DWORD) {
    qtest::AppendTrace("CoUninitializeTakingOne called");
    CoUninitialize();
}

}  // extern "C"
