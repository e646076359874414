// Texts and runtime heap blocks: the join's exact block size, null pieces,
// and the literal block that FreeBlock leaves alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "runtime/heap_blocks.h"
#include "runtime/text.h"

namespace {

SIZE_T BlockSize(void* block) { return HeapSize(GetProcessHeap(), 0, block); }

// Whether `block` starts a block of the process heap that is in use, as the
// heap's own walk reports it: what a HeapFree changes.
bool InUse(const void* block) {
    const HANDLE heap = GetProcessHeap();
    if (!HeapLock(heap)) return false;
    PROCESS_HEAP_ENTRY entry{};
    bool found = false;
    while (!found && HeapWalk(heap, &entry))
        found = entry.lpData == block && (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY);
    HeapUnlock(heap);
    return found;
}

TEST(Texts, JoinMakesOneBlockOfTheLengthsPlusOne) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> pieces;
        const char* expected;
    };
    const char* noText = nullptr;
    const Case cases[] = {
        {"three pieces", {"C:\\Users\\", "amy", "\\Desktop"}, "C:\\Users\\amy\\Desktop"},
        {"empty middle", {"C:\\Users\\", "", "\\Desktop"}, "C:\\Users\\\\Desktop"},
        {"null middle", {"C:\\Users\\", noText, "\\Desktop"}, "C:\\Users\\\\Desktop"},
        {"bytes above 0x7f", {"D:\\", "\xb1\xb8\xb7\xdd"}, "D:\\\xb1\xb8\xb7\xdd"},
        {"nothing", {noText}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text joined = JoinTexts(c.pieces);
        EXPECT_STREQ(joined, c.expected);
        EXPECT_EQ(BlockSize(joined), std::strlen(c.expected) + 1);
        FreeBlock(joined);
    }
}

TEST(Texts, LengthCountsBytesAndNullIsEmpty) {
    EXPECT_EQ(TextLength(nullptr), 0u);
    EXPECT_EQ(TextLength(""), 0u);
    EXPECT_EQ(TextLength("\xd5\xc5\xc8\xfd"), 4u);
}

TEST(HeapBlocks, LiteralBlockCoversFirstByteToSizeExclusive) {
    static const char block[16] = "literal texts";
    qrt::SetLiteralBlock(block, sizeof block);
    EXPECT_TRUE(qrt::IsInLiteralBlock(block));
    EXPECT_TRUE(qrt::IsInLiteralBlock(block + 15));
    EXPECT_FALSE(qrt::IsInLiteralBlock(block + 16));
    EXPECT_FALSE(qrt::IsInLiteralBlock(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(block) - 1)));
    EXPECT_FALSE(qrt::IsInLiteralBlock(nullptr));
    qrt::SetLiteralBlock(nullptr, 0);
}

TEST(HeapBlocks, FreeBlockReturnsHeapBlocksAndLeavesNullAndLiteralsAlone) {
    void* heap = AllocBlock(8);
    EXPECT_EQ(BlockSize(heap), 8u);
    ASSERT_TRUE(InUse(heap));
    FreeBlock(heap);
    EXPECT_FALSE(InUse(heap)) << "a heap block was not returned";
    FreeBlock(nullptr);

    // The literal range laid over live blocks of the process heap, so that
    // the first byte and pointers inside it start real blocks, which a
    // wrongful HeapFree would free. Blocks of others that lie in between are
    // never handed to FreeBlock.
    constexpr SIZE_T kSize = 200;
    void* blocks[3];
    for (void*& b : blocks) b = HeapAlloc(GetProcessHeap(), 0, kSize);
    char* first = static_cast<char*>(*std::min_element(std::begin(blocks), std::end(blocks)));
    char* last = static_cast<char*>(*std::max_element(std::begin(blocks), std::end(blocks)));
    qrt::SetLiteralBlock(first, static_cast<uint32_t>(last + kSize - first));
    for (void* b : blocks) FreeBlock(b);
    // Looked at before anything else can take a freed block again.
    bool inUse[3];
    for (int i = 0; i < 3; ++i) inUse[i] = InUse(blocks[i]);
    qrt::SetLiteralBlock(nullptr, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(inUse[i]) << "a pointer into the literal block was freed: "
                              << (blocks[i] == first ? "its first byte" : "one inside it");
        if (inUse[i]) HeapFree(GetProcessHeap(), 0, blocks[i]);
    }
}

}  // namespace
