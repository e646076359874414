#include "unit.h"

#include "kit_context.h"
#include "surface.h"

namespace oxui {

namespace {
constexpr const char* kHostClass = "OxuiUnit";

// Handed to CreateWindowEx: the host takes the unit at WM_NCCREATE and says so.
struct Adoption {
    Unit* unit;
    bool adopted;
};

bool RegisterHostClass() {
    HINSTANCE module = KitContext::Get().Module();
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(module, kHostClass, &existing)) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = UnitHostProcedure;
    wc.hInstance = module;
    wc.lpszClassName = kHostClass;
    return RegisterClassExA(&wc) != 0;
}
}  // namespace

// The host window owns its unit from WM_NCCREATE to WM_NCDESTROY.
LRESULT CALLBACK UnitHostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* adoption = static_cast<Adoption*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        adoption->adopted = true;
        Unit* unit = adoption->unit;
        unit->host_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(unit));
    } else if (message == WM_NCDESTROY) {
        auto* unit = reinterpret_cast<Unit*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        delete unit;
    } else if (message == WM_PAINT) {
        // Hosts are never shown; should one be, its unit is on the surface.
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

Unit* UnitOf(HWND host) {
    char name[16] = {};
    if (!host || !GetClassNameA(host, name, sizeof name) || lstrcmpA(name, kHostClass) != 0) return nullptr;
    return reinterpret_cast<Unit*>(GetWindowLongPtrA(host, GWLP_USERDATA));
}

HWND CreateUnitHost(const OxuiUnitParams& p, std::unique_ptr<Unit> unit) {
    if (!RegisterHostClass()) return nullptr;
    HWND top = GetAncestor(p.parentWindow, GA_ROOT);
    if (!top || !Surface::For(top)) return nullptr;
    Adoption adoption = {unit.release(), false};
    HWND host = CreateWindowExA(0, kHostClass, "", p.style & ~WS_VISIBLE, p.left, p.top, p.width, p.height,
                                p.parentWindow, reinterpret_cast<HMENU>(static_cast<uintptr_t>(p.controlId)),
                                KitContext::Get().Module(), &adoption);
    if (!adoption.adopted) delete adoption.unit;  // a host that took it frees it
    if (!host) return nullptr;
    adoption.unit->OnAttached(top);
    return host;
}

}  // namespace oxui
