// The description record of the runtime's own core library: library number
// 1 of every program's library table. It provides the window type.
#pragma once

#include "library_info.h"

extern const LibraryInfo kRuntimeCoreLibrary;

// Events of the runtime's window type.
enum WindowEvent : int32_t {
    kWindowCreated = 0,
    kWindowCloseQuery = 1,
    kWindowMoved = 3,
    kWindowSized = 4,
    kWindowClosing = 12,
};
