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

// The stand-in's name in the ANSI code page, every byte of it, as Windows
// gives a name: its length in bytes, 0 when there is none or it is too long.
// Read wide and converted here: Wine's GetEnvironmentVariableA gives as many
// bytes as the name has characters, which cuts a double-byte name.
DWORD AnsiStandInName(char* name, DWORD capacity) {
    wchar_t wide[128];
    const DWORD units = GetEnvironmentVariableW(L"QORVANE_STANDIN_USER_NAME", wide, 128);
    if (units == 0 || units >= 128) return 0;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(units), name,
                                          static_cast<int>(capacity) - 1, nullptr, nullptr);
    if (bytes <= 0) return 0;
    name[bytes] = '\0';
    return static_cast<DWORD>(bytes);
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
    const DWORD length = AnsiStandInName(name, sizeof name);
    if (length == 0) {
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
