// Text operations of the runtime. Every text that an operation builds is a
// new runtime heap block, freed by its receiver with FreeBlock.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "arg_value.h"

// Byte count before the terminating zero; a null text has length 0.
uint32_t TextLength(const char* text);

// One new block holding the pieces' bytes in order and one terminating zero.
// A null piece counts as empty. Never returns null.
Text JoinTexts(std::initializer_list<const char*> pieces);
