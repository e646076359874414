// A program under test while it runs: its process, its start window and its
// trace, for tests that act on the window before the program ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "child_process.h"

namespace qtest {

class RunningProgram {
public:
    explicit RunningProgram(LaunchOptions options);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return process_.Started(); }
    ChildProcess& Process() { return process_; }

    // Waits for the program's visible window of class WTWindow.
    HWND WaitForStartWindow(DWORD milliseconds = 15000);
    HWND StartWindow() const { return window_; }

    // Waits for the program's first visible message box.
    HWND WaitForMessageBox(DWORD milliseconds = 15000);

    std::vector<std::string> Trace() const;
    bool WaitForTraceLine(const std::string& line, DWORD milliseconds = 10000) const;
    size_t CountTraceLines(const std::string& line) const;

    bool WaitForExit(DWORD milliseconds, DWORD* exitCode) { return process_.WaitForExit(milliseconds, exitCode); }

private:
    std::string tracePath_;
    ChildProcess process_;
    HWND window_ = nullptr;
};

}  // namespace qtest
