/*
 * Takes over a top-level window's procedure and handles painting and the mouse for the units' host
 * windows inside it. Each message finds its surface through a window property, is handled here,
 * and then mostly goes on to the window's former procedure. Painting and hit testing walk the same
 * tree of child windows in opposite orders, so the unit drawn last is the first to be hit. The
 * hover_ and pressed_ handles link the two: mouse messages change them and invalidate, and the
 * next paint reads them. The surface deletes itself once its window is destroyed.
 */
#include "surface.h"

#include <windowsx.h>

#include <vector>

#include "kit_context.h"
#include "unit.h"

namespace oxui {

namespace {
constexpr const char* kSurfaceProperty = "OxuiSurface";

// Children of `parent` from the top of the stacking order down.
std::vector<HWND> ChildrenTopDown(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The right and bottom edges are outside: of two units meeting at x = 50, only the right one
// contains that point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}
}  // namespace

Surface* Surface::For(HWND top) {
    if (auto* existing = static_cast<Surface*>(GetPropA(top, kSurfaceProperty))) return existing;
    auto* surface = new Surface(top);
    // The property goes in before the procedure is replaced, because Procedure finds the surface
    // through it. If either step fails, what was done is undone and the window keeps its own
    // procedure.
    if (!SetPropA(top, kSurfaceProperty, surface)) {
        delete surface;
        return nullptr;
    }
    surface->windowProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Surface::Procedure)));
    if (!surface->windowProcedure_) {
        RemovePropA(top, kSurfaceProperty);
        delete surface;
        return nullptr;
    }
    return surface;
}

Surface::Surface(HWND top) : top_(top) {}

RECT Surface::BoxOf(HWND host) const {
    RECT r{};
    GetWindowRect(host, &r);
    // A RECT is passed as two points, turning both corners from screen to client coordinates.
    MapWindowPoints(HWND_DESKTOP, top_, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Surface::InvalidateUnit(HWND host) {
    const RECT box = BoxOf(host);
    InvalidateRect(top_, &box, FALSE);
}

void Surface::TakeOverFrame(int dragBand) {
    frameless_ = true;
    dragBand_ = dragBand;
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, so frameless_ must already be set for
    // the frame to vanish.
    SetWindowPos(top_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Surface::FramelessHitTest(POINT screen) const {
    POINT at = screen;
    ScreenToClient(top_, &at);
    RECT client{};
    GetClientRect(top_, &client);
    if (!Contains(client, at)) return HTNOWHERE;
    // HTCAPTION lets the system move the window as if by its title bar. With a band of 30, y = 29
    // over a unit that does not block dragging gives HTCAPTION, and y = 30 gives HTCLIENT.
    if (at.y < dragBand_) {
        Unit* unit = UnitOf(HitTest(top_, at));
        if (!unit || !unit->BlocksDrag()) return HTCAPTION;
    }
    return HTCLIENT;
}

//--- Drawing

void Surface::Render(HDC dc, const RECT& client) {
    Gdiplus::Graphics g(dc);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    g.Clear(Gdiplus::Color(255, GetRValue(face), GetGValue(face), GetBValue(face)));
    DrawChildren(g, top_, client);
}

void Surface::DrawChildren(Gdiplus::Graphics& g, HWND parent, const RECT& clip) {
    const std::vector<HWND> children = ChildrenTopDown(parent);
    // The list runs from the top down, so it is walked backwards to paint the lowest unit first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Unit* unit = UnitOf(*it);
        if (!unit) continue;
        const RECT box = BoxOf(*it);
        const RECT visible = Intersection(box, clip);
        if (IsRectEmpty(&visible)) continue;
        UnitLook look = UnitLook::kNormal;
        // The pressed look needs both handles to match: a unit pressed and then left by the
        // pointer looks normal until the pointer returns.
        if (unit->TakesMouse() && *it == hover_) look = pressed_ == *it ? UnitLook::kPressed : UnitLook::kHover;
        g.SetClip(Gdiplus::Rect(visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top));
        unit->Draw(g, Gdiplus::Rect(box.left, box.top, box.right - box.left, box.bottom - box.top), look);
        g.ResetClip();
        DrawChildren(g, *it, visible);  // a unit's children lie over it, within it
    }
}

// Everything is drawn into a back buffer first and copied in one go, so the
// window never shows a half-drawn state.
void Surface::Paint() {
    qrt::PaintDc paint(top_);
    RECT client{};
    GetClientRect(top_, &client);
    const SIZE size = {client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0) return;
    // The back buffer is kept between paints and made anew when the client size changes.
    if (!backDc_ || size.cx != backSize_.cx || size.cy != backSize_.cy) {
        qrt::WindowDc screen(top_);
        backDc_.reset(CreateCompatibleDC(screen.get()));
        backBitmap_.reset(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
        backSize_ = size;
    }
    if (!backDc_ || !backBitmap_) return;
    {
        qrt::SelectedObject selected(backDc_.get(), backBitmap_.get());
        Render(backDc_.get(), client);
        // The whole surface was drawn, but only the part that needs repainting is copied to the
        // window.
        const RECT& area = paint.area();
        BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, backDc_.get(),
               area.left, area.top, SRCCOPY);
    }
}

//--- The mouse

HWND Surface::HitTest(HWND parent, POINT at) const {
    for (HWND child : ChildrenTopDown(parent)) {
        Unit* unit = UnitOf(child);
        // A child is searched only when the point lies in its parent's box, which matches the
        // clipping in DrawChildren. A unit that takes no mouse can still have a child that does;
        // otherwise the search goes on to the siblings beneath.
        if (!unit || !Contains(BoxOf(child), at)) continue;
        if (HWND inner = HitTest(child, at)) return inner;
        if (unit->TakesMouse()) return child;
    }
    return nullptr;
}

void Surface::SetHover(HWND unit) {
    if (unit == hover_) return;
    // The old unit's window may have been destroyed since it was hovered; the new one has just
    // come from a hit test.
    if (hover_ && IsWindow(hover_)) InvalidateUnit(hover_);
    hover_ = unit;
    if (hover_) InvalidateUnit(hover_);
}

void Surface::OnMouseMove(POINT at) {
    if (!tracking_) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, top_, 0};
        // The system gives one WM_MOUSELEAVE per request, so OnMouseLeave clears the flag and the
        // next move asks again. A failed request is also retried on the next move.
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    HWND hit = HitTest(top_, at);
    // While a press is held, only the pressed unit can be hovered.
    if (pressed_ && hit != pressed_) hit = nullptr;
    SetHover(hit);
}

void Surface::OnMouseLeave() {
    tracking_ = false;
    // During a press, OnMouseMove decides the hover, as the capture keeps moves coming from
    // outside the window.
    if (!pressed_) SetHover(nullptr);
}

void Surface::OnButtonDown(POINT at) {
    HWND hit = HitTest(top_, at);
    if (!hit) return;
    pressed_ = hit;
    SetHover(hit);
    // SetHover does nothing if the unit was already hovered, so the change to the pressed look
    // needs its own invalidation.
    InvalidateUnit(hit);
    SetCapture(top_);
}

void Surface::OnButtonUp(POINT at, WPARAM keys) {
    HWND pressed = pressed_;
    if (!pressed) return;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // that handler would otherwise treat this release as a cancelled press.
    pressed_ = nullptr;
    if (GetCapture() == top_) ReleaseCapture();
    HWND hit = HitTest(top_, at);
    SetHover(hit);
    if (IsWindow(pressed)) InvalidateUnit(pressed);
    // The click comes last because the program's handler may destroy the unit or the whole window.
    if (hit == pressed) Click(pressed, at, keys);
}

// The four words of a click: the point within the unit, the keys held, 0.
void Surface::Click(HWND host, POINT at, WPARAM keys) {
    Unit* unit = UnitOf(host);
    if (!unit) return;
    const RECT box = BoxOf(host);
    // With the unit's box at (40, 10), a release at (52, 25) gives the words 12, 15, the keys and
    // 0.
    const uint32_t words[4] = {static_cast<uint32_t>(at.x - box.left), static_cast<uint32_t>(at.y - box.top),
                               static_cast<uint32_t>(keys), 0};
    KitContext::Get().RaiseEvent(unit->WindowId(), unit->UnitId(), 0, 4, words);
}

//--- The window's messages

LRESULT CALLBACK Surface::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* surface = static_cast<Surface*>(GetPropA(hwnd, kSurfaceProperty));
    if (!surface) return DefWindowProcA(hwnd, message, wParam, lParam);
    const LRESULT result = surface->OnMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The former procedure has seen this last message by now. If a click's event is still
        // running, OnButtonUp has yet to return into this object, so deletion waits for the
        // WM_LBUTTONUP case.
        if (surface->raising_ > 0)
            surface->detachLater_ = true;
        else
            surface->Detach();
    }
    return result;
}

