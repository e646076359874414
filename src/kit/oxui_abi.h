// The boundary between the program and the Oxui kit's DLL: plain C, so the
// DLL and the program agree on it whatever else differs between them.
#pragma once

#include <windows.h>

#include <cstdint>

extern "C" {

#define OXUI_KIT_DLL_NAME "OxuiKit.dll"
#define OXUI_KIT_ENTRY_NAME "OxuiGetKitCalls"
#define OXUI_KIT_VERSION 1u

// The kit's class codes, one create operation each.
enum OxuiClassCode : uint32_t {
    kOxuiWindowEx = 1000,
    kOxuiPictureBoxEx = 1400,
    kOxuiButtonEx = 1600,
};

struct OxuiUnitParams {
    uint32_t size;        // sizeof(OxuiUnitParams)
    HWND parentWindow;
    int32_t left, top, width, height;
    DWORD style;
    uint32_t controlId;
    uint32_t windowId;    // raised events name these two ids
    uint32_t unitId;
    const uint8_t* data;  // the unit's kit data: read at creation only
    uint32_t dataLength;
};

// Calls of the program that the kit makes. raiseEvent delivers an event of
// a unit and returns the event's result (0 when its handler has none).
struct OxuiHostCalls {
    uint32_t size;
    int32_t(__cdecl* raiseEvent)(uint32_t windowId, uint32_t unitId, int32_t eventIndex, int32_t argCount,
                                 const uint32_t* args);
};

struct OxuiKitCalls {
    uint32_t size;
    uint32_t version;
    BOOL(__cdecl* start)(const OxuiHostCalls* host);
    void(__cdecl* end)(void);
    // The unit's host window, or null when the unit cannot be made (its kit
    // data cannot be read, for one).
    HWND(__cdecl* createUnit)(uint32_t classCode, const OxuiUnitParams* params);
};

typedef const OxuiKitCalls*(__cdecl* OxuiGetKitCallsFunction)(void);

}  // extern "C"
