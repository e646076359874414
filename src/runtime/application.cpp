#include "application.h"

#include <ole2.h>

#include <algorithm>

#include "heap_blocks.h"
#include "platform/program_folder.h"
#include "runtime_error.h"
#include "runtime_texts.h"
#include "library_info.h"

namespace qrt {

namespace {
Application* g_current = nullptr;
}  // namespace

Application::Application(HINSTANCE instance, const ProgramHeader& header)
    : instance_(instance), header_(header), nextControlId_(header.idCounterStart) {
    g_current = this;
}

Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

void Application::Initialize() {
    // 1. Runtime blocks come from the process heap (heap_blocks.cpp).
    // 2. OLE on the main thread, once; its result does not stop start-up.
    if (!oleInitialized_) {
        OleInitialize(nullptr);
        oleInitialized_ = true;
    }
    // 3. The program's folder becomes the current directory.
    programFolder_ = ProgramFolderOfProcess();
    SetCurrentDirectoryA(programFolder_.c_str());
    // 4. The literal block, which FreeBlock leaves alone.
    SetLiteralBlock(header_.literalBlock, header_.literalBlockSize);
    // 5. The system functions, registered unbound.
    binder_ = std::make_unique<DllBinder>(header_.dllCommandCount, header_.dllLibraryNames,
                                          header_.dllFunctionNames, programFolder_);
    // 6. The libraries learn that the program starts.
    NotifyLibraries(LibraryNotice::kProgramStarts);
    // 7. The layout data, read into the runtime's own records, with every
    //    stored handler offset turned into a handler.
    if (!ReadLayoutData(header_.layoutData, header_.layoutDataSize,
                        reinterpret_cast<uintptr_t>(header_.codeBase), &layout_))
        FailWithErrorBox(0, texts::kLayoutDataUnreadable, 0, 0);
}

const UnitTypeInfo* Application::TypeOf(uint32_t typeId) const {
    const uint32_t library = typeId >> 16;
    const uint32_t number = typeId & 0xFFFF;
    if (library == 0 || library > header_.libraryCount) return nullptr;
    const LibraryInfo* info = header_.libraries[library - 1];
    if (!info || number == 0 || number > info->typeCount) return nullptr;
    const UnitTypeInfo* type = &info->types[number - 1];
    return type->name ? type : nullptr;
}

void Application::AddEndCallback(EndCallback callback) {
    if (!callback) return;
    if (std::find(endCallbacks_.begin(), endCallbacks_.end(), callback) != endCallbacks_.end())
        return;
    endCallbacks_.push_back(callback);
}

void Application::NotifyLibraries(LibraryNotice notice) {
    for (uint32_t i = 0; i < header_.libraryCount; ++i) {
        const LibraryInfo* library = header_.libraries[i];
        if (library && library->notify) library->notify(notice);
    }
}

void Application::End(int32_t exitCode) {
    if (!ending_) {
        ending_ = true;
        // 1. From here on no handler is called, for good.
        RaiseSuspension();
        // 2. The end callbacks, in the order of registration.
        const std::vector<EndCallback> callbacks = std::move(endCallbacks_);
        endCallbacks_.clear();
        for (EndCallback callback : callbacks) callback();
        // 3. The libraries learn that the program ends.
        NotifyLibraries(LibraryNotice::kProgramEnds);
        // 4. The libraries loaded for system functions.
        if (binder_) binder_->ReleaseAll();
        // 5. OLE, if start-up initialised it.
        if (oleInitialized_) {
            OleUninitialize();
            oleInitialized_ = false;
        }
    }
    ExitProcess(static_cast<UINT>(exitCode));
}

ErrorWindowLines Application::WindowLinesFor(uint32_t windowId, uint32_t unitId) const {
    ErrorWindowLines lines;
    const LayoutWindow* window = layout_.WindowById(windowId);
    const UnitRecord* own = window ? window->OwnRecord() : nullptr;
    if (!own) return lines;
    lines.windowFound = true;
    lines.windowTag = own->tag;
    const UnitRecord* unit = unitId == 0 ? own : window->FindRecord(unitId);
    if (unit) {
        lines.unitFound = true;
        lines.unitTag = unit->tag;
    }
    return lines;
}

}  // namespace qrt

uintptr_t RuntimeService(uint32_t service, uintptr_t argument) {
    qrt::Application* app = qrt::Application::Current();
    if (!app) return 0;
    switch (service) {
    case kServiceApplicationInit:
        app->Initialize();
        break;
    case kServiceAddEndCallback:
        app->AddEndCallback(reinterpret_cast<EndCallback>(argument));
        break;
    default:
        break;
    }
    return 0;
}

void EndProgram(int32_t exitCode) {
    if (qrt::Application* app = qrt::Application::Current()) app->End(exitCode);
    ExitProcess(static_cast<UINT>(exitCode));
}
