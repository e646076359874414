// Calls of system functions by their table index. Every call site goes
// through CallDllCommandAt, which notes the stack position before it passes
// the arguments, enters the function through the binding layer and compares
// the position after the call: a function that took more or fewer arguments
// than were passed ends the program with runtime error 6 and the site's
// routine id and position.
#pragma once

#include <cstdint>
#include <type_traits>

struct DllCallSite {
    uint32_t index;      // entry of the program's system function table
    int32_t routineId;   // the calling routine, for the error report
    int32_t position;    // the call's place within that routine
};

extern "C" {
// Binds the entry if needed and jumps to it. Entered with the entry index
// in EAX and the function's own arguments on the stack, so the function
// receives exactly what the caller pushed and returns straight to it.
void CallDllCommand();

// Pushes `count` words (words[0] ends up as the first argument), calls
// CallDllCommand and makes the stack-balance test. Returns EAX.
uint32_t CallDllCommandBalanced(const DllCallSite* site, uint32_t count, const uint32_t* words);
}

namespace qrt {
template <class T>
inline uint32_t ToArgumentWord(T value) {
    if constexpr (std::is_null_pointer_v<T>)
        return 0;
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
    else
        return static_cast<uint32_t>(value);
}
}  // namespace qrt

template <class... Args>
inline uint32_t CallDllCommandAt(const DllCallSite& site, Args... args) {
    const uint32_t words[sizeof...(Args) + 1] = {qrt::ToArgumentWord(args)..., 0};
    return CallDllCommandBalanced(&site, sizeof...(Args), words);
}
