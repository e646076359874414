#include "layout_data.h"

#include <algorithm>

#include "platform/byte_reader.h"

namespace qrt {

// Layout of the data, all numbers little-endian 32-bit:
//
//   window table:  length L (8 per window), then per window {id, slot}
//   per window, in table order:
//     word 1, word 2, text 1 and text 2 (each a length, then that many bytes)
//     record count N, byte count B of what follows for this window:
//       N unit ids, N record offsets (counted from the first record),
//       the records
//   record:  size S (bytes after this word), type, shared-binding id,
//            4 reserved, name\0, remark\0, then either (sub-kind 2)
//            12 bytes, text\0, handler offset; or
//            unit slot, left, top, width, height, pointer slot, parent,
//            child count + ids, pointer-data length + bytes, tag\0,
//            reserved, flags, reserved, binding count + {index, offset},
//            20 reserved bytes, and the unit's own data up to S.

namespace {

constexpr uint32_t kNoHandler = 0xFFFFFFFFu;

uintptr_t HandlerAt(uint32_t offset, uintptr_t codeBase) {
    return offset == kNoHandler ? 0 : codeBase + offset;
}

std::string LengthPrefixedText(ByteReader& in) {
    const uint32_t n = in.u32();
    const uint8_t* p = in.bytes(n);
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

// Reads one record from `in`, which spans exactly the record's bytes after
// its size word; `base` is where those bytes start in the window's part.
bool ReadRecord(ByteReader in, size_t base, uint32_t unitId, uintptr_t codeBase, UnitRecord* record) {
    record->unitId = unitId;
    record->typeId = in.u32();
    record->sharedBindingId = in.u32();
    in.skip(16);
    record->name = in.zeroTerminated();
    record->remark = in.zeroTerminated();

    if (SubKindOf(unitId) == kSubKindCommandItem) {
        in.skip(12);
        record->itemText = in.zeroTerminated();
        record->itemHandler = HandlerAt(in.u32(), codeBase);
        return in.ok();
    }

    in.skip(4);  // unit slot
    record->left = in.i32();
    record->top = in.i32();
    record->width = in.i32();
    record->height = in.i32();
    in.skip(4);  // pointer slot
    record->parent = in.u32();

    const uint32_t childCount = in.u32();
    if (childCount > in.remaining() / 4) return false;
    record->children.reserve(childCount);
    for (uint32_t i = 0; i < childCount; ++i) record->children.push_back(in.u32());

    const uint32_t pointerLength = in.u32();
    if (const uint8_t* p = in.bytes(pointerLength)) record->mousePointer.assign(p, p + pointerLength);

    record->tag = in.zeroTerminated();
    in.skip(4);
    record->flags = in.u32();
    in.skip(4);

    const uint32_t bindingCount = in.u32();
    if (bindingCount > in.remaining() / 8) return false;
    record->bindings.reserve(bindingCount);
    for (uint32_t i = 0; i < bindingCount; ++i) {
        const uint32_t index = in.u32();
        const uint32_t offset = in.u32();
        record->bindings.push_back({index, HandlerAt(offset, codeBase)});
    }
    in.skip(20);
    if (!in.ok()) return false;

    record->unitDataOffset = base + in.offset();
    record->unitDataLength = in.remaining();
    return true;
}

bool ReadWindowPart(ByteReader& in, uint32_t windowId, uintptr_t codeBase, LayoutWindow* window) {
    window->windowId = windowId;
    window->word1 = in.u32();
    window->word2 = in.u32();
    window->text1 = LengthPrefixedText(in);
    window->text2 = LengthPrefixedText(in);
    const uint32_t count = in.u32();
    const uint32_t byteCount = in.u32();
    const uint8_t* part = in.bytes(byteCount);
    if (!part || count == 0 || count > byteCount / 8) return false;
    window->part = part;
    window->partSize = byteCount;

    ByteReader table(part, byteCount);
    std::vector<uint32_t> ids(count), offsets(count);
    for (uint32_t& id : ids) id = table.u32();
    for (uint32_t& offset : offsets) offset = table.u32();
    if (!table.ok()) return false;

    const size_t first = table.offset();
    const size_t recordArea = byteCount - first;
    window->records.resize(count);
    size_t end = 0;
    for (uint32_t i = 0; i < count; ++i) {
        ByteReader at(part + first, recordArea);
        at.skip(offsets[i]);
        const uint32_t size = at.u32();
        const size_t base = first + at.offset();
        ByteReader body = at.sub(size);
        if (!at.ok() || !ReadRecord(body, base, ids[i], codeBase, &window->records[i])) return false;
        end = std::max(end, at.offset());
    }
    // The last record ends the window's part exactly.
    return end == recordArea;
}

}  // namespace

uint32_t UnitRecord::PointerCode() const {
    if (mousePointer.empty()) return 0;
    if (mousePointer.size() < 4) return mousePointer[0];
    return static_cast<uint32_t>(mousePointer[0]) | static_cast<uint32_t>(mousePointer[1]) << 8 |
           static_cast<uint32_t>(mousePointer[2]) << 16 | static_cast<uint32_t>(mousePointer[3]) << 24;
}

uintptr_t UnitRecord::HandlerFor(uint32_t eventIndex) const {
    for (const EventBinding& binding : bindings)
        if (binding.eventIndex == eventIndex) return binding.handler;
    return 0;
}

const UnitRecord* LayoutWindow::FindRecord(uint32_t unitId) const {
    for (const UnitRecord& record : records)
        if (record.unitId == unitId) return &record;
    return nullptr;
}

const UnitRecord* LayoutWindow::OwnRecord() const {
    for (const UnitRecord& record : records)
        if (SubKindOf(record.unitId) == kSubKindWindowRecord) return &record;
    return nullptr;
}

const LayoutWindow* LayoutData::WindowById(uint32_t windowId) const {
    for (const LayoutWindow& window : windows)
        if (window.windowId == windowId) return &window;
    return nullptr;
}

bool ReadLayoutData(const uint8_t* data, size_t size, uintptr_t codeBase, LayoutData* out) {
    ByteReader in(data, size);
    const uint32_t tableLength = in.u32();
    if (!in.ok() || tableLength == 0 || tableLength % 8 != 0 || tableLength > in.remaining()) return false;
    const uint32_t windowCount = tableLength / 8;

    std::vector<uint32_t> ids(windowCount);
    for (uint32_t& id : ids) {
        id = in.u32();
        in.skip(4);  // slot: the runtime keeps its loaded windows elsewhere
    }
    LayoutData layout;
    layout.windows.resize(windowCount);
    for (uint32_t i = 0; i < windowCount; ++i)
        if (!ReadWindowPart(in, ids[i], codeBase, &layout.windows[i])) return false;
    if (!in.atEnd()) return false;
    *out = std::move(layout);
    return true;
}

}  // namespace qrt
