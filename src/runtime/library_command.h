// Runtime commands: routines of a library that the program calls with a
// count of arguments and the list of their records.
#pragma once

#include <cstdint>

#include "arg_value.h"

// A command writes its result, if it has one, into `result`, which starts
// as an omitted value.
using LibraryCommand = void (*)(ArgValue* result, int32_t argCount, ArgValue* args);

// Calls `command` and hands back its result. A failure that escapes the
// command ends the program with the runtime's error box.
ArgValue CallLibraryCommand(LibraryCommand command, int32_t argCount, ArgValue* args);
