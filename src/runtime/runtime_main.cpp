// The process start-up of every program built on the runtime: it creates
// the application object, calls the program's entry once and ends the
// program in order when the entry returns.
#include <windows.h>

#include "application.h"
#include "program_header.h"
#include "runtime_error.h"
#include "runtime_texts.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    qrt::Application application(instance, kProgramHeader);
    try {
        ProgramEntry();
    } catch (...) {
        qrt::FailWithErrorBox(0, qrt::texts::kUnexpectedFailure, 0, 0);
    }
    application.End(application.QuitCode());
}
