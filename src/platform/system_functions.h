// The program's table of system functions, bound by name at their first
// call, and the call sites that call them.
#pragma once

#include <cstdint>

#include "dll_call.h"

extern const char* const kDllLibraryNames[];
extern const char* const kDllFunctionNames[];
constexpr uint32_t kDllCommandCount = 4;

// Routine ids of the program's routines that call system functions.
constexpr int32_t kRoutineIsRunningAsAdmin = 0x04019be9;
constexpr int32_t kRoutineGetCurrentUserName = 0x040194eb;
constexpr int32_t kRoutineCopyFolderViaFileSystem = 0x040194fd;

// Entry, routine id and position of each call site.
constexpr DllCallSite kCallIsNTAdmin = {0, kRoutineIsRunningAsAdmin, 18};
constexpr DllCallSite kCallGetUserNameA = {1, kRoutineGetCurrentUserName, 115};
constexpr DllCallSite kCallCoInitialize = {2, kRoutineCopyFolderViaFileSystem, 0};
constexpr DllCallSite kCallCoUninitialize = {3, kRoutineCopyFolderViaFileSystem, 160};
