// The message loop, with the runtime's look at key messages before they are
// dispatched (Esc closes a window) and its idle work when the queue is empty.
#include <windows.h>

#include "application.h"
#include "library_info.h"
#include "loaded_window.h"
#include "window_operations.h"

namespace qrt {

namespace {

bool Held(int key) { return GetKeyState(key) < 0; }

// Esc alone, for a loaded window or one of its child windows, sends the
// window WM_CLOSE instead of being dispatched, unless the unit that has the
// focus takes keys itself or the window's Esc-closes property is off.
bool CloseOnEscape(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.wParam != VK_ESCAPE) return false;
    if (Held(VK_CONTROL) || Held(VK_SHIFT) || Held(VK_MENU)) return false;
    Application* app = Application::Current();
    LoadedWindow* window = app ? app->Windows().OwnerOf(msg.hwnd) : nullptr;
    if (!window) return false;
    if (const UnitRecord* focused = window->RecordOfUnitWindow(GetFocus())) {
        const UnitTypeInfo* type = app->TypeOf(focused->typeId);
        if (type && (type->flags & kUnitTypeTakesKeys)) return false;
    }
    if (!window->Properties().escCloses) return false;
    SendMessageA(window->Handle(), WM_CLOSE, 0, 0);
    return true;
}

void Dispatch(const MSG& msg) {
    if (CloseOnEscape(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void Idle() {
    if (Application* app = Application::Current()) app->Windows().FreeDestroyed();
}

}  // namespace

void ProcessPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the loop still has to see it
            return;
        }
        Dispatch(msg);
    }
}

}  // namespace qrt

void RunMessageLoop() {
    MSG msg{};
    for (;;) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) qrt::Idle();
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);  // blocks while the queue is empty
        if (got == 0 || got == -1) break;
        qrt::Dispatch(msg);
    }
    if (qrt::Application* app = qrt::Application::Current())
        app->SetQuitCode(msg.message == WM_QUIT ? static_cast<int32_t>(msg.wParam) : 0);
}
