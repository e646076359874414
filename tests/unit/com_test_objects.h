// Automation objects of the tests' own: an IDispatch that records every call
// made on it and hands out the type information it is given, and a class
// factory that answers from a script. Their reference counts are only
// counted: the test owns them and they never delete themselves.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <objidl.h>

#include <string>
#include <vector>

#include "platform/handles.h"

namespace qtest {

// One argument as the object received it.
struct ReceivedArgument {
    VARTYPE type = VT_EMPTY;
    bool nullText = false;   // a BSTR (or the BSTR it points at) that is null
    std::wstring text;       // for VT_BSTR and VT_BYREF | VT_BSTR
    LONG number = 0;         // for VT_I4 and VT_ERROR (its SCODE)
};

// One IDispatch::Invoke as the object received it.
struct ReceivedInvoke {
    DISPID member = DISPID_UNKNOWN;
    bool nullInterfaceId = false;
    LCID locale = 0;
    WORD flags = 0;
    UINT argumentCount = 0;
    UINT namedCount = 0;
    std::vector<DISPID> named;
    std::vector<ReceivedArgument> arguments;  // as in rgvarg: last first
    bool exceptionRecordGiven = false;
    bool resultGiven = false;
};

class RecordingDispatch final : public IDispatch, public IRunnableObject {
public:
    // `typeInfo` may be null: an object without type information.
    explicit RecordingDispatch(ITypeInfo* typeInfo = nullptr);
    ~RecordingDispatch();

    //--- What the test sets
    bool offersDispatch = true;          // false: QueryInterface refuses IDispatch
    bool offersRunnable = false;         // true: OleRun reaches Run below
    HRESULT runAnswer = S_OK;
    HRESULT invokeAnswer = S_OK;
    // Put into every BSTR passed by reference, freeing what was there, as a
    // member with output parameters does.
    bool repliesThroughReferences = false;
    std::wstring reply;

    //--- What the test reads
    std::vector<ReceivedInvoke> invokes;
    int namesAsked = 0;                  // GetIDsOfNames calls: must stay 0
    ULONG References() const { return references_; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;
    // IRunnableObject
    STDMETHODIMP GetRunningClass(CLSID* classId) override;
    STDMETHODIMP Run(LPBINDCTX) override;
    STDMETHODIMP_(BOOL) IsRunning() override;
    STDMETHODIMP LockRunning(BOOL, BOOL) override;
    STDMETHODIMP SetContainedObject(BOOL) override;

private:
    ITypeInfo* typeInfo_;
    ULONG references_ = 1;  // the test's own
};

// A class factory registered for the test's class id; each CreateInstance
// takes the next answer of its script (S_OK once the script is used up) and
// on S_OK hands out `product`.
class ScriptedFactory final : public IClassFactory {
public:
    ScriptedFactory(RecordingDispatch* product, std::vector<HRESULT> answers);
    int createCalls = 0;
    ULONG References() const { return references_; }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL) override;

private:
    RecordingDispatch* product_;
    std::vector<HRESULT> answers_;
    ULONG references_ = 1;
};

// Type information made with CreateDispTypeInfo, as a simple automation
// server describes itself:
//   1203 CopyThing(source, destination, overwrite)  method
//     20 Title                                      property get and put
//     21 Count                                      property get only
//     30 Caption                                    property put only
//     31 Picture                                    property put by reference only
//     40 复制(source)                               method with a Chinese name
//     41 Exchange(BSTR by reference)                method; its parameter has no
//                                                   output flag (this kind of type
//                                                   information has no flags)
qrt::ComPtr<ITypeInfo> MakeSimpleTypeInfo();

// Type information made with ICreateTypeInfo, as a type library describes a
// dispinterface:
//     50 Fill([in] BSTR, [in, out] BSTR*, [out] BSTR*)   method
//     60 Label                                            data member (VARDESC)
qrt::ComPtr<ITypeInfo> MakeLibraryTypeInfo();

}  // namespace qtest
