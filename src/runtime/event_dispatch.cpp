/*
 * Carries an event from a window id and a unit id to the handler address bound in the layout data.
 * Window, record and type are looked up in turn, and a failed lookup ends in the error box. Only
 * then are shared bindings followed, so a missing handler is quiet but a missing window is not.
 */
#include "event_dispatch.h"

#include "application.h"
#include "layout_data.h"
#include "loaded_window.h"
#include "runtime_error.h"
#include "runtime_texts.h"

namespace qrt {

namespace {

// A record whose shared-binding id names another unit of the same type uses
// that unit's bindings; the chain is followed while it names such a unit.
const UnitRecord* BindingsRecord(const LayoutWindow& layout, const UnitRecord* record) {
    // The number of records limits the steps, so bindings that name each other in a circle still
    // end.
    for (size_t steps = 0; record->sharedBindingId != 0 && steps < layout.records.size(); ++steps) {
        const UnitRecord* shared = layout.FindRecord(record->sharedBindingId);
        if (!shared || shared->typeId != record->typeId || shared == record) break;
        record = shared;
    }
    return record;
}

EventResult CallHandler(uintptr_t handler, int32_t argCount, const uint32_t* args) {
    if (argCount <= 0) return reinterpret_cast<EventHandler0>(handler)();
    uint32_t words[4] = {};
    // Two words 7 and 9 arrive as 7, 9, 0, 0; words past the fourth are not passed.
    for (int32_t i = 0; i < argCount && i < 4; ++i) words[i] = args[i];
    return reinterpret_cast<EventHandler4>(handler)(words[0], words[1], words[2], words[3]);
}

}  // namespace

EventResult RaiseEvent(uint32_t windowId, uint32_t unitId, int32_t eventIndex, int32_t argCount,
                       const uint32_t* args) {
    Application* app = Application::Current();
    // Tested before the lookups, so an unknown id raises no error while events are suspended.
    if (!app || app->EventsSuspended()) return NoEventResult();

    // Must not return: the code after each use dereferences the pointer just found null.
    const auto fail = [&](const char* text) {
        FailWithErrorBox(0, text, static_cast<int32_t>(windowId), static_cast<int32_t>(unitId));
    };
    LoadedWindow* window = app->Windows().FindLoaded(windowId);
    if (!window) fail(texts::kEventWindowNotFound);
    const LayoutWindow& layout = window->Layout();
    const UnitRecord* record = layout.RecordNamedBy(unitId);
    if (!record) fail(texts::kEventUnitNotFound);
    const UnitTypeInfo* type = app->TypeOf(record->typeId);
    if (!type || type->eventCount == 0) fail(texts::kEventUnitInvalid);

    const uintptr_t handler = BindingsRecord(layout, record)->HandlerFor(static_cast<uint32_t>(eventIndex));
    if (!handler) return NoEventResult();
    try {
        return CallHandler(handler, argCount, args);
    } catch (...) {
        FailWithErrorBox(0, texts::kUnexpectedFailure, 0, 0);
    }
}

}  // namespace qrt
