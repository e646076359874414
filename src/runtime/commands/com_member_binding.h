// Finding an automation member by its name through the object's type
// information, never through IDispatch::GetIDsOfNames: an object without
// type information cannot be called.
#pragma once

#include <oaidl.h>

#include <cstdint>

#include "platform/handles.h"

namespace qrt {

// The description of one bound function (a method or a property accessor)
// together with the type description that owns it; both are given back
// when this goes.
class BoundFunction {
public:
    BoundFunction() = default;
    ~BoundFunction();
    BoundFunction(const BoundFunction&) = delete;
    BoundFunction& operator=(const BoundFunction&) = delete;

    // Binds `name` as a function, else as a property get, put or put by
    // reference: the first kind that binds to a function description wins.
    // A data member (VARDESC) is not taken: a call gives no result, so
    // reading one would do nothing, and writing one needs a put kind that a
    // data member does not carry.
    bool Bind(ITypeComp* members, LCID locale, LPOLESTR name);

    MEMBERID MemberId() const { return description_->memid; }
    WORD InvokeFlags() const { return static_cast<WORD>(description_->invkind); }
    uint32_t DeclaredParameterCount() const { return static_cast<uint32_t>(description_->cParams); }
    const ELEMDESC& Parameter(uint32_t index) const { return description_->lprgelemdescParam[index]; }

private:
    void Clear();

    ComPtr<ITypeInfo> owner_;
    FUNCDESC* description_ = nullptr;
};

}  // namespace qrt
