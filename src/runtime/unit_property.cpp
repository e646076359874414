// SetUnitProperty. The program writes one property, the window's
// WindowState; the other properties keep the defaults they are created with.
#include "application.h"
#include "layout_data.h"
#include "loaded_window.h"
#include "runtime_error.h"
#include "runtime_texts.h"
#include "window_operations.h"

void SetUnitProperty(uint32_t windowId, uint32_t unitId, int32_t index, int32_t /*part*/, uint32_t valueLow,
                     uint32_t /*valueHigh*/) {
    using namespace qrt;
    Application* app = Application::Current();
    if (!app) return;
    const auto fail = [&](const char* text) {
        FailWithErrorBox(0, text, static_cast<int32_t>(windowId), static_cast<int32_t>(unitId));
    };
    LoadedWindow* window = app->Windows().FindLoaded(windowId);
    if (!window) fail(texts::kPropertyWindowNotLoaded);
    const LayoutWindow& layout = window->Layout();
    const UnitRecord* record = layout.RecordNamedBy(unitId);
    if (!record) fail(texts::kDestroyTargetMissing);
    if (index <= kLastCommonProperty || record != layout.OwnRecord()) return;

    // A property of the window type: the window must exist as a window.
    if (!window->Exists()) fail(texts::kPropertyWindowGone);
    if (index == kPropertyWindowState) {
        // A pick-list property: a negative value becomes 0.
        const int32_t value = static_cast<int32_t>(valueLow);
        window->SetWindowState(value < 0 ? 0 : value);
    }
}
