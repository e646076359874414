/*
 * Measures another process through its handle, by walking its memory regions or by asking for the
 * system's counters.
 */
#include "process_memory.h"

#include <psapi.h>

namespace qtest {

size_t CommittedPrivateBytes(HANDLE process) {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    // Starts at address 0 and steps to the end of each region; the query fails past the last one,
    // which ends the walk.
    for (const char* at = nullptr;
         VirtualQueryEx(process, at, &info, sizeof info) == sizeof info;
         at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        if (info.RegionSize == 0) break;
    }
    return total;
}

size_t WorkingSetBytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

}  // namespace qtest
