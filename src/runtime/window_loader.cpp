// LoadStartWindow: the window first, hidden, then its units from the last
// list entry back to the first; parents, stacking order, pointers and
// visibility; then the window's own events and its showing.
#include <windows.h>

#include "application.h"
#include "core_library.h"
#include "event_dispatch.h"
#include "layout_data.h"
#include "loaded_window.h"
#include "runtime_error.h"
#include "runtime_texts.h"
#include "window_operations.h"

namespace qrt {

namespace {

// Ends every failed load with the same error; callers rely on it not returning and do no cleanup.
[[noreturn]] void FailLoad(uint32_t windowId) {
    FailWithErrorBox(0, texts::kStartWindowNotLoaded, static_cast<int32_t>(windowId), 0);
}

// The record list also holds records that are not placed units. The loops skip those but keep
// counting, so an index stays valid for both records and unit windows.
bool IsPlacedUnit(const UnitRecord& r) { return SubKindOf(r.unitId) == kSubKindPlacedUnit; }

// Style of a unit's host window: kit units are created invisible and never
// disabled; the runtime's own unit types take both from the flags.
DWORD UnitStyle(const UnitRecord& r, bool kitType) {
    // Clipping siblings keeps overlapping units from painting over one another.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (r.flags & kFlagTabStop) style |= WS_TABSTOP;
    if (!kitType) {
        if (r.flags & kFlagVisible) style |= WS_VISIBLE;
        if (r.flags & kFlagDisabled) style |= WS_DISABLED;
    }
    return style;
}

// Stops at the first unit that cannot be created and leaves the earlier ones in place, since the
// caller then ends the load with an error.
bool CreateUnits(Application& app, LoadedWindow& window) {
    const LayoutWindow& layout = window.Layout();
    for (size_t i = layout.records.size(); i-- > 0;) {
        const UnitRecord& r = layout.records[i];
        if (!IsPlacedUnit(r)) continue;
        const UnitTypeInfo* type = app.TypeOf(r.typeId);
        if (!type || !type->create) return false;
        UnitCreateParams params{};
        // Every unit starts as a child of the window itself. Going backwards, a unit's real parent
        // may not exist yet, so PlaceUnits sets it afterwards.
        params.parentWindow = window.Handle();
        params.left = r.left;
        params.top = r.top;
        params.width = r.width;
        params.height = r.height;
        params.style = UnitStyle(r, app.IsKitType(r.typeId));
        params.controlId = app.NextControlId();
        params.windowId = window.Id();
        params.unitId = r.unitId;
        params.data = layout.UnitData(r);
        params.dataLength = static_cast<uint32_t>(r.unitDataLength);
        HWND unit = type->create(params);
        if (!unit) return false;
        // Stored under the record's index, which PlaceUnits and ApplyVisibility use to find the
        // handle again.
        window.SetUnitWindow(i, unit);
    }
    return true;
}

// Parent id 0 stands for the window. An id without a record, or whose record has no unit window,
// gives null, and PlaceUnits then fails.
HWND ParentWindowOf(const LoadedWindow& window, const UnitRecord& r) {
    if (r.parent == 0) return window.Handle();
    const UnitRecord* parent = window.Layout().FindRecord(r.parent);
    return parent ? window.UnitWindow(window.Layout().IndexOf(*parent)) : nullptr;
}

bool PlaceUnits(LoadedWindow& window) {
    const LayoutWindow& layout = window.Layout();
    // Parents, in list order.
    for (size_t i = 0; i < layout.records.size(); ++i) {
        const UnitRecord& r = layout.records[i];
        if (!IsPlacedUnit(r)) continue;
        HWND parent = ParentWindowOf(window, r);
        if (!parent) return false;
        // Units that sit directly on the window already have the right parent and are left alone.
        if (GetParent(window.UnitWindow(i)) != parent) SetParent(window.UnitWindow(i), parent);
    }
    // Stacking: siblings in list order, the first listed on top.
    for (size_t i = 0; i < layout.records.size(); ++i) {
        const UnitRecord& r = layout.records[i];
        if (!IsPlacedUnit(r)) continue;
        HWND after = HWND_TOP;
        // Searches backwards for the nearest earlier sibling: for i = 3 it looks at record 2, then
        // record 1. If none shares the parent, the unit goes to the top.
        for (size_t j = i; j-- > 1;) {
            const UnitRecord& earlier = layout.records[j];
            if (IsPlacedUnit(earlier) && earlier.parent == r.parent) {
                after = window.UnitWindow(j);
                break;
            }
        }
        // SetWindowPos puts the unit directly beneath the given one, so siblings A, B, C end up as
        // A on top, B under A and C under B. The zero position and size are ignored because of the
        // flags.
        SetWindowPos(window.UnitWindow(i), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return true;
}

// Kit units are hidden here even when their visible flag is set; the other units follow the flag.
// SW_SHOWNA shows a unit without activating it.
void ApplyVisibility(Application& app, LoadedWindow& window) {
    const LayoutWindow& layout = window.Layout();
    for (size_t i = layout.records.size(); i-- > 0;) {
        const UnitRecord& r = layout.records[i];
        if (!IsPlacedUnit(r)) continue;
        const bool visible = !app.IsKitType(r.typeId) && (r.flags & kFlagVisible);
        ShowWindow(window.UnitWindow(i), visible ? SW_SHOWNA : SW_HIDE);
    }
}

// Normal, centred and unknown states all give SW_SHOW; centring is not done by the show command.
int ShowCommandFor(int32_t windowState) {
    switch (windowState) {
    case kWindowStateMinimized: return SW_SHOWMINIMIZED;
    case kWindowStateMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOW;
    }
}

}  // namespace

}  // namespace qrt

void LoadStartWindow(uint32_t windowId) {
    using namespace qrt;
    Application* app = Application::Current();
    if (!app) return;
    const LayoutWindow* layout = app->Layout().WindowById(windowId);
    if (!layout || !layout->OwnRecord()) FailLoad(windowId);

    ProcessPendingMessages();
    // Stays raised while the units are built and the waiting messages are dispatched, and is
    // lowered before the first event is raised.
    app->RaiseSuspension();
    LoadedWindow* window = app->Windows().Add(*layout);
    // The order matters: units need the window's handle as their parent, and placing needs every
    // unit's handle. The first failure skips the remaining steps.
    if (!window->Create(app->Instance()) || !CreateUnits(*app, *window) || !PlaceUnits(*window)) FailLoad(windowId);
    // Mouse pointers: code 0, the default pointer, is the only one the runtime
    // knows, so every unit keeps its class's cursor.
    ApplyVisibility(*app, *window);
    ProcessPendingMessages();
    app->LowerSuspension();

    const uint32_t ownId = window->OwnRecord().unitId;
    RaiseEvent(windowId, ownId, kWindowCreated, 0, nullptr);
    // A handler may destroy the window, so this is tested after each event; once it is gone, no
    // further event is raised and nothing is shown.
    if (!window->Exists()) return;
    RaiseEvent(windowId, ownId, kWindowMoved, 0, nullptr);
    if (!window->Exists()) return;
    RaiseEvent(windowId, ownId, kWindowSized, 0, nullptr);
    if (!window->Exists()) return;
    // The state is read only now, after the handlers have run. Without the visible flag the window
    // stays hidden.
    if (window->OwnRecord().flags & kFlagVisible)
        ShowWindow(window->Handle(), ShowCommandFor(window->Properties().windowState));
}
