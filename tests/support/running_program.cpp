/*
 * Owns a child process from launch to cleanup: construction starts it with its own trace file, the
 * waiting methods poll for its windows or its trace lines while it runs, and destruction ends it
 * if needed and removes the trace.
 */
#include "running_program.h"

#include <algorithm>

#include "probe_run.h"
#include "trace_file.h"
#include "user_input.h"
#include "windows_of_process.h"

namespace qtest {

RunningProgram::RunningProgram(LaunchOptions options) : tracePath_(FreshTracePath("program")) {
    options.environment.emplace_back("QORVANE_TRACE", tracePath_);
    ParkMouse();
    process_ = ChildProcess::Launch(options);
}

RunningProgram::~RunningProgram() {
    if (process_.Running()) {
        // Trace writers open the file without sharing deletion, so the process has to be gone
        // before DeleteFileA can be relied on.
        TerminateProcess(process_.Handle(), 99);
        WaitForSingleObject(process_.Handle(), 5000);
    }
    DeleteFileA(tracePath_.c_str());
}

HWND RunningProgram::WaitForStartWindow(DWORD milliseconds) {
    window_ = WaitForTopLevelWindow(process_.Id(), "WTWindow", true, milliseconds);
    if (window_) Settle(200);  // lets the new window take what the display tells it first
    return window_;
}

HWND RunningProgram::WaitForMessageBox(DWORD milliseconds) {
    return WaitForTopLevelWindow(process_.Id(), "#32770", true, milliseconds);
}

std::vector<std::string> RunningProgram::Trace() const { return ReadTraceFile(tracePath_); }

size_t RunningProgram::CountTraceLines(const std::string& line) const {
    const auto trace = Trace();
    return static_cast<size_t>(std::count(trace.begin(), trace.end(), line));
}

bool RunningProgram::WaitForTraceLine(const std::string& line, DWORD milliseconds) const {
    // Polls by reading the file anew; the line must match in full, not in part.
    return WaitUntil([&] { return CountTraceLines(line) > 0; }, milliseconds);
}

}  // namespace qtest
