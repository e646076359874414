// The start window's two small buttons.
#include "app/handlers.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "runtime/window_operations.h"

namespace {
constexpr int32_t kWindowStateProperty = 18;
constexpr int32_t kWholeValue = -1;
constexpr uint32_t kMinimized = 2;
}  // namespace

EventResult OnMinimizeClicked(uint32_t, uint32_t, uint32_t, uint32_t) {
    SetUnitProperty(kStartWindowId, kStartWindowUnitId, kWindowStateProperty, kWholeValue, kMinimized, 0);
    return NoEventResult();
}

// The window goes once this click has been delivered, without close events.
EventResult OnCloseClicked(uint32_t, uint32_t, uint32_t, uint32_t) {
    ArgValue args[2] = {ArgUnit({kStartWindowId, kStartWindowUnitId}), ArgOmitted()};
    CallLibraryCommand(DestroyWindowOrUnit, 2, args);
    return NoEventResult();
}
