// The program's header as the program defines it, linked here from the
// program's own code: application init finds the layout data through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "runtime/program_header.h"

namespace {

// Words counted from 1, as the header's table counts them.
uint32_t HeaderWord(int number) {
    uint32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&kProgramHeader) + 4 * (number - 1), 4);
    return v;
}

TEST(ProgramHeader, GivesTheLayoutDataWithItsSize) {
    EXPECT_EQ(HeaderWord(8), 2'175'519u) << "the layout data's byte count";
    ASSERT_EQ(HeaderWord(7), reinterpret_cast<uintptr_t>(kProgramHeader.layoutData));
    ASSERT_NE(kProgramHeader.layoutData, nullptr);
    uint32_t windowBytes = 0;
    std::memcpy(&windowBytes, kProgramHeader.layoutData + 32, 4);
    EXPECT_EQ(windowBytes, 2'175'483u) << "the window's byte count, at offset 32";
}

}  // namespace
