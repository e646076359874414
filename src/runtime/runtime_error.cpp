/*
 * Ends the process on a fatal error after showing its box; ReportRuntimeError only adds the text
 * looked up for the code.
 */
#include "runtime_error.h"

#include <windows.h>

#include <string>

#include "application.h"
#include "error_text.h"
#include "runtime_texts.h"

void ReportRuntimeError(int32_t code, int32_t routineId, int32_t position) {
    qrt::FailWithErrorBox(code, qrt::texts::ErrorCodeText(code), routineId, position);
}

namespace qrt {

void FailWithErrorBox(int32_t code, const char* text, int32_t first, int32_t second) {
    Application* app = Application::Current();
    if (app) app->RaiseSuspension();  // no handler runs while the box is open

    ErrorWindowLines window;
    // `first` may be a window id, with `second` then passed along for the window lines; otherwise
    // those stay empty.
    if (app && IsWindowId(static_cast<uint32_t>(first)))
        window = app->WindowLinesFor(static_cast<uint32_t>(first), static_cast<uint32_t>(second));
    const std::string box = BuildErrorBoxText(code, text, first, second, window);
    MessageBoxA(nullptr, box.c_str(), texts::kErrorCaption, MB_ICONERROR | MB_OK);

    // Without an application object there is no End to call.
    if (!app) ExitProcess(static_cast<UINT>(-1));
    if (app->Header().buildKind == 2) DebugBreak();
    // Must precede End, so that no callback is left for it.
    app->DropEndCallbacks();
    app->End(-1);
}

}  // namespace qrt
