// The probe's entry: runs the scenario named by its first argument, tracing
// what it sees, so that a driving test can check the runtime from outside.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "platform/dll_call.h"
#include "probe_scenario.h"
#include "runtime/application.h"
#include "runtime/event_dispatch.h"
#include "runtime/heap_blocks.h"
#include "runtime/program_header.h"
#include "runtime/window_operations.h"
#include "support/trace_file.h"

namespace probe {

std::string Argument(int n) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string value;
    if (args && n < count) {
        for (const wchar_t* p = args[n]; *p; ++p) value += static_cast<char>(*p);
    }
    LocalFree(args);
    return value;
}

const std::string& Scenario() {
    static const std::string scenario = Argument(1);
    return scenario;
}

}  // namespace probe

namespace {

int32_t Number(int n) { return static_cast<int32_t>(std::strtoll(probe::Argument(n).c_str(), nullptr, 0)); }

// Also tries a click on the backup button, whose handler traces it: from the
// end sequence on, none reaches a handler. After an orderly end the window is
// gone, and some scenarios never load it; then it is loaded (again) first, so
// that the click names a loaded window and a bound handler, and only the
// suspension can keep it from running.
void ProbeEndCallback() {
    qtest::AppendTrace("end callback");
    constexpr uint32_t kWindowId = 0x52010001;
    qrt::WindowRegistry& windows = qrt::Application::Current()->Windows();
    if (!windows.FindLoaded(kWindowId)) LoadStartWindow(kWindowId);
    if (!windows.FindLoaded(kWindowId)) return;
    qtest::AppendTrace("end callback: click tried on the loaded window");
    const uint32_t words[4] = {9, 9, 9, 9};
    qrt::RaiseEvent(kWindowId, 0x16016220, 0, 4, words);
}

void RunWindow() {
    LoadStartWindow(0x52010001);
    // The icons, which Wine does not let another process read.
    HWND window = qrt::Application::Current()->Windows().FindLoaded(0x52010001)->Handle();
    const bool big = SendMessageA(window, WM_GETICON, ICON_BIG, 0) != 0;
    const bool small = SendMessageA(window, WM_GETICON, ICON_SMALL, 0) != 0;
    qtest::AppendTrace(std::string("icons ") + (big ? "big" : "-") + " " + (small ? "small" : "-"));
    qtest::AppendTrace("window loaded");
    RunMessageLoop();
    qtest::AppendTrace("loop ended");
}

}  // namespace

int32_t ProgramEntry() {
    RuntimeService(kServiceApplicationInit);
    RuntimeService(kServiceAddEndCallback, reinterpret_cast<uintptr_t>(&ProbeEndCallback));
    RuntimeService(kServiceAddEndCallback, reinterpret_cast<uintptr_t>(&ProbeEndCallback));

    const std::string& scenario = probe::Scenario();
    if (scenario == "end") {
        // What application init left behind: the current directory is the
        // program's folder, and OLE is initialised on this thread already.
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, folder);
        qtest::AppendTrace(std::string("cwd ") + folder);
        const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        qtest::AppendTrace(again == S_FALSE ? "ole: already initialised" : "ole: was not initialised");
        if (SUCCEEDED(again)) CoUninitialize();
        const uint32_t sum = CallDllCommandAt(DllCallSite{0, 0x04019be9, 18}, 2, 3);
        qtest::AppendTrace("sum " + std::to_string(sum));
        EndProgram(Number(2));
    }
    if (scenario == "imbalance") {
        // The routine id and position of the call site come from the driver.
        CallDllCommandAt(DllCallSite{0, 0x04019be9, 18}, 1, 1);  // binds the library first
        CallDllCommandAt(DllCallSite{1, Number(2), Number(3)}, 2, 3);
        qtest::AppendTrace("resumed after imbalance");
    }
    if (scenario == "missing-export") CallDllCommandAt(DllCallSite{2, 0x04019be9, 18});
    if (scenario == "no-library") CallDllCommandAt(DllCallSite{3, 0x04019be9, 18});
    if (scenario == "folder-first") CallDllCommandAt(DllCallSite{4, 0x04019be9, 18}, 0, nullptr);
    if (scenario == "alloc") {
        AllocBlock(0x7ffffff0);
        qtest::AppendTrace("allocation returned");
    }
    if (scenario == "missing-window") LoadStartWindow(0x52010002);
    if (scenario == "window" || scenario == "end-when-created" || scenario == "keep-once" ||
        scenario == "error-in-click" || scenario == "misname")
        RunWindow();
    qtest::AppendTrace("scenario ran through");
    return 0;
}