LRESULT Surface::Forward(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(windowProcedure_, top_, message, wParam, lParam);
}

LRESULT Surface::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // These macros keep the sign, which matters for points left of or above the window during a
    // capture. The value means something only for mouse messages.
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (frameless_) {
        switch (message) {
        case WM_NCCALCSIZE:
            return 0;  // the client area is the whole window
        case WM_NCPAINT:
            return 0;
        case WM_NCACTIVATE:
            return TRUE;  // nothing of a caption to redraw
        case WM_NCHITTEST:
            return FramelessHitTest(at);
        default:
            break;
        }
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the surface covers the whole client area
    case WM_PAINT:
        Paint();
        return 0;
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(top_, &client);
        Render(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(at);
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as its own message; counting it as a press lets
    // fast clicks each raise an event.
    case WM_LBUTTONDBLCLK:
        OnButtonDown(at);
        break;
    case WM_LBUTTONUP: {
        ++raising_;
        OnButtonUp(at, wParam);
        --raising_;
        // The window died during the event. Detach deletes this object, so the message must not go
        // on to Forward, which reads its members.
        if (detachLater_) {
            Detach();
            return 0;
        }
        break;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture in mid-press: the press is dropped without a click.
        if (pressed_ && reinterpret_cast<HWND>(lParam) != top_) {
            InvalidateUnit(pressed_);
            pressed_ = nullptr;
        }
        break;
    default:
        break;
    }
    return Forward(message, wParam, lParam);
}

void Surface::Detach() {
    // The former procedure is put back only if this one is still installed, so that a later
    // replacement by other code is not overwritten.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(top_, GWLP_WNDPROC)) == &Surface::Procedure)
        SetWindowLongPtrA(top_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProcedure_));
    RemovePropA(top_, kSurfaceProperty);
    delete this;
}

}  // namespace oxui
