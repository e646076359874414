// Counts of what a process holds, taken inside it: a test loads this DLL
// into the program under test and runs one export there on a thread of its
// own (support/counts_inside.h), since Wine answers neither count to another
// process. Each export is a thread routine whose exit code is the count.
#include <windows.h>

// The process's GDI objects. Windows counts them per process; Wine answers
// 0, but its handle table also takes a handle's index alone for the handle,
// so every live object is found by trying each index once.
extern "C" DWORD WINAPI CountGdiObjects(void*) {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return counted;
    DWORD live = 0;
    for (ULONG_PTR index = 0; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

// The blocks in use on every heap of the process. GDI+ keeps no count of its
// objects anywhere, but each of them lives in at least one heap block.
extern "C" DWORD WINAPI CountHeapBlocks(void*) {
    HANDLE heaps[256];
    const DWORD heapCount = GetProcessHeaps(256, heaps);
    if (heapCount == 0 || heapCount > 256) return 0;
    DWORD busy = 0;
    for (DWORD i = 0; i < heapCount; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
        HeapUnlock(heaps[i]);
    }
    return busy;
}
