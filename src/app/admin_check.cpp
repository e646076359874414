// The administrator check, made when the start window has been created and
// before it is shown.
#include "app/handlers.h"
#include "app/literals.h"
#include "platform/system_functions.h"
#include "runtime/application.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"

namespace {

// IsNTAdmin's answer, unchanged: any non-zero value means an administrator.
uint32_t IsRunningAsAdmin() {
    uint32_t reserved = 0;
    return CallDllCommandAt(kCallIsNTAdmin, 0, &reserved);
}

}  // namespace

EventResult OnStartWindowCreated() {
    if (IsRunningAsAdmin() != 0) return NoEventResult();
    // The box is owned by the still hidden start window.
    ArgValue args[4] = {
        ArgTextValue(AdminMessage),
        ArgInteger(0),
        ArgTextValue(AdminCaption),
        ArgUnit({kStartWindowId, kStartWindowUnitId}),
    };
    CallLibraryCommand(ShowMessageBox, 4, args);
    EndProgram(0);
}
