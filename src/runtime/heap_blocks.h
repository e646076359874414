// Runtime heap blocks: the process heap, with the program's literal block
// kept out of FreeBlock's reach.
#pragma once

#include <cstdint>

// A new, uncleared block of `size` bytes. Never returns null: when the heap
// cannot give the block, the runtime's error box reports it and the process
// ends with -1.
void* AllocBlock(uint32_t size);

// Returns a block. Ignores null and any pointer into the literal block, so a
// receiver may hand back every text it got without a test.
void FreeBlock(void* block);

namespace qrt {
// Called once by application init: pointers in [first, first + size) are the
// program's literals and are never freed.
void SetLiteralBlock(const void* first, uint32_t size);
bool IsInLiteralBlock(const void* p);
}  // namespace qrt
