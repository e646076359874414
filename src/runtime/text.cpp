/*
 * Measures and joins zero-terminated strings; the join sums the lengths first, then copies into
 * one block of that size.
 */
#include "text.h"

#include <cstring>

#include "heap_blocks.h"

uint32_t TextLength(const char* text) {
    return text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

Text JoinTexts(std::initializer_list<const char*> pieces) {
    // Starts at 1 for the terminating zero, so even an empty list allocates one byte.
    uint32_t total = 1;
    for (const char* piece : pieces) total += TextLength(piece);
    Text joined = static_cast<Text>(AllocBlock(total));
    char* out = joined;
    for (const char* piece : pieces) {
        const uint32_t n = TextLength(piece);
        if (n) std::memcpy(out, piece, n);
        out += n;
    }
    *out = '\0';
    return joined;
}
