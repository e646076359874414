// The probe's event handlers: each traces what it was called with and what
// the window looked like then; some act as the utility's handlers do.
#include <windows.h>

#include <string>

#include "platform/dll_call.h"
#include "probe_scenario.h"
#include "runtime/application.h"
#include "runtime/event_dispatch.h"
#include "runtime/event_handler.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "runtime/window_operations.h"
#include "support/trace_file.h"

namespace {

constexpr uint32_t kWindowId = 0x52010001;
constexpr uint32_t kWindowUnitId = 0x06010000;

// "hidden" also stands for a window that is not registered as loaded, or for no application at
// all, so a handler may call this at any stage.
std::string Visibility() {
    qrt::Application* app = qrt::Application::Current();
    qrt::LoadedWindow* window = app ? app->Windows().FindLoaded(kWindowId) : nullptr;
    return window && IsWindowVisible(window->Handle()) ? "shown" : "hidden";
}

// The index tells the events apart in the trace: 0 created, 1 close query, 3 moved, 4 sized, 12
// closing.
void TraceEvent(int index) { qtest::AppendTrace("event " + std::to_string(index) + " " + Visibility()); }

std::string Words(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d);
}

}  // namespace

extern "C" {

// Calls that name what the window does not have; each is a runtime error.
void MisnameSomething(const std::string& what) {
    // One call runs for each value of `what`. The last trace line is reached only if that call
    // returns, or if `what` matches none of them, so its absence shows that the error stopped the
    // handler.
    const uint32_t words[4] = {};
    if (what == "event-window") qrt::RaiseEvent(0x52010002, kWindowUnitId, 0, 0, nullptr);
    if (what == "event-unit") qrt::RaiseEvent(kWindowId, 0x16019999, 0, 4, words);
    if (what == "event-type") qrt::RaiseEvent(kWindowId, 0x26010007, 0, 0, nullptr);
    if (what == "destroy") {
        ArgValue args[2] = {ArgUnit({0x52010002, kWindowUnitId}), ArgOmitted()};
        CallLibraryCommand(DestroyWindowOrUnit, 2, args);
    }
    // The same call as in ProbeMinimizeClicked, except for the window id, so the id alone causes
    // the error.
    if (what == "property") SetUnitProperty(0x52010002, kWindowUnitId, 18, -1, 2, 0);
    qtest::AppendTrace("misnaming went through");
}

EventResult ProbeCreated() {
    // Traced first, because the scenarios below may not come back from their calls.
    TraceEvent(0);
    if (probe::Scenario() == "end-when-created") EndProgram(0);
    if (probe::Scenario() == "misname") MisnameSomething(probe::Argument(2));
    return NoEventResult();
}

EventResult ProbeMoved() {
    TraceEvent(3);
    return NoEventResult();
}

EventResult ProbeSized() {
    TraceEvent(4);
    return NoEventResult();
}

EventResult ProbeClosing() {
    TraceEvent(12);
    return NoEventResult();
}

// Keeps the window once, with the result 0, when the scenario asks for it.
EventResult ProbeCloseQuery() {
    TraceEvent(1);
    static bool keptOnce = false;
    if (probe::Scenario() == "keep-once" && !keptOnce) {
        // The flag lasts as long as the process: the first query answers 0 and keeps the window,
        // and any later one gives no result.
        keptOnce = true;
        return EventResultOf(0);
    }
    return NoEventResult();
}

// ProbeEndCallback raises this click with four nines, so "click backup 9 9 9 9" in the trace would
// mean that an event got through after the end sequence had begun.
EventResult ProbeBackupClicked(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    qtest::AppendTrace("click backup " + Words(a, b, c, d));
    return NoEventResult();
}

EventResult ProbeRestoreClicked(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    qtest::AppendTrace("click restore " + Words(a, b, c, d));
    // A runtime error inside a click handler.
    if (probe::Scenario() == "error-in-click") CallDllCommandAt(DllCallSite{1, 0x04019be9, 18}, 2, 3);
    return NoEventResult();
}

EventResult ProbeMinimizeClicked(uint32_t, uint32_t, uint32_t, uint32_t) {
    qtest::AppendTrace("click minimize");
    SetUnitProperty(kWindowId, kWindowUnitId, 18, -1, 2, 0);
    return NoEventResult();
}

EventResult ProbeCloseClicked(uint32_t, uint32_t, uint32_t, uint32_t) {
    qtest::AppendTrace("click close");
    // The omitted second argument still takes a slot and is counted in the 2 passed on.
    ArgValue args[2] = {ArgUnit({kWindowId, kWindowUnitId}), ArgOmitted()};
    CallLibraryCommand(DestroyWindowOrUnit, 2, args);
    return NoEventResult();
}

}  // extern "C"
