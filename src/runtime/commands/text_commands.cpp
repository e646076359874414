#include <cstring>

#include "runtime/commands/text_argument.h"
#include "runtime/heap_blocks.h"
#include "runtime/runtime_commands.h"
#include "runtime/text.h"

void MakeBlankText(ArgValue* result, int32_t argCount, ArgValue* args) {
    if (argCount < 1 || args[0].type != kArgInteger) return;
    const int32_t count = static_cast<int32_t>(args[0].low);
    // Below one there is no text to make; the result stays omitted, which
    // reads as the null (empty) text.
    if (count < 1) return;
    const uint32_t blanks = static_cast<uint32_t>(count);
    char* text = static_cast<char*>(AllocBlock(blanks + 1));
    std::memset(text, ' ', blanks);
    text[blanks] = '\0';
    *result = ArgTextValue(text);
}

void GetTextLength(ArgValue* result, int32_t argCount, ArgValue* args) {
    const char* text = nullptr;
    if (argCount >= 1) qrt::ReadTextArgument(args[0], &text);
    *result = ArgInteger(static_cast<int32_t>(TextLength(text)));
}
