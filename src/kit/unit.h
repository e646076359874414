// A kit unit: an object that lives in a hidden host window of the runtime's
// window. Units are not drawn by their host windows; the window's surface
// draws them all into the window, in the stacking order of the hosts.
#pragma once

#include <windows.h>
#include "gdiplus_api.h"

#include <cstdint>
#include <memory>

#include "oxui_abi.h"

namespace oxui {

enum class UnitLook { kNormal, kHover, kPressed };

// The window procedure of unit host windows.
LRESULT CALLBACK UnitHostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class Unit {
public:
    virtual ~Unit() = default;

    HWND Host() const { return host_; }
    uint32_t WindowId() const { return windowId_; }
    uint32_t UnitId() const { return unitId_; }

    // Draws the unit into its box on the surface.
    virtual void Draw(Gdiplus::Graphics& g, const Gdiplus::Rect& box, UnitLook look) = 0;
    // Units that answer the mouse get hover, press and click.
    virtual bool TakesMouse() const { return true; }
    // Whether the unit keeps a press in the window's drag band for itself.
    virtual bool BlocksDrag() const { return false; }
    // Called once the host window exists, with the window it lives in.
    virtual void OnAttached(HWND /*topLevel*/) {}

protected:
    Unit(uint32_t windowId, uint32_t unitId) : windowId_(windowId), unitId_(unitId) {}

private:
    friend LRESULT CALLBACK UnitHostProcedure(HWND, UINT, WPARAM, LPARAM);
    HWND host_ = nullptr;
    uint32_t windowId_;
    uint32_t unitId_;
};

// The unit that lives in `host`, or null when `host` is no unit host.
Unit* UnitOf(HWND host);

// Creates the hidden host window for `unit` (which it then owns: the unit
// goes with its window) and attaches it to the surface of its top-level
// window. Null on failure, the unit freed.
HWND CreateUnitHost(const OxuiUnitParams& params, std::unique_ptr<Unit> unit);

}  // namespace oxui
