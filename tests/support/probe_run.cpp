/*
 * Launches a child with a fresh trace path in its environment, optionally reads and answers its
 * dialog, waits for the exit, and then reads and deletes the trace.
 */
#include "probe_run.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "trace_file.h"

namespace qtest {

std::string FreshTracePath(const std::string& tag) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    static int counter = 0;
    const std::string path = std::string(folder) + "qorvane-" + tag + "-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++counter) + ".trace";
    // Process ids are reused over time, so a leftover file may carry this name; since the trace is
    // appended to, its old lines would mix with the new ones.
    DeleteFileA(path.c_str());
    return path;
}

ProgramRun RunToEnd(LaunchOptions options, bool expectBox) {
    const std::string trace = FreshTracePath("run");
    options.environment.emplace_back("QORVANE_TRACE", trace);
    ProgramRun run;
    ChildProcess child = ChildProcess::Launch(options);
    if (!child.Started()) return run;

    if (expectBox) {
        HWND box = WaitForTopLevelWindow(child.Id(), "#32770", true);
        if (box) {
            run.boxShown = true;
            // Read before OK is posted, because the box closes once it handles the press.
            run.box = ReadMessageBox(box);
            PressMessageBoxButton(box, IDOK);
        }
    }
    run.ended = child.WaitForExit(15000, &run.exitCode);
    run.trace = ReadTraceFile(trace);
    DeleteFileA(trace.c_str());
    return run;
}

}  // namespace qtest
