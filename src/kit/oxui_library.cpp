// Compiled with the GBK execution character set: the warning below reaches
// MessageBoxA as GBK bytes.
#include "oxui_library.h"

#include <string>

#include "oxui_abi.h"
#include "platform/handles.h"
#include "runtime/application.h"
#include "runtime/event_dispatch.h"

namespace {

const char* const kKitLoadFailed = "当前系统版本过低,界面库加载失败,若为xp系统请使用xp版界面库";
const char* const kWarningCaption = "警告";

// What the program holds of the loaded kit, for the life of the process.
struct LoadedKit {
    qrt::UniqueModule module;
    const OxuiKitCalls* calls = nullptr;
};

LoadedKit& Kit() {
    static LoadedKit kit;
    return kit;
}

int32_t __cdecl RaiseEventForKit(uint32_t windowId, uint32_t unitId, int32_t eventIndex, int32_t argCount,
                                 const uint32_t* args) {
    return static_cast<int32_t>(qrt::RaiseEvent(windowId, unitId, eventIndex, argCount, args).value);
}

const OxuiHostCalls kHostCalls = {sizeof(OxuiHostCalls), RaiseEventForKit};

bool LoadKit(LoadedKit& kit) {
    qrt::Application* app = qrt::Application::Current();
    const std::string path = (app ? app->ProgramFolder() : std::string(".")) + "\\" OXUI_KIT_DLL_NAME;
    kit.module.reset(LoadLibraryA(path.c_str()));
    if (!kit.module) return false;
    auto entry = reinterpret_cast<OxuiGetKitCallsFunction>(
        reinterpret_cast<void*>(GetProcAddress(kit.module.get(), OXUI_KIT_ENTRY_NAME)));
    const OxuiKitCalls* calls = entry ? entry() : nullptr;
    if (!calls || calls->size < sizeof(OxuiKitCalls) || calls->version != OXUI_KIT_VERSION ||
        !calls->start(&kHostCalls)) {
        kit.module.reset();
        return false;
    }
    kit.calls = calls;
    return true;
}

void NotifyKit(LibraryNotice notice) {
    LoadedKit& kit = Kit();
    if (notice == LibraryNotice::kProgramStarts) {
        if (!kit.calls && !LoadKit(kit)) MessageBoxA(nullptr, kKitLoadFailed, kWarningCaption, MB_OK);
    } else if (kit.calls) {
        kit.calls->end();
    }
}

// Without the kit's DLL no kit unit can be made, so the window load fails.
HWND CreateKitUnit(uint32_t classCode, const UnitCreateParams& p) {
    const OxuiKitCalls* calls = Kit().calls;
    if (!calls) return nullptr;
    const OxuiUnitParams params = {sizeof(OxuiUnitParams), p.parentWindow, p.left,  p.top,
                                   p.width,   p.height,   p.style,    p.controlId, p.windowId,
                                   p.unitId,  p.data,     p.dataLength};
    return calls->createUnit(classCode, &params);
}

HWND CreateWindowEx_(const UnitCreateParams& p) { return CreateKitUnit(kOxuiWindowEx, p); }
HWND CreatePictureBoxEx(const UnitCreateParams& p) { return CreateKitUnit(kOxuiPictureBoxEx, p); }
HWND CreateButtonEx(const UnitCreateParams& p) { return CreateKitUnit(kOxuiButtonEx, p); }

// Type numbers 1, 5 and 7 are the ones this program uses; the others are not
// provided.
const UnitTypeInfo kKitTypes[] = {
    {"WindowEx", 0, 1, CreateWindowEx_},
    {nullptr, 0, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    {"PictureBoxEx", 0, 1, CreatePictureBoxEx},
    {nullptr, 0, 0, nullptr},
    {"ButtonEx", 0, 1, CreateButtonEx},
};

}  // namespace

const LibraryInfo kOxuiKitLibrary = {
    "Oxui",
    NotifyKit,
    sizeof kKitTypes / sizeof kKitTypes[0],
    kKitTypes,
};
