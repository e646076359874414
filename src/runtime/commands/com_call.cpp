/*
 * Calls a member of an automation object by name: the first argument names the object variable,
 * the second the member, and the rest become the member's own arguments. The name is resolved
 * through the object's type information, and the description found there shapes each argument and
 * supplies the member id and flags for Invoke. Texts that the member puts out reach the caller's
 * variables only after Invoke has succeeded.
 */
#include <oaidl.h>
#include <oleauto.h>

#include "platform/handles.h"
#include "runtime/commands/ansi_wide.h"
#include "runtime/commands/com_invoke_arguments.h"
#include "runtime/commands/com_member_binding.h"
#include "runtime/commands/com_object_variable.h"
#include "runtime/commands/text_argument.h"
#include "runtime/runtime_commands.h"

namespace {

// The member's type information: the object's first type description, with
// its binding interface.
bool MembersOf(IDispatch* object, LCID locale, qrt::ComPtr<ITypeComp>* members) {
    qrt::ComPtr<ITypeInfo> info;
    if (FAILED(object->GetTypeInfo(0, locale, info.put())) || !info) return false;
    return SUCCEEDED(info->GetTypeComp(members->put())) && *members;
}

}  // namespace

// Every failure returns at once and silently: the owners below clear the
// variants and release the interfaces and descriptions on each path.
void CallComMethod(ArgValue*, int32_t argCount, ArgValue* args) {
    if (argCount < 2) return;
    ComObject* variable = qrt::ComObjectVariableOf(args[0]);
    const char* nameText = nullptr;
    if (!variable || !qrt::HeldObject(*variable) || !qrt::ReadTextArgument(args[1], &nameText)) return;
    qrt::UniqueBstr name;
    if (!qrt::WidenAnsi(nameText, &name) || !name) return;

    qrt::ComPtr<IDispatch> object;
    if (FAILED(qrt::HeldObject(*variable)->QueryInterface(IID_IDispatch, object.put_void())) || !object) return;
    const LCID locale = GetUserDefaultLCID();
    qrt::ComPtr<ITypeComp> members;
    if (!MembersOf(object.get(), locale, &members)) return;
    qrt::BoundFunction member;
    if (!member.Bind(members.get(), locale, name.get())) return;

    // The first two records are the variable and the name: five records give a count of 3, and
    // args[2] becomes parameter 0. Refusing a count above the declared one keeps Parameter(i)
    // inside the description's array.
    const uint32_t count = static_cast<uint32_t>(argCount - 2);
    if (count > member.DeclaredParameterCount()) return;
    qrt::InvokeArguments arguments(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!arguments.Set(i, args[2 + i], member.Parameter(i))) return;
    }

    // Stays in this scope until Invoke returns, because for a property put the parameters point at
    // it.
    DISPID putName = DISPID_UNKNOWN;
    DISPPARAMS parameters = arguments.Parameters(member.InvokeFlags(), &putName);
    qrt::UniqueVariant result;
    UINT badArgument = 0;
    const HRESULT hr = object->Invoke(member.MemberId(), IID_NULL, locale, member.InvokeFlags(), &parameters,
                                      result.get(), nullptr, &badArgument);
    if (FAILED(hr)) return;
    arguments.WriteBackOutputs(args + 2);
}
