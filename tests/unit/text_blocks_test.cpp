// Texts and runtime heap blocks: the join's exact block size, null pieces,
// and the literal block that FreeBlock leaves alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/heap_blocks.h"
#include "runtime/text.h"

namespace {

SIZE_T BlockSize(void* block) { return HeapSize(GetProcessHeap(), 0, block); }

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

    // FreeBlock takes back heap blocks and leaves null and literals alone.
    void* heap = AllocBlock(8);
    EXPECT_EQ(BlockSize(heap), 8u);
    FreeBlock(heap);
    FreeBlock(nullptr);
    FreeBlock(const_cast<char*>(block + 3));
    EXPECT_STREQ(block, "literal texts");
    qrt::SetLiteralBlock(nullptr, 0);
}

}  // namespace
