#include "runtime/commands/com_member_binding.h"

#include <oleauto.h>

#include <utility>

namespace qrt {
namespace {

constexpr WORD kKindsInBindingOrder[] = {INVOKE_FUNC, INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT,
                                         INVOKE_PROPERTYPUTREF};

// Gives back whatever a binding handed out that is not a function.
void GiveBackUnused(ITypeInfo* owner, DESCKIND kind, const BINDPTR& bound) {
    switch (kind) {
    case DESCKIND_VARDESC:
    case DESCKIND_IMPLICITAPPOBJ:
        if (owner && bound.lpvardesc) owner->ReleaseVarDesc(bound.lpvardesc);
        break;
    case DESCKIND_TYPECOMP:
        if (bound.lptcomp) bound.lptcomp->Release();
        break;
    default:
        break;
    }
}

}  // namespace

BoundFunction::~BoundFunction() { Clear(); }

void BoundFunction::Clear() {
    if (description_) owner_->ReleaseFuncDesc(std::exchange(description_, nullptr));
    owner_.reset();
}

bool BoundFunction::Bind(ITypeComp* members, LCID locale, LPOLESTR name) {
    Clear();
    const ULONG hash = LHashValOfNameSys(SYS_WIN32, locale, name);
    for (WORD kind : kKindsInBindingOrder) {
        ComPtr<ITypeInfo> owner;
        DESCKIND found = DESCKIND_NONE;
        BINDPTR bound{};
        // A kind that does not match is an error answer for some type
        // descriptions and DESCKIND_NONE for others: either way, next kind.
        if (FAILED(members->Bind(name, hash, kind, owner.put(), &found, &bound))) continue;
        if (found == DESCKIND_FUNCDESC && owner && bound.lpfuncdesc) {
            owner_ = std::move(owner);
            description_ = bound.lpfuncdesc;
            return true;
        }
        GiveBackUnused(owner.get(), found, bound);
    }
    return false;
}

}  // namespace qrt
