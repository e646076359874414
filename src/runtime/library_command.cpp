/*
 * Runs one command behind a catch-all; the result record is preset, so a command that writes
 * nothing still returns one.
 */
#include "library_command.h"

#include "runtime_error.h"
#include "runtime_texts.h"

ArgValue CallLibraryCommand(LibraryCommand command, int32_t argCount, ArgValue* args) {
    ArgValue result = ArgOmitted();
    try {
        command(&result, argCount, args);
    } catch (...) {
        qrt::FailWithErrorBox(0, qrt::texts::kUnexpectedFailure, 0, 0);
    }
    return result;
}
