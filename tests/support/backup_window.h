// The utility while a backup test drives it: started from its folder, its
// start window clicked as a user clicks it, and after every click a check
// that the click has been handled and that no message box came.
#pragma once

#include <windows.h>

#include <source_location>

#include "running_program.h"

namespace qtest {

class BackupWindow {
public:
    // Starts the program and waits for its start window; see Shown().
    BackupWindow();

    bool Shown() const { return window_ != nullptr; }
    RunningProgram& Program() { return program_; }

    // One click on a button, then waits until the program has taken it (see
    // the definition) and checks that the window stayed and showed nothing.
    void ClickBackup(std::source_location where = std::source_location::current());
    void ClickRestore(std::source_location where = std::source_location::current());

    // The close button; the program must end with exit code 0.
    void CloseExpectingExitCodeZero(std::source_location where = std::source_location::current());

private:
    void ClickAndWait(POINT button);
    void WaitUntilClickHandled();

    RunningProgram program_;
    HWND window_ = nullptr;
};

}  // namespace qtest
