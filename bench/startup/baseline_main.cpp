// The start-up benchmark's baseline: the part of the utility's start that
// no implementation can skip. It decodes the same photograph from memory
// with GDI+, scales it to 380 x 250 and shows it in a window of that size,
// centred like the utility's; nothing else (no OLE, no kit, no buttons).
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "platform/handles.h"
#include "scaled_photo.h"

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 250;
constexpr const char* kClassName = "QorvaneBaseline";

class GdiplusSession {
public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        if (ok_) Gdiplus::GdiplusShutdown(token_);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool Ok() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

// The window's one piece of state, reached through GWLP_USERDATA.
struct PhotoWindow {
    HBITMAP photo;
};

void Paint(HWND hwnd, HBITMAP photo) {
    qrt::PaintDc paint(hwnd);
    qrt::UniqueMemoryDc source(CreateCompatibleDC(paint.get()));
    if (!source) return;
    qrt::SelectedObject selected(source.get(), photo);
    const RECT& area = paint.area();
    BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, source.get(), area.left,
           area.top, SRCCOPY);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<PhotoWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PhotoWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the photograph covers the whole window
    case WM_PAINT:
        if (self) {
            Paint(hwnd, self->photo);
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    GdiplusSession gdiplus;
    if (!gdiplus.Ok()) return 2;
    qrt::UniqueBitmap photo = bench::ScaledPhoto(kWidth, kHeight);
    if (!photo) return 3;
    PhotoWindow state = {photo.get()};

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kClassName;
    if (!RegisterClassExA(&wc)) return 4;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    qrt::UniqueWindow window(CreateWindowExA(0, kClassName, "", WS_POPUP | WS_VISIBLE, x, y, kWidth, kHeight, nullptr,
                                             nullptr, instance, &state));
    if (!window) return 5;

    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    window.release();  // WM_DESTROY brought us here: the window is gone
    return static_cast<int>(msg.wParam);
}
