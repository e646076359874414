/*
 * Turns window layouts into top-level system windows and follows each until the system destroys
 * it. Create passes the object through CreateWindowExA, Procedure stores it in the window's user
 * data, and from then on messages reach OnMessage, which raises events and carries out closing.
 * Destruction ends in WM_NCDESTROY, where OnGone clears the handles and tells the registry, which
 * posts the quit message once no loaded window is left. The object outlives its HWND until
 * FreeDestroyed drops it, so lookups pass over gone windows.
 */
#include "loaded_window.h"

#include <algorithm>

#include "application.h"
#include "core_library.h"
#include "event_dispatch.h"
#include "runtime_error.h"
#include "runtime_texts.h"

namespace qrt {

namespace {

bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // The class is registered once per process; later windows find it here, since registering the
    // same name again would fail.
    if (GetClassInfoExA(instance, LoadedWindow::kClassName, &existing)) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // Windows expects a system colour index plus one here, so that index 0 differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = LoadedWindow::kClassName;
    return RegisterClassExA(&wc) != 0;
}

// Only a present answer of 0 cancels; a missing answer lets the close go on, whatever its value
// holds.
bool Cancels(const EventResult& r) { return r.present && r.value == 0; }

}  // namespace

// Keeps a reference, so the layout must outlive this object. Slot i of units_ belongs to record i.
// own_ may be null, which Create refuses.
LoadedWindow::LoadedWindow(const LayoutWindow& layout)
    : layout_(layout), own_(layout.OwnRecord()), units_(layout.records.size(), nullptr) {}

// After WM_NCDESTROY hwnd_ is null and nothing happens here; otherwise the last messages still
// reach a whole object, as members die after this body.
LoadedWindow::~LoadedWindow() {
    if (Exists()) DestroyWindow(hwnd_);
}

bool LoadedWindow::Create(HINSTANCE instance) {
    if (!own_ || !RegisterWindowClass(instance, Procedure)) return false;
    const int32_t width = own_->width;
    const int32_t height = own_->height;
    POINT at = {own_->left, own_->top};
    if (properties_.windowState == kWindowStateCentred) at = CentredPosition(width, height);

    // The empty title, no owner, created hidden.
    HWND hwnd = CreateWindowExA(WindowExStyleOf(properties_), kClassName, "", WindowStyleOf(properties_),
                                at.x, at.y, width, height, nullptr, nullptr, instance, this);
    if (!hwnd) return false;
    // The system may adjust the requested rectangle; it is set again only on a difference, which
    // spares needless move and size messages.
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    if (outer.right - outer.left != width || outer.bottom - outer.top != height || outer.left != at.x ||
        outer.top != at.y)
        SetWindowPos(hwnd, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

    // LR_SHARED leaves the icons to the system, so they are not destroyed here. A missing resource
    // gives null and is skipped below.
    auto* big = static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_SHARED));
    auto* small = static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (big) SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    return true;
}

const UnitRecord* LoadedWindow::RecordOfUnitWindow(HWND unit) const {
    // Empty slots are skipped, so a null `unit`, as GetFocus can return, matches no record.
    for (size_t i = 0; i < units_.size(); ++i)
        if (units_[i] && units_[i] == unit) return &layout_.records[i];
    return nullptr;
}

void LoadedWindow::SetWindowState(int32_t value) {
    value = std::clamp(value, 0, 3);
    properties_.windowState = value;
    // While the window is hidden or not yet created only the value is stored; Create reads it for
    // centring.
    if (!IsWindowVisible(hwnd_)) return;
    switch (value) {
    case kWindowStateNormal:
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        break;
    case kWindowStateCentred: {
        // Restored first, because the rectangle of a minimized or maximized window is not the
        // normal size to centre.
        if (IsIconic(hwnd_) || IsZoomed(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
        RECT r{};
        GetWindowRect(hwnd_, &r);
        const POINT at = CentredPosition(r.right - r.left, r.bottom - r.top);
        if (r.left != at.x || r.top != at.y)
            SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case kWindowStateMinimized:
        ShowWindow(hwnd_, SW_MINIMIZE);
        break;
    case kWindowStateMaximized:
        ShowWindow(hwnd_, SW_SHOWMAXIMIZED);
        break;
    }
}

LRESULT CALLBACK LoadedWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LoadedWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<LoadedWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // Set before CreateWindowExA returns, because messages sent during creation already use
        // hwnd_ in OnMessage.
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<LoadedWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY have no object and get default
    // handling.
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    // Nothing unwinds into the system's frames.
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        FailWithErrorBox(0, texts::kUnexpectedFailure, 0, 0);
    }
}

LRESULT LoadedWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const uint32_t ownId = own_->unitId;
    switch (message) {
    case WM_CLOSE:
        OnClose();
        return 0;
    case kDeferredDestroyMessage:
        // The flag is cleared before destroying, so a repeated or unmarked message does nothing.
        if (closing_) {
            closing_ = false;
            DestroyWindow(hwnd_);
        }
        return 0;
    case WM_MOVE:
        RaiseEvent(Id(), ownId, kWindowMoved, 0, nullptr);
        break;
    case WM_SIZE:
        RaiseEvent(Id(), ownId, kWindowSized, 0, nullptr);
        break;
    case WM_NCDESTROY: {
        // Default handling comes first, while hwnd_ is still valid; then the link is cut so that
        // no later message reaches the object.
        const LRESULT r = DefWindowProcA(hwnd_, message, wParam, lParam);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        OnGone();
        return r;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

// The road of Esc, the caption's close box and the system menu's Close: the
// closing event, then the close query; a handler of either that answers 0
// keeps the window.
void LoadedWindow::OnClose() {
    const uint32_t ownId = own_->unitId;
    if (Cancels(RaiseEvent(Id(), ownId, kWindowClosing, 0, nullptr))) return;
    if (Cancels(RaiseEvent(Id(), ownId, kWindowCloseQuery, 0, nullptr))) return;
    DestroyWindow(hwnd_);
}

void LoadedWindow::OnGone() {
    hwnd_ = nullptr;
    // Must be set before OnWindowGone, which would otherwise count this window as loaded.
    gone_ = true;
    std::fill(units_.begin(), units_.end(), nullptr);
    if (Application* app = Application::Current()) app->Windows().OnWindowGone();
}

//--- WindowRegistry

LoadedWindow* WindowRegistry::Add(const LayoutWindow& layout) {
    // Held by pointer, so the returned address stays valid when the vector grows.
    windows_.push_back(std::make_unique<LoadedWindow>(layout));
    return windows_.back().get();
}

LoadedWindow* WindowRegistry::FindLoaded(uint32_t windowId) const {
    // A gone window may still wait to be freed beside a newly loaded one with the same id; only
    // the latter counts.
    for (const auto& w : windows_)
        if (!w->Gone() && w->Id() == windowId) return w.get();
    return nullptr;
}

LoadedWindow* WindowRegistry::OwnerOf(HWND hwnd) const {
    for (const auto& w : windows_) {
        if (w->Gone() || !w->Handle()) continue;
        if (w->Handle() == hwnd || IsChild(w->Handle(), hwnd)) return w.get();
    }
    return nullptr;
}

void WindowRegistry::OnWindowGone() {
    // With two windows loaded, the first to go leaves one and nothing is posted; the second leaves
    // none and ends the message loop.
    const bool anyLoaded = std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return !w->Gone(); });
    if (!anyLoaded) PostQuitMessage(0);
}

void WindowRegistry::FreeDestroyed() {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->Gone(); }),
                   windows_.end());
}

}  // namespace qrt
