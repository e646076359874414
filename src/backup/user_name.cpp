#include "backup/user_name.h"

#include <cstring>

#include "app/literals.h"
#include "platform/system_functions.h"
#include "runtime/heap_blocks.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "runtime/text.h"

// The buffer holds 50 blanks and a zero, but Windows is told of 50 bytes
// including the zero: names of up to 49 ANSI bytes fit, longer ones fail.
Text GetCurrentUserName() {
    ArgValue count = ArgInteger(50);
    Text buffer = ArgPointer<char>(CallLibraryCommand(MakeBlankText, 1, &count));
    ArgValue bufferText = ArgTextValue(buffer);
    uint32_t size = CallLibraryCommand(GetTextLength, 1, &bufferText).low;

    const uint32_t found = CallDllCommandAt(kCallGetUserNameA, buffer, &size);

    Text name = EmptyText;
    if (found != 0) {
        // Up to the zero that Windows wrote, never the blanks behind it.
        const uint32_t length = TextLength(buffer);
        name = static_cast<Text>(AllocBlock(length + 1));
        std::memcpy(name, buffer, length + 1);
    }
    FreeBlock(buffer);
    return name;
}
