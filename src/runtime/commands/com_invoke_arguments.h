// The member's own arguments of one CallComMethod as IDispatch::Invoke
// takes them, and the texts that come back through output parameters.
#pragma once

#include <oaidl.h>

#include <cstdint>

#include "runtime/arg_value.h"

namespace qrt {

// Owns the argument variants, stored last first as Invoke wants them, and
// the BSTR that each by-reference variant points at. Every variant is
// cleared and every BSTR freed when this goes, on every path.
class InvokeArguments {
public:
    explicit InvokeArguments(uint32_t count);
    ~InvokeArguments();
    InvokeArguments(const InvokeArguments&) = delete;
    InvokeArguments& operator=(const InvokeArguments&) = delete;

    // Makes the variant of argument `index` (0 = the member's first, in the
    // caller's order) from `arg`, shaped by its declared `parameter`. False
    // for an argument that has no automation form here.
    bool Set(uint32_t index, const ArgValue& arg, const ELEMDESC& parameter);

    // The record for Invoke. A property put names its value, the last
    // argument, DISPID_PROPERTYPUT, held in `putName`; other kinds have no
    // named arguments.
    DISPPARAMS Parameters(WORD invokeFlags, DISPID* putName);

    // After a successful Invoke: each text parameter that the member declares
    // as output by reference, and that the caller passed by reference, goes
    // back into the caller's variable as a new runtime block; the old text is
    // freed. Every other caller variable stays as it was.
    void WriteBackOutputs(const ArgValue* args);

private:
    // What a by-reference variant points at, and whether it goes back.
    struct ReferencedText {
        BSTR text;
        bool writesBack;
    };

    VARIANTARG& VariantOf(uint32_t index) { return variants_[count_ - 1 - index]; }

    uint32_t count_;
    VARIANTARG* variants_ = nullptr;         // last first
    ReferencedText* referenced_ = nullptr;   // in the caller's order
};

}  // namespace qrt
