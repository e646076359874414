// The runtime operations on windows that the program calls.
#pragma once

#include <cstdint>

// Builds the window of the layout data with this id and its units, fires its
// created event (and, while it still exists, its events 3 and 4) and shows
// it. A failure is a runtime error and does not return.
void LoadStartWindow(uint32_t windowId);

// Takes and dispatches messages until WM_QUIT; stores its code as the one
// the program ends with.
void RunMessageLoop();

// Writes property `index` of a window or unit. The value is two words; a
// part index selects a part of a composite property (-1: the whole value).
void SetUnitProperty(uint32_t windowId, uint32_t unitId, int32_t index, int32_t part, uint32_t valueLow,
                     uint32_t valueHigh);

namespace qrt {
// Dispatches every message that waits in the queue, without waiting.
void ProcessPendingMessages();
}  // namespace qrt
