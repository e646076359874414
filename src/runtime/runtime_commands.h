// The runtime commands that the program calls through CallLibraryCommand.
// Each takes the number of its arguments and the list of their records.
#pragma once

#include <cstdint>

#include "arg_value.h"

//--- Windows and message boxes

// Args: text, buttons (integer), caption (text), owner (window unit).
// Result: the box's answer (integer).
void ShowMessageBox(ArgValue* result, int32_t argCount, ArgValue* args);

// Args: the window or unit (window unit), destroy at once (omitted or
// integer). No result.
void DestroyWindowOrUnit(ArgValue* result, int32_t argCount, ArgValue* args);

//--- COM automation

// Args: the object variable (ComObject), the class (text: a ProgID, or a
// CLSID in registry form), a type-library file (omitted). Result: integer
// 1 when the object was made and stored in the variable, else 0.
void CreateComObject(ArgValue* result, int32_t argCount, ArgValue* args);

// Args: the object variable, the member name (text), then the member's own
// arguments. No result; failures are silent.
void CallComMethod(ArgValue* result, int32_t argCount, ArgValue* args);

// Args: the object variable. Releases its object once and empties it.
void ReleaseComObject(ArgValue* result, int32_t argCount, ArgValue* args);

//--- Texts

// Args: the count (integer). Result: a new text of that many blanks.
void MakeBlankText(ArgValue* result, int32_t argCount, ArgValue* args);

// Args: the text. Result: its byte count before the terminating zero.
void GetTextLength(ArgValue* result, int32_t argCount, ArgValue* args);
