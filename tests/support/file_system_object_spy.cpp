/*
 * Registers a class factory for Scripting.FileSystemObject that wraps each object it creates and
 * traces the object's life and calls. The spy's constructor fetches the real factory, hands it to
 * a SpyFactory and registers that with COM. A creation then makes a real object and returns it
 * inside a TracedObject, whose Invoke traces the arguments and forwards the call or just answers
 * it, as SpyCalls says. Each wrapper holds one reference to what it wraps and gives it back when
 * it goes, and the registration is revoked before the factory is destroyed.
 */
#include "file_system_object_spy.h"

#include <oaidl.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

#include "platform/handles.h"
#include "support/trace_file.h"

namespace qtest {

std::string TracedCodeUnits(const std::wstring& text) {
    std::string units;
    for (wchar_t unit : text) {
        // A space, four digits and the terminator take six bytes; a 16-bit wchar_t never needs
        // more digits.
        char hex[8];
        std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(unit));
        units += hex;
    }
    return units;
}

namespace {

// All that the BSTR's length counts, embedded zeros too.
std::string CodeUnitsOf(BSTR text) { return TracedCodeUnits(std::wstring(text, SysStringLen(text))); }

// A null BSTR usually means the same as an empty one, but the trace keeps them apart: an empty one
// gives "BSTR" with no units after it. By reference, a null pointer and a pointer to a null BSTR
// read alike.
std::string Described(const VARIANTARG& argument) {
    if (argument.vt == VT_BSTR) return argument.bstrVal ? "BSTR" + CodeUnitsOf(argument.bstrVal) : "null BSTR";
    if (argument.vt == (VT_BYREF | VT_BSTR)) {
        const BSTR text = argument.pbstrVal ? *argument.pbstrVal : nullptr;
        return text ? "BSTR by reference" + CodeUnitsOf(text) : "null BSTR by reference";
    }
    char type[16];
    // Other types show only their tag, not their value: a VT_I4 argument gives "vt 0x0003".
    std::snprintf(type, sizeof type, "vt 0x%04X", static_cast<unsigned>(argument.vt));
    return type;
}

// A real object's dispatch interface behind one of our own, numbered in the
// order of creation.
class TracedObject final : public IDispatch {
public:
    // Takes over the caller's reference to the real object; the last Release gives it back.
    TracedObject(int number, IDispatch* real, SpyCalls calls) : number_(number), real_(real), calls_(calls) {
        qtest::AppendTrace(Name() + " created");
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        // Nothing else: OleRun then finds no IRunnableObject and counts the
        // object as running, as it does for the real one.
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is kept in a local because the object no longer exists after the delete. The
        // trace line comes first, since Name reads a member.
        const ULONG left = --references_;
        if (left == 0) {
            qtest::AppendTrace(Name() + " released");
            real_->Release();
            delete this;
        }
        return left;
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return real_->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return real_->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        // The ids are the real object's own, so Invoke can pass a member id on unchanged.
        return real_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        // Null parameters count as no arguments, so the loop does not touch them. With three
        // arguments, i = 0 reads rgvarg[2] and traces it as argument 1.
        const UINT count = parameters ? parameters->cArgs : 0;
        qtest::AppendTrace(Name() + " invoked with " + std::to_string(count) + " arguments");
        // In the member's order: the list holds the last one first.
        for (UINT i = 0; i < count; ++i)
            qtest::AppendTrace(Name() + " argument " + std::to_string(i + 1) + ": " +
                               Described(parameters->rgvarg[count - 1 - i]));
        // The result and exception are not written in this mode, so a caller finds in them what it
        // put there.
        if (calls_ == SpyCalls::kTracedOnly) return S_OK;
        return real_->Invoke(member, riid, locale, flags, parameters, result, exception, badArgument);
    }

private:
    // Private, so that the object can end only through Release.
    ~TracedObject() = default;
    std::string Name() const { return "object " + std::to_string(number_); }

    int number_;
    IDispatch* real_;
    SpyCalls calls_;
    // Starts with the creator's reference, which CreateInstance drops once the caller has its own.
    ULONG references_ = 1;
};

}  // namespace

// Lives as long as its spy, which revokes it before it goes; COM's
// references to it are not counted.
class SpyFactory final : public IClassFactory {
public:
    // Takes over the reference to the real factory, which the destructor releases.
    SpyFactory(IClassFactory* real, SpyCalls calls) : real_(real), calls_(calls) {}
    ~SpyFactory() { real_->Release(); }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed answers: no number of Release calls can delete the factory, which the spy's unique_ptr
    // owns.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IDispatch* real = nullptr;
        // Asks for IDispatch whatever the caller wants, because the wrapper forwards through that
        // interface.
        const HRESULT made = real_->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&real));
        if (FAILED(made)) return made;
        auto* traced = new TracedObject(++created_, real, calls_);
        const HRESULT hr = traced->QueryInterface(riid, object);
        // After a successful query the count goes from 2 to 1, the caller's. If the interface was
        // refused it goes from 1 to 0, which deletes the wrapper and releases the real object.
        traced->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    IClassFactory* real_;
    SpyCalls calls_;
    int created_ = 0;
};

FileSystemObjectSpy::FileSystemObjectSpy(SpyCalls calls) {
    CLSID classId;
    // Any early return leaves the cookie at 0, so Registered answers false.
    if (FAILED(CLSIDFromProgID(L"Scripting.FileSystemObject", &classId))) return;
    // The real class object first, while ours does not yet answer for it.
    IClassFactory* real = nullptr;
    if (FAILED(CoGetClassObject(classId, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&real))))
        return;
    // Owns the real factory from here on, so it is released even if the registration below fails.
    factory_ = std::make_unique<SpyFactory>(real, calls);
    // REGCLS_MULTIPLEUSE lets one registration serve repeated creations.
    if (FAILED(CoRegisterClassObject(classId, factory_.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_)))
        cookie_ = 0;
}

FileSystemObjectSpy::~FileSystemObjectSpy() {
    // Members are destroyed after this body, so factory_ still exists while COM lets go of it.
    if (cookie_) CoRevokeClassObject(cookie_);
}

}  // namespace qtest
