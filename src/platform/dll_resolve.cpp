// The binding step of CallDllCommand: the bound address of an entry, or the
// runtime's binding error when the entry cannot be bound.
#include <cstdint>
#include <string>

#include "runtime/application.h"
#include "runtime/error_text.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_texts.h"

extern "C" void* ResolveDllCommand(uint32_t index) {
    qrt::Application* app = qrt::Application::Current();
    qrt::DllBinder* binder = app ? app->Bindings() : nullptr;
    if (binder) {
        if (void* function = binder->Bind(index)) return function;
    }
    const bool named = binder && index < binder->Count();
    qrt::FailWithErrorBox(0,
                          qrt::FillPlaceholders(qrt::texts::kDllCommandNotFound,
                                                {named ? binder->LibraryName(index) : "",
                                                 named ? binder->FunctionName(index) : ""})
                              .c_str(),
                          0, 0);
}

extern "C" void ReportStackImbalance(int32_t routineId, int32_t position) {
    ReportRuntimeError(6, routineId, position);
}
