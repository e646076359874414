#include "runtime/commands/com_invoke_arguments.h"

#include <oleauto.h>

#include "platform/handles.h"
#include "runtime/commands/ansi_wide.h"
#include "runtime/commands/text_argument.h"
#include "runtime/heap_blocks.h"

namespace qrt {
namespace {

// A parameter declared as a BSTR passed by reference: a pointer type in type
// libraries, the VT_BYREF bit in type information made by CreateDispTypeInfo.
bool IsTextByReference(const TYPEDESC& type) {
    if (type.vt == VT_PTR) return type.lptdesc && type.lptdesc->vt == VT_BSTR;
    return type.vt == (VT_BYREF | VT_BSTR);
}

}  // namespace

InvokeArguments::InvokeArguments(uint32_t count) : count_(count) {
    if (!count_) return;
    // Runtime blocks, not containers: a heap that runs dry ends the program
    // through the runtime's own error box, and nothing here throws.
    variants_ = static_cast<VARIANTARG*>(AllocBlock(count_ * sizeof(VARIANTARG)));
    referenced_ = static_cast<ReferencedText*>(AllocBlock(count_ * sizeof(ReferencedText)));
    for (uint32_t i = 0; i < count_; ++i) {
        VariantInit(&variants_[i]);
        referenced_[i] = {nullptr, false};
    }
}

InvokeArguments::~InvokeArguments() {
    // Clearing a by-reference variant leaves what it points at alone, so the
    // referenced BSTRs are freed on their own.
    for (uint32_t i = 0; i < count_; ++i) {
        VariantClear(&variants_[i]);
        SysFreeString(referenced_[i].text);
    }
    FreeBlock(variants_);
    FreeBlock(referenced_);
}

bool InvokeArguments::Set(uint32_t index, const ArgValue& arg, const ELEMDESC& parameter) {
    VARIANTARG& variant = VariantOf(index);
    const char* text = nullptr;
    if (ReadTextArgument(arg, &text)) {
        if (!IsTextByReference(parameter.tdesc)) {
            UniqueBstr value;
            if (!WidenAnsi(text, &value)) return false;
            variant.vt = VT_BSTR;
            variant.bstrVal = value.release();
            return true;
        }
        const USHORT flags = parameter.paramdesc.wParamFlags;
        const bool output = (flags & PARAMFLAG_FOUT) != 0;
        ReferencedText& referenced = referenced_[index];
        // An output-only parameter is written, never read, by the member: it
        // starts null so that nothing is lost when the member fills it.
        if (!output || (flags & PARAMFLAG_FIN)) {
            UniqueBstr value;
            if (!WidenAnsi(text, &value)) return false;
            referenced.text = value.release();
        }
        referenced.writesBack = output && TextVariableOf(arg) != nullptr;
        variant.vt = VT_BYREF | VT_BSTR;
        variant.pbstrVal = &referenced.text;
        return true;
    }
    if (arg.type == kArgInteger) {
        variant.vt = VT_I4;
        variant.lVal = static_cast<LONG>(arg.low);
        return true;
    }
    if (arg.type == kArgOmitted) {
        // How automation marks a left-out optional argument: the member
        // takes the parameter's default.
        variant.vt = VT_ERROR;
        variant.scode = DISP_E_PARAMNOTFOUND;
        return true;
    }
    return false;
}

DISPPARAMS InvokeArguments::Parameters(WORD invokeFlags, DISPID* putName) {
    DISPPARAMS parameters{variants_, nullptr, count_, 0};
    const bool put = (invokeFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (put && count_) {
        *putName = DISPID_PROPERTYPUT;
        parameters.rgdispidNamedArgs = putName;
        parameters.cNamedArgs = 1;
    }
    return parameters;
}

void InvokeArguments::WriteBackOutputs(const ArgValue* args) {
    for (uint32_t i = 0; i < count_; ++i) {
        if (!referenced_[i].writesBack) continue;
        Text* variable = TextVariableOf(args[i]);
        Text fresh = NarrowToAnsiText(referenced_[i].text);
        FreeBlock(*variable);
        *variable = fresh;
    }
}

}  // namespace qrt
