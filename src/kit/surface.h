// The surface of a window that holds kit units: it draws every unit into the
// window, double-buffered, in the stacking order of their host windows (the
// bottom one first, a unit's children above it), and turns the mouse over
// the window into the units' hover, press and click. A click is a press and
// a release on the same unit; it reaches the program as the unit's event 0.
#pragma once

#include <windows.h>
#include "gdiplus_api.h"

#include "platform/handles.h"

namespace oxui {

class Surface {
public:
    // The surface of top-level window `top`, made on first use.
    static Surface* For(HWND top);

    HWND Window() const { return top_; }

    // Draws the whole surface into `dc`, whose origin is the window's client
    // origin: what WM_PAINT shows and WM_PRINTCLIENT gives.
    void Render(HDC dc, const RECT& client);

    // The box of a unit's host window in the surface's client coordinates.
    RECT BoxOf(HWND host) const;
    void InvalidateUnit(HWND host);

    // The window skin's part: from now on the units cover the whole window,
    // its system caption and frame are not drawn, and a press in the top
    // `dragBand` pixels where no button lies moves the window.
    void TakeOverFrame(int dragBand);

    HWND Hovered() const { return hover_; }
    HWND Pressed() const { return pressed_; }

private:
    explicit Surface(HWND top);
    ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The window's procedure while the surface is attached; it hands what it
    // does not handle itself to the window's own procedure.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void DrawChildren(Gdiplus::Graphics& g, HWND parent, const RECT& clip);
    HWND HitTest(HWND parent, POINT at) const;
    LRESULT FramelessHitTest(POINT screen) const;

    void OnMouseMove(POINT at);
    void OnMouseLeave();
    void OnButtonDown(POINT at);
    void OnButtonUp(POINT at, WPARAM keys);
    void SetHover(HWND unit);
    void Click(HWND unit, POINT at, WPARAM keys);
    void Detach();

    HWND top_;
    WNDPROC windowProcedure_ = nullptr;
    HWND hover_ = nullptr;
    HWND pressed_ = nullptr;
    bool tracking_ = false;
    bool frameless_ = false;
    int dragBand_ = 0;
    int raising_ = 0;          // events under way: the surface must outlive them
    bool detachLater_ = false;
    qrt::UniqueMemoryDc backDc_;
    qrt::UniqueBitmap backBitmap_;
    SIZE backSize_ = {0, 0};
};

}  // namespace oxui
