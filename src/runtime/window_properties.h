// The properties of the runtime's window that the program relies on, with
// the runtime's defaults (the layout data carries no property data), and the
// window styles that follow from them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qrt {

enum WindowStateValue : int32_t {
    kWindowStateNormal = 0,     // at the stored left and top
    kWindowStateCentred = 1,
    kWindowStateMinimized = 2,
    kWindowStateMaximized = 3,
};

// Property indexes: 0 to 7 belong to every unit; the window type's own
// properties follow from 8.
enum WindowPropertyIndex : int32_t {
    kLastCommonProperty = 7,
    kPropertyWindowState = 18,
};

struct WindowProperties {
    int32_t borderStyle = 2;     // fixed dialog frame: no sizing border
    bool controlBox = true;      // system menu and close box
    bool maximizeBox = false;
    bool minimizeBox = true;
    int32_t windowState = kWindowStateCentred;
    bool escCloses = true;
    bool topmost = false;
};

inline DWORD WindowStyleOf(const WindowProperties& p) {
    // Border style 2: a caption over a fixed dialog frame.
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
    if (p.borderStyle != 2) style |= WS_THICKFRAME;
    if (p.controlBox) style |= WS_SYSMENU;
    if (p.minimizeBox) style |= WS_MINIMIZEBOX;
    if (p.maximizeBox) style |= WS_MAXIMIZEBOX;
    return style;
}

inline DWORD WindowExStyleOf(const WindowProperties& p) { return p.topmost ? WS_EX_TOPMOST : 0; }

// The position that centres a window of this outer size on the primary
// display; halves round toward zero, so a small screen gives negatives.
inline POINT CentredPosition(int32_t width, int32_t height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

}  // namespace qrt
