#include <objbase.h>
#include <ole2.h>

#include "platform/handles.h"
#include "runtime/commands/com_class_id.h"
#include "runtime/commands/com_object_variable.h"
#include "runtime/commands/text_argument.h"
#include "runtime/runtime_commands.h"

namespace {

// In-process server or handler, local server, remote server; without the
// remote server for systems that refuse it (they answer E_INVALIDARG).
constexpr DWORD kAnyServer = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER |
                             CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD kAnyServerButRemote = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
static_assert(kAnyServer == 23 && kAnyServerButRemote == 7);

HRESULT CreateRunningObject(const CLSID& classId, qrt::ComPtr<IUnknown>* object) {
    HRESULT hr = CoCreateInstance(classId, nullptr, kAnyServer, IID_IUnknown, object->put_void());
    if (hr == E_INVALIDARG)
        hr = CoCreateInstance(classId, nullptr, kAnyServerButRemote, IID_IUnknown, object->put_void());
    if (FAILED(hr)) return hr;
    if (!*object) return E_POINTER;
    // A failed start leaves nothing behind: the caller's owner releases it.
    return OleRun(object->get());
}

}  // namespace

void CreateComObject(ArgValue* result, int32_t argCount, ArgValue* args) {
    *result = ArgInteger(0);
    if (argCount < 2 || argCount > 3) return;
    ComObject* variable = qrt::ComObjectVariableOf(args[0]);
    const char* className = nullptr;
    if (!variable || !qrt::ReadTextArgument(args[1], &className)) return;
    // Objects come from their class alone; a type-library file is not read.
    if (argCount == 3 && args[2].type != kArgOmitted) return;

    CLSID classId;
    if (!qrt::ClassIdFromText(className, &classId)) return;
    qrt::ComPtr<IUnknown> object;
    if (FAILED(CreateRunningObject(classId, &object))) return;

    qrt::EmptyComObjectVariable(variable);
    variable->unknown = object.detach();
    *result = ArgInteger(1);
}
