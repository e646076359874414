// The description record of a library whose unit types the layout data
// uses: the runtime's own core library (the window type) and the UI kit.
#pragma once

#include <windows.h>

#include <cstdint>

enum class LibraryNotice : uint32_t {
    kProgramStarts = 1,
    kProgramEnds = 2,
};

// What a unit type's create operation is given.
struct UnitCreateParams {
    HWND parentWindow;
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    DWORD style;
    uint32_t controlId;
    uint32_t windowId;
    uint32_t unitId;
    const uint8_t* data;   // the unit-specific data of its record
    uint32_t dataLength;
};

// Returns the unit's host window, or null when the unit cannot be made.
using UnitCreateOperation = HWND (*)(const UnitCreateParams& params);

enum UnitTypeFlags : uint32_t {
    kUnitTypeIsWindow = 1u << 0,   // the runtime's window itself
    kUnitTypeTakesKeys = 1u << 1,  // handles Esc and the like itself
};

struct UnitTypeInfo {
    const char* name;            // null marks a type number that is not provided
    uint32_t flags;
    uint32_t eventCount;         // 0: units of the type raise no events
    UnitCreateOperation create;  // null for the window type
};

struct LibraryInfo {
    const char* name;
    void (*notify)(LibraryNotice notice);
    uint32_t typeCount;
    const UnitTypeInfo* types;   // type number n is types[n - 1]
};
