// What a user sees of a process: its top-level windows and message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qtest {

// Top-level windows of process `pid`, optionally only those of one class
// and only visible ones, in the system's stacking order.
std::vector<HWND> TopLevelWindows(DWORD pid, const char* className = nullptr, bool visibleOnly = false);

// Waits up to `milliseconds` for such a window; null when none came.
HWND WaitForTopLevelWindow(DWORD pid, const char* className, bool visibleOnly, DWORD milliseconds = 15000);

// A message box (dialog class #32770) as the user sees it.
struct MessageBoxView {
    std::wstring caption;       // as the user reads it
    std::wstring text;
    std::string captionBytes;   // as GetWindowTextA gives it: ANSI code page bytes
    std::string textBytes;
    HWND owner = nullptr;
    std::vector<int> buttons;   // ids of the visible push buttons
    bool hasIcon = false;       // a visible icon control
};

MessageBoxView ReadMessageBox(HWND box);

// Presses a button of a message box as a click on it would.
void PressMessageBoxButton(HWND box, int buttonId);

std::string ClassNameOf(HWND window);

// Hex bytes, for readable failure messages about GBK texts.
std::string HexBytes(const std::string& bytes);

}  // namespace qtest
