/*
 * Finds a process's top-level windows, reads a message box into a plain view and posts button
 * presses to it. The enumeration callbacks get their target through the LPARAM: a Search or a
 * MessageBoxView on the caller's stack, which is enough because the enumeration finishes before
 * the caller goes on. Waiting repeats the search until a window turns up or the time runs out.
 */
#include "windows_of_process.h"

#include <cstdio>
#include <cstring>

#include "child_process.h"

namespace qtest {

namespace {
// Filter and result of one enumeration. className is borrowed from the caller, and null accepts
// every class.
struct Search {
    DWORD pid;
    const char* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Returning TRUE skips this window and goes on; FALSE would end the enumeration early.
    if (pid != search->pid) return TRUE;
    if (search->className && ClassNameOf(window) != search->className) return TRUE;
    if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
    search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    auto* view = reinterpret_cast<MessageBoxView*>(param);
    if (!IsWindowVisible(child)) return TRUE;
    const std::string cls = ClassNameOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (_stricmp(cls.c_str(), "Button") == 0) {
        view->buttons.push_back(GetDlgCtrlID(child));
    } else if (_stricmp(cls.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        // An icon control with no icon set does not count as an icon.
        if (SendMessageA(child, STM_GETICON, 0, 0)) view->hasIcon = true;
    }
    return TRUE;
}
}  // namespace

std::string ClassNameOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> TopLevelWindows(DWORD pid, const char* className, bool visibleOnly) {
    Search search{pid, className, visibleOnly, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopLevelWindow(DWORD pid, const char* className, bool visibleOnly, DWORD milliseconds) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const auto windows = TopLevelWindows(pid, className, visibleOnly);
            // The list is in stacking order, so the front entry is the topmost match.
            if (!windows.empty()) found = windows.front();
            return found != nullptr;
        },
        milliseconds);
    return found;
}

MessageBoxView ReadMessageBox(HWND box) {
    MessageBoxView view;
    char bytes[4096] = {};
    wchar_t wide[4096] = {};
    GetWindowTextA(box, bytes, sizeof bytes);
    view.captionBytes = bytes;
    GetWindowTextW(box, wide, 4096);
    view.caption = wide;
    // The message text is the static control with id 0xFFFF.
    bytes[0] = '\0';
    // Both buffers are emptied so that a failed read of the text cannot leave the caption in its
    // place.
    wide[0] = L'\0';
    GetDlgItemTextA(box, 0xFFFF, bytes, sizeof bytes);
    view.textBytes = bytes;
    GetDlgItemTextW(box, 0xFFFF, wide, 4096);
    view.text = wide;
    view.owner = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&view));
    return view;
}

void PressMessageBoxButton(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (button) {
        // Posted, not sent, so the caller does not wait for the box to handle it. The parameters
        // match a button's own click notification.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    } else {
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
    }
}

std::string HexBytes(const std::string& bytes) {
    std::string out;
    char two[4];
    // Unsigned bytes keep 0xB1 from being sign-extended to FFFFFFB1; the bytes B1 B8 come out as
    // "B1 B8".
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02X", c);
        if (!out.empty()) out += ' ';
        out += two;
    }
    return out;
}

}  // namespace qtest
