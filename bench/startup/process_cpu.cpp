/*
 * Adds up the processor time of one process by walking a snapshot of the system's threads and
 * asking those it owns.
 */
#include "process_cpu.h"

#include <tlhelp32.h>

#include "platform/handles.h"

namespace bench {

namespace {

ULONGLONG Ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

}  // namespace

double ThreadCpuMs(DWORD processId) {
    qrt::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return -1;
    ULONGLONG ticks = 0;  // of 100 ns
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        qrt::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID));
        FILETIME created{}, exited{}, kernel{}, user{};
        // A thread that cannot be opened, perhaps because it ended after the snapshot, adds
        // nothing.
        if (thread && GetThreadTimes(thread.get(), &created, &exited, &kernel, &user))
            ticks += Ticks(kernel) + Ticks(user);
    }
    // 10,000 ticks make a millisecond: 156,250 give 15.625.
    return static_cast<double>(ticks) / 10000.0;
}

}  // namespace bench
