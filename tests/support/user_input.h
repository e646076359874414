// Input as a user gives it: the mouse moved and clicked, keys pressed, sent
// through the system's input queue (SendInput), not posted to a window.
#pragma once

#include <windows.h>

#include <vector>

namespace qtest {

// Brings `window` to the foreground and waits until it is there.
bool BringToFront(HWND window);

// Moves the pointer to a point of `window`'s client area.
void MoveMouseTo(HWND window, POINT client);

// Moves the pointer to the screen's top-left corner, out of the way of a
// window about to open: one that opens under the pointer hears of the
// pointer from the display server later than of input sent meanwhile.
void ParkMouse();
void PressLeftButton();
void ReleaseLeftButton();

// Move, press and release at a point of `window`'s client area, with time
// for the window to take each step.
void ClickAt(HWND window, POINT client);

// The same input at once, without waiting for the target to take it: for
// long runs of input where only the end counts. The button goes down or up
// in one input with the move to `client`, so the window takes it there
// whatever it hears of the pointer meanwhile: under Wine the display server
// may report an earlier pointer position after later input.
void SendMoveTo(HWND window, POINT client);
void SendLeftButtonAt(HWND window, POINT client, bool down);

// Presses `key` while the `modifiers` (VK_CONTROL, VK_SHIFT, VK_MENU) are
// held, then lets all go again.
void PressKey(WORD key, const std::vector<WORD>& modifiers = {});

// Lets the target process take what was sent.
void Settle(DWORD milliseconds = 150);

}  // namespace qtest
