// MakeBlankText and GetTextLength: the block of blanks that the user-name
// lookup hands to GetUserNameA, and the byte count it measures.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/arg_value.h"
#include "runtime/heap_blocks.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "runtime/text.h"

namespace {

// The count arrives by value, so its address serves as an argument array of one element.
ArgValue MakeBlanks(ArgValue count) { return CallLibraryCommand(MakeBlankText, 1, &count); }

// The block is 51 bytes for a count of 50 and 2 for a count of 1.
TEST(TextCommands, BlankTextIsCountBlanksAndAZeroInABlockOfCountPlusOne) {
    for (int32_t count : {50, 1}) {
        SCOPED_TRACE(count);
        const ArgValue result = MakeBlanks(ArgInteger(count));
        ASSERT_EQ(result.type, kArgText);
        EXPECT_EQ(result.high, 0u);
        Text text = ArgPointer<char>(result);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(HeapSize(GetProcessHeap(), 0, text), static_cast<SIZE_T>(count) + 1);
        // The string is built with an explicit length, so the comparison covers the final zero and
        // would notice one placed too early.
        EXPECT_EQ(std::string(text, static_cast<size_t>(count) + 1),
                  std::string(static_cast<size_t>(count), ' ') + '\0');
        // The returned text belongs to the caller, who has to free it.
        FreeBlock(text);
    }
}

// A refused count gives an omitted value whose low word is 0, so there is no block to free. The
// text "50" is refused by its type and not converted to a number.
TEST(TextCommands, CountBelowOneOrNotAnIntegerMakesNoText) {
    struct Case {
        const char* what;
        ArgValue count;
    };
    const Case cases[] = {
        {"zero", ArgInteger(0)},
        {"below zero", ArgInteger(-5)},
        {"a text in place of the count", ArgTextValue("50")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArgValue result = MakeBlanks(c.count);
        EXPECT_EQ(result.type, kArgOmitted);
        EXPECT_EQ(result.low, 0u);
    }
}

// The referenced text measures 13: nine bytes for the path up to its last backslash and four for
// two GBK characters.
TEST(TextCommands, LengthCountsBytesBeforeTheZero) {
    Text held = JoinTexts({"C:\\Users\\\xd5\xc5\xc8\xfd"});
    Text noText = nullptr;
    // Made outside the table so that the block can be freed once the cases have run.
    const ArgValue blanks = MakeBlanks(ArgInteger(50));
    struct Case {
        const char* what;
        ArgValue text;
        int32_t length;
    };
    const Case cases[] = {
        {"the blank text of 50", blanks, 50},
        {"a null text", ArgTextValue(nullptr), 0},
        {"an empty text", ArgTextValue(""), 0},
        {"GBK bytes count one each", ArgTextValue("\xb1\xb8\xb7\xdd"), 4},
        {"bytes after an inner zero are not counted", ArgTextValue("ab\0cd"), 2},
        {"a text by reference", ArgTextReference(&held), 13},
        {"a null text by reference", ArgTextReference(&noText), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are const, so the call gets the address of a copy.
        ArgValue arg = c.text;
        const ArgValue result = CallLibraryCommand(GetTextLength, 1, &arg);
        EXPECT_EQ(result.type, kArgInteger);
        EXPECT_EQ(static_cast<int32_t>(result.low), c.length);
    }
    // Measuring through a reference must leave the caller's text as it was.
    EXPECT_STREQ(held, "C:\\Users\\\xd5\xc5\xc8\xfd");
    // Only these two texts own blocks; the other cases use literals or null.
    FreeBlock(held);
    FreeBlock(ArgPointer<char>(blanks));
}

}  // namespace
