#include "kit_context.h"

#include "gdiplus_api.h"

namespace oxui {

KitContext& KitContext::Get() {
    static KitContext context;
    return context;
}

bool KitContext::Start(const OxuiHostCalls* host) {
    if (!host || host->size < sizeof(OxuiHostCalls) || !host->raiseEvent) return false;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr) != Gdiplus::Ok) return false;
    host_ = host;
    return true;
}

// The process ends right after this: no unit is drawn again, so GDI+ can go
// although units may still hold images.
void KitContext::End() {
    if (!host_) return;
    host_ = nullptr;
    Gdiplus::GdiplusShutdown(gdiplusToken_);
    gdiplusToken_ = 0;
}

int32_t KitContext::RaiseEvent(uint32_t windowId, uint32_t unitId, int32_t eventIndex, int32_t argCount,
                               const uint32_t* args) const {
    return host_ ? host_->raiseEvent(windowId, unitId, eventIndex, argCount, args) : 0;
}

}  // namespace oxui
