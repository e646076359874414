#include "measured_run.h"

#include "process_cpu.h"
#include "support/child_process.h"
#include "support/process_memory.h"
#include "support/user_input.h"
#include "support/windows_of_process.h"

namespace bench {

namespace {

class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double ElapsedMs() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
};

HWND VisibleWindow(DWORD pid, const char* windowClass) {
    const auto windows = qtest::TopLevelWindows(pid, windowClass, true);
    return windows.empty() ? nullptr : windows.front();
}

// Polls until the window is there and shows the photograph; returns the
// window, or null with the reason. The time of a match is taken right after
// the screen was read, so a figure is late by at most one read and one
// pause, alike for every program.
HWND WaitForPainted(const qtest::ChildProcess& child, const Contender& contender, const PhotoSignal& signal,
                    const Stopwatch& clock, DWORD timeout, RunFigures* figures, std::string* why) {
    HWND window = nullptr;
    while (clock.ElapsedMs() < timeout) {
        if (!child.Running()) {
            *why = contender.name + " ended before its window was painted";
            return nullptr;
        }
        if (!window) {
            window = VisibleWindow(child.Id(), contender.windowClass);
            if (window) figures->shownMs = clock.ElapsedMs();
        }
        if (window) {
            const qtest::Picture shown = qtest::CaptureWindow(window);
            const double at = clock.ElapsedMs();
            ++figures->polls;
            if (signal.Shows(shown)) {
                figures->paintedMs = at;
                return window;
            }
        }
        Sleep(1);
    }
    *why = contender.name + (window ? " did not paint the photograph in time" : " showed no window in time");
    return nullptr;
}

}  // namespace

bool MeasureRun(const Contender& contender, const PhotoSignal& signal, const RunSettings& settings,
                RunFigures* figures, std::string* why) {
    *figures = RunFigures{};
    // A window that opens under the pointer would hear of it and hover.
    qtest::ParkMouse();
    qtest::LaunchOptions options;
    options.program = contender.program;  // started in its own folder, where its DLLs are

    const Stopwatch clock;
    qtest::ChildProcess child = qtest::ChildProcess::Launch(options);
    if (!child.Started()) {
        *why = "cannot start " + contender.program;
        return false;
    }
    const HWND window =
        WaitForPainted(child, contender, signal, clock, settings.startTimeoutMilliseconds, figures, why);
    if (!window) return false;

    figures->startCpuMs = ThreadCpuMs(child.Id());
    figures->privateBytes = qtest::CommittedPrivateBytes(child.Handle());
    figures->workingSet = qtest::WorkingSetBytes(child.Handle());

    // The driver only sleeps meanwhile: nothing reaches the program.
    const double before = ThreadCpuMs(child.Id());
    Sleep(settings.idleMilliseconds);
    figures->idleCpuMs = ThreadCpuMs(child.Id()) - before;

    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD code = 0;
    figures->closedCleanly = child.WaitForExit(10000, &code) && code == 0;
    return true;  // a child that is still there is ended by its owner
}

}  // namespace bench
