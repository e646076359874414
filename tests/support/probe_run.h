// Runs a runtime-based test program to its end: starts it with a fresh
// trace, answers the message box it shows (if any) with OK, and collects the
// exit code and the trace.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "windows_of_process.h"

namespace qtest {

struct ProgramRun {
    bool ended = false;
    DWORD exitCode = 0;
    bool boxShown = false;
    MessageBoxView box;              // the first message box, read before OK
    std::vector<std::string> trace;
};

// A new, empty trace file path in the test's temporary folder.
std::string FreshTracePath(const std::string& tag);

// `expectBox`: wait for a message box, read it and press OK.
ProgramRun RunToEnd(LaunchOptions options, bool expectBox);

}  // namespace qtest
