// A window of the layout data while it is loaded: the runtime's top-level
// window of class "WTWindow", the host windows of its units and the window's
// properties. The registry owns these objects; the system owns the HWNDs,
// which go through DestroyWindow on the program's roads to close them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "layout_data.h"
#include "window_properties.h"

namespace qrt {

class LoadedWindow {
public:
    // Posted by DestroyWindowOrUnit; destroys a window marked as closing.
    static constexpr UINT kDeferredDestroyMessage = 0x8065;
    static constexpr const char* kClassName = "WTWindow";

    explicit LoadedWindow(const LayoutWindow& layout);
    ~LoadedWindow();
    LoadedWindow(const LoadedWindow&) = delete;
    LoadedWindow& operator=(const LoadedWindow&) = delete;

    // Creates the hidden top-level window from the window's own record.
    bool Create(HINSTANCE instance);

    uint32_t Id() const { return layout_.windowId; }
    const LayoutWindow& Layout() const { return layout_; }
    const UnitRecord& OwnRecord() const { return *own_; }
    HWND Handle() const { return hwnd_; }
    bool Exists() const { return hwnd_ && IsWindow(hwnd_); }
    bool Gone() const { return gone_; }

    // The host window of record `index`, once created.
    HWND UnitWindow(size_t index) const { return units_[index]; }
    void SetUnitWindow(size_t index, HWND unit) { units_[index] = unit; }
    // The record whose host window is `unit`, or null.
    const UnitRecord* RecordOfUnitWindow(HWND unit) const;

    WindowProperties& Properties() { return properties_; }
    void MarkClosing() { closing_ = true; }

    // Acts on a new WindowState value (clamped first).
    void SetWindowState(int32_t value);

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnGone();

    const LayoutWindow& layout_;
    const UnitRecord* own_;
    HWND hwnd_ = nullptr;
    bool gone_ = false;
    bool closing_ = false;
    WindowProperties properties_;
    std::vector<HWND> units_;
};

// The loaded windows. When the last one is destroyed the runtime posts
// WM_QUIT with code 0; destroyed windows are freed at idle time, when no
// procedure of theirs can still be running.
class WindowRegistry {
public:
    LoadedWindow* Add(const LayoutWindow& layout);
    // A loaded window by id; null for one not loaded or already destroyed.
    LoadedWindow* FindLoaded(uint32_t windowId) const;
    // The loaded window that is `hwnd` or one of its descendants.
    LoadedWindow* OwnerOf(HWND hwnd) const;
    void OnWindowGone();
    void FreeDestroyed();

private:
    std::vector<std::unique_ptr<LoadedWindow>> windows_;
};

}  // namespace qrt
