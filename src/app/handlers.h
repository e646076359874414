// The program's event handlers, named by the layout data. Each takes the
// event's words and reports that it returns no result.
#pragma once

#include <cstdint>

#include "runtime/event_handler.h"

extern "C" {
EventResult OnStartWindowCreated();
EventResult OnBackupClicked(uint32_t, uint32_t, uint32_t, uint32_t);
EventResult OnRestoreClicked(uint32_t, uint32_t, uint32_t, uint32_t);
EventResult OnMinimizeClicked(uint32_t, uint32_t, uint32_t, uint32_t);
EventResult OnCloseClicked(uint32_t, uint32_t, uint32_t, uint32_t);
}

// The start window and its own record.
constexpr uint32_t kStartWindowId = 0x52010001;
constexpr uint32_t kStartWindowUnitId = 0x06010000;
