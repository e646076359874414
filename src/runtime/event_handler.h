// How the program's event handlers meet the runtime: a handler takes the
// event's 32-bit words as its arguments and reports whether it has a
// result. An event whose handler reports none keeps the result 0.
#pragma once

#include <cstdint>

struct EventResult {
    uint32_t value;
    uint32_t present;  // 0: the handler returns no result
};

inline EventResult NoEventResult() { return {0, 0}; }
inline EventResult EventResultOf(uint32_t value) { return {value, 1}; }

// The shapes in which the runtime calls handlers: no words (window events
// fired by the runtime) or the four words of a kit click.
using EventHandler0 = EventResult (*)();
using EventHandler4 = EventResult (*)(uint32_t, uint32_t, uint32_t, uint32_t);
