// The name of the account under which the program runs.
#pragma once

#include "runtime/arg_value.h"

// A new text with the name in the system's ANSI code page, exactly as
// Windows gives it; the empty literal when the name cannot be read. Never
// null; the caller frees it with FreeBlock either way.
Text GetCurrentUserName();
