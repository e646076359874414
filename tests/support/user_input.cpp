#include "user_input.h"

#include "child_process.h"

namespace qtest {

namespace {
void SendMouse(DWORD flags) {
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
            SetForegroundWindow(window);
            return false;
        },
        3000);
}

void MoveMouseTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    SetCursorPos(client.x, client.y);
    SendMouse(MOUSEEVENTF_MOVE);  // a zero move, so the window hears of the pointer
    Settle(60);
}

void PressLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle(60);
}

void ReleaseLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle(60);
}

void ClickAt(HWND window, POINT client) {
    BringToFront(window);
    MoveMouseTo(window, client);
    PressLeftButton();
    ReleaseLeftButton();
}

void PressKey(WORD key, const std::vector<WORD>& modifiers) {
    for (WORD m : modifiers) SendKey(m, false);
    SendKey(key, false);
    SendKey(key, true);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKey(*it, true);
    Settle();
}

}  // namespace qtest
