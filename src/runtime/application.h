// The runtime's application object: everything the runtime holds for the
// life of the process, created by the process start-up before the program's
// entry runs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dll_binder.h"
#include "error_text.h"
#include "layout_data.h"
#include "library_info.h"
#include "loaded_window.h"
#include "program_header.h"

using EndCallback = void (*)();

namespace qrt {

class Application {
public:
    Application(HINSTANCE instance, const ProgramHeader& header);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object of the process, or null before it exists.
    static Application* Current();

    const ProgramHeader& Header() const { return header_; }
    HINSTANCE Instance() const { return instance_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    DllBinder* Bindings() { return binder_.get(); }
    const LayoutData& Layout() const { return layout_; }
    WindowRegistry& Windows() { return windows_; }

    // The unit type of a type id: the library number in the high half, the
    // type's number within that library in the low half. Null when unknown.
    const UnitTypeInfo* TypeOf(uint32_t typeId) const;
    // Types of any library but the runtime's own core library.
    bool IsKitType(uint32_t typeId) const { return (typeId >> 16) != 1; }
    // Control ids for unit host windows, counting up from the header's start.
    uint32_t NextControlId() { return nextControlId_++; }

    // Application init, in its fixed order.
    void Initialize();

    // The end-callback list: a routine stands in it at most once.
    void AddEndCallback(EndCallback callback);
    void DropEndCallbacks() { endCallbacks_.clear(); }

    // Event suspension: while the count is above zero no event reaches a
    // handler.
    void RaiseSuspension() { ++suspension_; }
    void LowerSuspension() { if (suspension_ > 0) --suspension_; }
    bool EventsSuspended() const { return suspension_ > 0; }

    // The end sequence, then the end of the process with `exitCode`.
    [[noreturn]] void End(int32_t exitCode);

    // The code of the WM_QUIT that ended the message loop.
    int32_t QuitCode() const { return quitCode_; }
    void SetQuitCode(int32_t code) { quitCode_ = code; }

    // The window lines of the error box for a window id and a unit id.
    ErrorWindowLines WindowLinesFor(uint32_t windowId, uint32_t unitId) const;

private:
    void NotifyLibraries(LibraryNotice notice);

    HINSTANCE instance_;
    const ProgramHeader& header_;
    bool oleInitialized_ = false;
    bool ending_ = false;
    int suspension_ = 0;
    int32_t quitCode_ = 0;
    std::string programFolder_;
    std::unique_ptr<DllBinder> binder_;
    std::vector<EndCallback> endCallbacks_;
    LayoutData layout_;
    WindowRegistry windows_;
    uint32_t nextControlId_;
};

}  // namespace qrt

//--- Runtime operations that the program calls

enum RuntimeServiceId : uint32_t {
    kServiceAddEndCallback = 3,
    kServiceApplicationInit = 6,
};

// 6: application init, no argument. 3: add the routine `argument` (an
// EndCallback) to the end-callback list. Returns 0.
uintptr_t RuntimeService(uint32_t service, uintptr_t argument = 0);

// The end sequence at once, then the end of the process with `exitCode`.
[[noreturn]] void EndProgram(int32_t exitCode);
