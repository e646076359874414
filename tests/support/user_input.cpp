/*
 * Injects mouse and keyboard events into the system's input queue. Client points are converted to
 * screen points and sent as absolute moves. The waiting functions resend a move until the pointer
 * has arrived and then pause, while the send-only ones return at once. A click is put together
 * from the waiting steps: foreground, move, press, release.
 */
#include "user_input.h"

#include "child_process.h"

namespace qtest {

namespace {
void SendMouseButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}
}  // namespace

void Settle(DWORD milliseconds) { Sleep(milliseconds); }

bool BringToFront(HWND window) {
    return WaitUntil(
        [&] {
            if (GetForegroundWindow() == window) return true;
            // The system may refuse the request, so it is repeated until the window is seen in
            // front or 3 seconds pass.
            SetForegroundWindow(window);
            return false;
        },
        3000);
}

// The move carries its own absolute position, so it does not depend on
// where the system believes the pointer to be; it is sent again until the
// pointer is there.
namespace {
INPUT AbsoluteMove(POINT target) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the primary screen, hence the width - 1: on a
    // screen 1920 wide, x = 0 gives 0 and x = 1919 gives 65535.
    input.mi.dx = MulDiv(target.x, 65535, width - 1);
    input.mi.dy = MulDiv(target.y, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void MoveMouseToScreen(POINT target) {
    INPUT input = AbsoluteMove(target);
    WaitUntil(
        [&] {
            SendInput(1, &input, sizeof input);
            Sleep(30);
            POINT at{};
            GetCursorPos(&at);
            return at.x == target.x && at.y == target.y;
        },
        2000);
    Settle(60);
}
}  // namespace

void MoveMouseTo(HWND window, POINT client) {
    POINT target = client;
    ClientToScreen(window, &target);
    MoveMouseToScreen(target);
}

void ParkMouse() { MoveMouseToScreen({0, 0}); }

void SendMoveTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    INPUT input = AbsoluteMove(client);
    SendInput(1, &input, sizeof input);
}

void SendLeftButtonAt(HWND window, POINT client, bool down) {
    ClientToScreen(window, &client);
    INPUT input = AbsoluteMove(client);
    input.mi.dwFlags |= down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
}

void PressLeftButton() {
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    Settle(60);
}

void ReleaseLeftButton() {
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    Settle(60);
}

void ClickAt(HWND window, POINT client) {
    // A click goes to the window that is topmost at the point, so the target has to come forward
    // first.
    BringToFront(window);
    MoveMouseTo(window, client);
    PressLeftButton();
    ReleaseLeftButton();
}

void PressKey(WORD key, const std::vector<WORD>& modifiers) {
    for (WORD m : modifiers) SendKey(m, false);
    SendKey(key, false);
    SendKey(key, true);
    // Modifiers go up in reverse order: Ctrl, Shift pressed means Shift, Ctrl released.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKey(*it, true);
    Settle();
}

}  // namespace qtest
