/*
 * Hands out process-heap blocks and takes them back, passing over pointers into one registered
 * range of literals. The range has to be set before a literal reaches FreeBlock, since until then
 * no pointer counts as one.
 */
#include "heap_blocks.h"

#include <windows.h>

#include <string>

#include "error_text.h"
#include "runtime_error.h"
#include "runtime_texts.h"

namespace qrt {
namespace {
const char* g_literalFirst = nullptr;
uint32_t g_literalSize = 0;
}  // namespace

void SetLiteralBlock(const void* first, uint32_t size) {
    g_literalFirst = static_cast<const char*>(first);
    g_literalSize = size;
}

bool IsInLiteralBlock(const void* p) {
    const char* c = static_cast<const char*>(p);
    // The end is exclusive: with a size of 100, offset 99 is a literal and offset 100 is not.
    return g_literalFirst && c >= g_literalFirst &&
           static_cast<uintptr_t>(c - g_literalFirst) < g_literalSize;
}
}  // namespace qrt

void* AllocBlock(uint32_t size) {
    void* block = HeapAlloc(GetProcessHeap(), 0, size);
    if (!block) {
        qrt::FailWithErrorBox(0,
                              qrt::FillPlaceholders(qrt::texts::kAllocationFailed,
                                                    {std::to_string(static_cast<int32_t>(size))})
                                  .c_str(),
                              0, 0);
    }
    return block;
}

void FreeBlock(void* block) {
    if (!block || qrt::IsInLiteralBlock(block)) return;
    HeapFree(GetProcessHeap(), 0, block);
}
