/*
 * Recognises text arguments by their type code and hands out the text pointer without copying,
 * going through the caller's variable for a by-reference text.
 */
#include "runtime/commands/text_argument.h"

namespace qrt {

bool ReadTextArgument(const ArgValue& arg, const char** text) {
    if (arg.type == kArgText) {
        *text = ArgPointer<const char>(arg);
        return true;
    }
    if (Text* variable = TextVariableOf(arg)) {
        *text = *variable;
        return true;
    }
    return false;
}

Text* TextVariableOf(const ArgValue& arg) {
    return arg.type == kArgTextByReference ? ArgPointer<Text>(arg) : nullptr;
}

}  // namespace qrt
