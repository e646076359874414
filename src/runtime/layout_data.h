// The program's window layout data as the runtime holds it after reading:
// its own copy of every window's records, read into the structures below,
// with every stored handler offset already turned into a handler address.
// A unit's own data (the kit's skins and images, most of the bytes) is not
// copied: the runtime hands the kit a view of it in the program's read-only
// layout data, which nothing changes and which lasts as long as the
// process. Portable: no Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qrt {

// A unit id: bits 24-27 hold 6, bits 28-31 the sub-kind, bits 0-23 a number.
enum UnitSubKind : uint32_t {
    kSubKindWindowRecord = 0,  // the window's own record
    kSubKindPlacedUnit = 1,    // a unit on the window
    kSubKindCommandItem = 2,   // a record of type 0x00010003: a text and one handler
};
inline uint32_t SubKindOf(uint32_t unitId) { return unitId >> 28; }

// The layout data is the program's, so handlers are addresses in it.
struct EventBinding {
    uint32_t eventIndex;
    uintptr_t handler;  // 0: no handler
};

struct UnitRecord {
    uint32_t unitId = 0;
    uint32_t typeId = 0;
    uint32_t sharedBindingId = 0;
    std::string name;    // GBK
    std::string remark;
    int32_t left = 0, top = 0, width = 0, height = 0;
    uint32_t parent = 0;  // 0: the window itself
    std::vector<uint32_t> children;
    std::vector<uint8_t> mousePointer;
    std::string tag;
    uint32_t flags = 0;
    std::vector<EventBinding> bindings;
    size_t unitDataOffset = 0;  // into the window's part of the layout data
    size_t unitDataLength = 0;
    // Records of sub-kind 2 only.
    std::string itemText;
    uintptr_t itemHandler = 0;

    // The mouse-pointer code: the first word of the data, or its first byte
    // when the data is shorter than a word; 0 is the default pointer.
    uint32_t PointerCode() const;
    // The handler bound to an event, or 0.
    uintptr_t HandlerFor(uint32_t eventIndex) const;
};

enum UnitFlags : uint32_t {
    kFlagVisible = 1u << 0,
    kFlagDisabled = 1u << 1,
    kFlagTabStop = 1u << 2,
};

struct LayoutWindow {
    uint32_t windowId = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    std::string text1;
    std::string text2;
    const uint8_t* part = nullptr;   // the window's part of the layout data: ids, offsets, records
    size_t partSize = 0;
    std::vector<UnitRecord> records; // in list order

    const UnitRecord* FindRecord(uint32_t unitId) const;
    // Sub-kind 0: the window's own record.
    const UnitRecord* OwnRecord() const;
    // The record that a unit id names; an id of sub-kind 0 names the
    // window's own record.
    const UnitRecord* RecordNamedBy(uint32_t unitId) const {
        return SubKindOf(unitId) == kSubKindWindowRecord ? OwnRecord() : FindRecord(unitId);
    }
    const uint8_t* UnitData(const UnitRecord& record) const { return part + record.unitDataOffset; }
    size_t IndexOf(const UnitRecord& record) const { return &record - records.data(); }
};

struct LayoutData {
    std::vector<LayoutWindow> windows;
    const LayoutWindow* WindowById(uint32_t windowId) const;
};

// Reads the whole layout data; false when any part of it cannot be read
// (a length or offset past the end, a wrong count, bytes left over). The
// data must outlive `out`: units' own data stays where it is.
// `codeBase` is added to every stored handler offset other than -1.
bool ReadLayoutData(const uint8_t* data, size_t size, uintptr_t codeBase, LayoutData* out);

}  // namespace qrt
