// The Oxui kit's description record in the program: library number 2 of the
// library table. When the program starts it loads the kit's DLL from the
// program's folder; its create operations hand each unit to the DLL.
#pragma once

#include "runtime/library_info.h"

extern const LibraryInfo kOxuiKitLibrary;
