// Counts that only a process itself can take under Wine, taken inside a
// program under test: a test DLL of counting routines is loaded into the
// program, and each count runs there on a thread of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/handles.h"

namespace qtest {

class CountsInside {
public:
    // Loads the counting DLL at `dllPath` (a Unix or Windows path) into
    // `process`, which must stay open while this object lives; a failure
    // fails the calling test, and every count then gives nothing.
    CountsInside(HANDLE process, const std::string& dllPath);

    bool Ready() const { return remoteModule_ != 0; }

    // The process's GDI objects, and the blocks in use on all its heaps (each
    // GDI+ object lives in at least one).
    std::optional<DWORD> GdiObjects() const { return Run("CountGdiObjects"); }
    std::optional<DWORD> HeapBlocks() const { return Run("CountHeapBlocks"); }

private:
    // Calls `routine`, a thread routine of the DLL, on a new thread of the
    // process, and gives its exit code.
    std::optional<DWORD> Run(const char* routine) const;

    HANDLE process_;
    qrt::UniqueModule localModule_;
    uintptr_t remoteModule_ = 0;
};

}  // namespace qtest
