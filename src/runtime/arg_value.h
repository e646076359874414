// Argument records of runtime commands, and the ids that name windows and
// units. Shared by the runtime and the program; no Win32 here.
#pragma once

#include <cstdint>

// A zero-terminated byte string. The program's literals are GBK; texts from
// Windows are in the system's ANSI code page. A null text counts as empty.
using Text = char*;

// Names a window or one of its units: window id, then unit id.
struct UnitRef {
    uint32_t windowId;
    uint32_t unitId;
};

// Type codes of an ArgValue.
enum ArgType : uint32_t {
    kArgOmitted = 0,
    kArgInteger = 0x80000301,
    kArgText = 0x80000004,
    kArgUnit = 0x00010001,
    kArgComObject = 0x00010030,
    // Added to a type code: the data holds the address of the caller's
    // variable instead of the value.
    kArgByReference = 0x20000000,
    kArgTextByReference = kArgText | kArgByReference,
};

// One argument of a runtime command: 8 bytes of data and a type code.
struct ArgValue {
    uint32_t low;
    uint32_t high;
    uint32_t type;
};
static_assert(sizeof(ArgValue) == 12, "an argument record is 12 bytes");

// The variable that holds a COM object for the automation commands: the
// object's IUnknown while it holds one, null when empty; the second word
// stays zero.
struct ComObject {
    void* unknown;
    uint32_t reserved;
};
static_assert(sizeof(ComObject) == 8, "a COM object variable is 8 bytes");

//--- Making and reading records

inline uint32_t AddressWord(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

inline ArgValue ArgOmitted() { return {0, 0, kArgOmitted}; }
inline ArgValue ArgInteger(int32_t v) { return {static_cast<uint32_t>(v), 0, kArgInteger}; }
inline ArgValue ArgTextValue(const char* t) { return {AddressWord(t), 0, kArgText}; }
inline ArgValue ArgTextReference(Text* variable) { return {AddressWord(variable), 0, kArgTextByReference}; }
inline ArgValue ArgUnit(UnitRef ref) { return {ref.windowId, ref.unitId, kArgUnit}; }
inline ArgValue ArgComObjectVariable(ComObject* variable) { return {AddressWord(variable), 0, kArgComObject}; }

template <class T>
inline T* ArgPointer(const ArgValue& a) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(a.low));
}
