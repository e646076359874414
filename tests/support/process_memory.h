// What a process holds, read from outside.
#pragma once

#include <windows.h>

#include <cstddef>

namespace qtest {

// Committed private memory, summed over the process's address space: what
// "private bytes" means, readable where the system's own counter is not
// (Wine reports it as 0).
size_t CommittedPrivateBytes(HANDLE process);

size_t WorkingSetBytes(HANDLE process);

}  // namespace qtest
