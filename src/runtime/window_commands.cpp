// The runtime commands on windows: the message box and the destruction of a
// window or unit.
#include <windows.h>

#include "application.h"
#include "commands/text_argument.h"
#include "layout_data.h"
#include "loaded_window.h"
#include "runtime_commands.h"
#include "runtime_error.h"
#include "runtime_texts.h"

namespace {

// Gives null when the argument cannot be read as text, which ShowMessageBox replaces with an empty
// string.
const char* TextOf(const ArgValue& a) {
    const char* text = nullptr;
    return qrt::ReadTextArgument(a, &text) ? text : nullptr;
}

// An argument of another type is not converted but counts as 0.
int32_t IntegerOf(const ArgValue& a) { return a.type == kArgInteger ? static_cast<int32_t>(a.low) : 0; }

// The window handle of a window-unit argument whose window exists now.
HWND OwnerWindowOf(const ArgValue& a) {
    qrt::Application* app = qrt::Application::Current();
    if (!app || a.type != kArgUnit) return nullptr;
    qrt::LoadedWindow* window = app->Windows().FindLoaded(a.low);
    return window && window->Exists() ? window->Handle() : nullptr;
}

}  // namespace

void ShowMessageBox(ArgValue* result, int32_t argCount, ArgValue* args) {
    const char* text = argCount > 0 ? TextOf(args[0]) : nullptr;
    UINT style = argCount > 1 ? static_cast<UINT>(IntegerOf(args[1])) : 0;
    const char* caption = argCount > 2 ? TextOf(args[2]) : nullptr;
    HWND owner = argCount > 3 ? OwnerWindowOf(args[3]) : nullptr;
    // With a null owner, MB_TASKMODAL still disables the thread's top-level windows, so the
    // program cannot be used behind the box. A caller's system-modal style is left as it is.
    if (!(style & MB_SYSTEMMODAL)) style |= MB_TASKMODAL;
    *result = ArgInteger(MessageBoxA(owner, text ? text : "", caption ? caption : "", style));
}

void DestroyWindowOrUnit(ArgValue* /*result*/, int32_t argCount, ArgValue* args) {
    using namespace qrt;
    Application* app = Application::Current();
    const UnitRef ref = argCount > 0 && args[0].type == kArgUnit ? UnitRef{args[0].low, args[0].high} : UnitRef{};
    const auto fail = [&] {
        FailWithErrorBox(0, texts::kDestroyTargetMissing, static_cast<int32_t>(ref.windowId),
                         static_cast<int32_t>(ref.unitId));
    };
    LoadedWindow* window = app ? app->Windows().FindLoaded(ref.windowId) : nullptr;
    // The error call does not return, so window is not null from here on. A missing application
    // takes the same path.
    if (!window || !window->Exists()) fail();
    const bool now = argCount > 1 && IntegerOf(args[1]) != 0;

    if (SubKindOf(ref.unitId) == kSubKindWindowRecord) {
        if (now) {
            DestroyWindow(window->Handle());
            return;
        }
        // Destroyed when the message loop gets there, without close events.
        window->MarkClosing();
        // Posted, not sent: a click handler that asks for this returns before the window is
        // destroyed.
        PostMessageA(window->Handle(), LoadedWindow::kDeferredDestroyMessage, 0, 0);
        return;
    }
    const UnitRecord* record = window->Layout().FindRecord(ref.unitId);
    if (!record) fail();
    // A record's position in the layout list is also the slot of its unit's window handle.
    const size_t index = window->Layout().IndexOf(*record);
    // The immediate flag has no effect on units. One without a window is passed over without an
    // error.
    if (HWND unit = window->UnitWindow(index)) {
        DestroyWindow(unit);
        // Clearing the slot makes a second destroy of this unit do nothing, instead of using a
        // dead handle that Windows may have given to another window.
        window->SetUnitWindow(index, nullptr);
    }
}
