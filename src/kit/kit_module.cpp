// The kit DLL's entry: the calls that the program makes into the kit.
#include <windows.h>

#include <memory>

#include "button_unit.h"
#include "kit_context.h"
#include "oxui_abi.h"
#include "picture_box_unit.h"
#include "unit.h"
#include "window_skin_unit.h"

namespace {

BOOL __cdecl StartKit(const OxuiHostCalls* host) { return oxui::KitContext::Get().Start(host) ? TRUE : FALSE; }

void __cdecl EndKit() { oxui::KitContext::Get().End(); }

// A code other than these three yields null, which CreateUnit hands on as no window.
std::unique_ptr<oxui::Unit> MakeUnit(uint32_t classCode, const OxuiUnitParams& p) {
    switch (classCode) {
    case kOxuiWindowEx: return oxui::WindowSkinUnit::Create(p);
    case kOxuiPictureBoxEx: return oxui::PictureBoxUnit::Create(p);
    case kOxuiButtonEx: return oxui::ButtonUnit::Create(p);
    default: return nullptr;
    }
}

HWND __cdecl CreateUnit(uint32_t classCode, const OxuiUnitParams* params) {
    // Null is ruled out before size is read. A larger block than this struct is accepted; a
    // smaller one is refused, since its later fields would lie past its end.
    if (!params || params->size < sizeof(OxuiUnitParams) || !oxui::KitContext::Get().Started()) return nullptr;
    // Nothing may unwind into the program.
    try {
        std::unique_ptr<oxui::Unit> unit = MakeUnit(classCode, *params);
        return unit ? oxui::CreateUnitHost(*params, std::move(unit)) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The program's LoadKit checks size and version before it calls start, so both must describe this
// table truly, and the order must follow OxuiKitCalls.
const OxuiKitCalls kKitCalls = {sizeof(OxuiKitCalls), OXUI_KIT_VERSION, StartKit, EndKit, CreateUnit};

}  // namespace

extern "C" __declspec(dllexport) const OxuiKitCalls* __cdecl OxuiGetKitCalls(void) { return &kKitCalls; }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        // Recorded while the DLL loads, so the handle is in place before the program can reach
        // StartKit.
        oxui::KitContext::Get().SetModule(module);
    }
    return TRUE;
}
