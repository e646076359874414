// The program's entry, called once by the runtime's start-up.
#include "app/handlers.h"
#include "runtime/application.h"
#include "runtime/program_header.h"
#include "runtime/window_operations.h"

namespace {
void StartHook() {}
void EndHook() {}
}  // namespace

int32_t ProgramEntry() {
    RuntimeService(kServiceApplicationInit);
    StartHook();
    RuntimeService(kServiceAddEndCallback, reinterpret_cast<uintptr_t>(&EndHook));
    // The created event, and with it the administrator check, runs inside.
    LoadStartWindow(kStartWindowId);
    RunMessageLoop();
    return 0;
}
