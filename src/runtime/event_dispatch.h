// Delivery of window and unit events to the handlers that the layout data
// binds to them.
#pragma once

#include <cstdint>

#include "event_handler.h"

namespace qrt {

// Finds the window by id and the unit's record by its unit id (a window
// event names the window's own record), follows the shared-binding id and
// calls the bound handler with `args`. An event without a handler, and any
// event while events are suspended, is dropped with no result. A window
// that is not loaded, an unknown unit or a unit whose type raises no events
// is a runtime error.
EventResult RaiseEvent(uint32_t windowId, uint32_t unitId, int32_t eventIndex, int32_t argCount,
                       const uint32_t* args);

}  // namespace qrt
