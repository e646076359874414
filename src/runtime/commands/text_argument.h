// Reading a text out of a command's argument record, whether the caller
// handed the text itself or the variable that holds it.
#pragma once

#include "runtime/arg_value.h"

namespace qrt {

// True when `arg` is a text, by value or by reference, and `*text` is that
// text (null stays null: a null text is an empty one). A by-reference text
// is only read through the caller's variable, never changed.
bool ReadTextArgument(const ArgValue& arg, const char** text);

// The caller's variable of a text passed by reference; null for anything
// else.
Text* TextVariableOf(const ArgValue& arg);

}  // namespace qrt
