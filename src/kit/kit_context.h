// What the kit's DLL holds while the program runs: the program's calls, the
// DLL's module handle and its GDI+ session.
#pragma once

#include <windows.h>

#include <cstdint>

#include "oxui_abi.h"

namespace oxui {

class KitContext {
public:
    static KitContext& Get();

    HINSTANCE Module() const { return module_; }
    void SetModule(HINSTANCE module) { module_ = module; }

    bool Start(const OxuiHostCalls* host);
    void End();
    bool Started() const { return host_ != nullptr; }

    // Raises an event of a unit in the program; 0 when the kit is not started.
    int32_t RaiseEvent(uint32_t windowId, uint32_t unitId, int32_t eventIndex, int32_t argCount,
                       const uint32_t* args) const;

private:
    HINSTANCE module_ = nullptr;
    const OxuiHostCalls* host_ = nullptr;
    ULONG_PTR gdiplusToken_ = 0;
};

}  // namespace oxui
