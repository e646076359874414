/*
 * Supplies COM objects that record how they are called, and type information built in memory to go
 * with them. ScriptedFactory creates nothing itself: it returns scripted failures or hands out its
 * one RecordingDispatch through QueryInterface, which adds a reference. Release on either object
 * only lowers a count, so whoever declares them owns them and must keep them alive while pointers
 * to them are in use. A RecordingDispatch given type information offers it through GetTypeInfo,
 * and Invoke then logs the member ids and arguments that arrive.
 */
#include "unit/com_test_objects.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <utility>

namespace qtest {

//--- RecordingDispatch

RecordingDispatch::RecordingDispatch(ITypeInfo* typeInfo) : typeInfo_(typeInfo) {
    // Holds its own reference until the destructor, so the caller may let go of the type
    // information early. Null is allowed and means an object without any.
    if (typeInfo_) typeInfo_->AddRef();
}

RecordingDispatch::~RecordingDispatch() {
    if (typeInfo_) typeInfo_->Release();
}

STDMETHODIMP RecordingDispatch::QueryInterface(REFIID riid, void** object) {
    *object = nullptr;
    // IUnknown is answered through the IDispatch base even when IDispatch itself is switched off,
    // so the object keeps one identity whatever it offers.
    if (riid == IID_IUnknown || (offersDispatch && riid == IID_IDispatch))
        *object = static_cast<IDispatch*>(this);
    else if (offersRunnable && riid == IID_IRunnableObject)
        *object = static_cast<IRunnableObject*>(this);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) RecordingDispatch::AddRef() { return ++references_; }
STDMETHODIMP_(ULONG) RecordingDispatch::Release() { return --references_; }

STDMETHODIMP RecordingDispatch::GetTypeInfoCount(UINT* count) {
    *count = typeInfo_ ? 1 : 0;
    return S_OK;
}

STDMETHODIMP RecordingDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    *info = nullptr;
    // Agrees with GetTypeInfoCount: index 0 is the only valid one, and only when type information
    // was given.
    if (index != 0 || !typeInfo_) return DISP_E_BADINDEX;
    typeInfo_->AddRef();
    *info = typeInfo_;
    return S_OK;
}

// Fails the running test as soon as it is called, whatever the caller does with the returned
// error.
STDMETHODIMP RecordingDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    ++namesAsked;
    ADD_FAILURE() << "members must be found through the type information, not GetIDsOfNames";
    return E_NOTIMPL;
}

// Copies everything into a record, because the parameter block and its strings belong to the
// caller and may be gone when the test looks. The call is recorded even when the answer is set to
// a failure.
STDMETHODIMP RecordingDispatch::Invoke(DISPID member, REFIID riid, LCID locale, WORD flags,
                                       DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                       UINT*) {
    ReceivedInvoke call;
    call.member = member;
    call.nullInterfaceId = riid == IID_NULL;
    call.locale = locale;
    call.flags = flags;
    call.argumentCount = parameters->cArgs;
    call.namedCount = parameters->cNamedArgs;
    // With no named arguments both ends are the same pointer, even a null one, and the list stays
    // empty.
    call.named.assign(parameters->rgdispidNamedArgs, parameters->rgdispidNamedArgs + parameters->cNamedArgs);
    call.exceptionRecordGiven = exception != nullptr;
    call.resultGiven = result != nullptr;
    // IDispatch passes arguments last first and they are recorded in that order, so for a call
    // with a source and a destination, entry 0 is the destination.
    for (UINT i = 0; i < parameters->cArgs; ++i) {
        VARIANTARG& v = parameters->rgvarg[i];
        ReceivedArgument arg;
        arg.type = v.vt;
        BSTR text = nullptr;
        if (v.vt == VT_BSTR) text = v.bstrVal;
        if (v.vt == (VT_BYREF | VT_BSTR)) text = *v.pbstrVal;
        if (v.vt == VT_BSTR || v.vt == (VT_BYREF | VT_BSTR)) {
            // A null BSTR and an empty one both leave the text empty; this flag is what tells them
            // apart.
            arg.nullText = text == nullptr;
            if (text) arg.text.assign(text, SysStringLen(text));
        }
        if (v.vt == VT_I4) arg.number = v.lVal;
        // An argument that was left out arrives as VT_ERROR, with its code in scode.
        if (v.vt == VT_ERROR) arg.number = v.scode;
        // Runs after the incoming text was copied, so the record shows what the caller sent and
        // not the reply.
        if (repliesThroughReferences && v.vt == (VT_BYREF | VT_BSTR)) {
            // Whoever overwrites a BSTR by reference must free the old one first, and null is fine
            // here. The new string then belongs to the caller.
            SysFreeString(*v.pbstrVal);
            *v.pbstrVal = SysAllocString(reply.c_str());
        }
        call.arguments.push_back(arg);
    }
    invokes.push_back(std::move(call));
    return invokeAnswer;
}

STDMETHODIMP RecordingDispatch::GetRunningClass(CLSID*) { return E_NOTIMPL; }
STDMETHODIMP RecordingDispatch::Run(LPBINDCTX) { return runAnswer; }
STDMETHODIMP_(BOOL) RecordingDispatch::IsRunning() { return runAnswer == S_OK; }
STDMETHODIMP RecordingDispatch::LockRunning(BOOL, BOOL) { return S_OK; }
STDMETHODIMP RecordingDispatch::SetContainedObject(BOOL) { return S_OK; }

//--- ScriptedFactory

ScriptedFactory::ScriptedFactory(RecordingDispatch* product, std::vector<HRESULT> answers)
    : product_(product), answers_(std::move(answers)) {}

STDMETHODIMP ScriptedFactory::QueryInterface(REFIID riid, void** object) {
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ScriptedFactory::AddRef() { return ++references_; }
STDMETHODIMP_(ULONG) ScriptedFactory::Release() { return --references_; }

// A request for aggregation is refused before it is counted. After that each call uses up one
// answer, and calls beyond the list succeed.
STDMETHODIMP ScriptedFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    const size_t call = static_cast<size_t>(createCalls++);
    const HRESULT answer = call < answers_.size() ? answers_[call] : S_OK;
    if (FAILED(answer)) return answer;
    // The reference that the caller receives is added here. An interface that the product is set
    // not to offer makes the creation fail with E_NOINTERFACE.
    return product_->QueryInterface(riid, object);
}

STDMETHODIMP ScriptedFactory::LockServer(BOOL) { return S_OK; }

//--- Type information

namespace {

// CreateDispTypeInfo and ICreateTypeInfo take names as non-const strings.
OLECHAR* Name(const wchar_t* name) { return const_cast<OLECHAR*>(name); }

}  // namespace

qrt::ComPtr<ITypeInfo> MakeSimpleTypeInfo() {
    static PARAMDATA copyThing[] = {{Name(L"source"), VT_BSTR}, {Name(L"destination"), VT_BSTR},
                                    {Name(L"overwrite"), VT_BOOL}};
    static PARAMDATA value[] = {{Name(L"value"), VT_BSTR}};
    static PARAMDATA picture[] = {{Name(L"value"), VT_DISPATCH}};
    static PARAMDATA exchange[] = {{Name(L"text"), VT_BSTR | VT_BYREF}};
    // Each row gives name, parameters, member id, method index, calling convention, parameter
    // count, kind and return type. Title has two rows with the one id 20, so only the kind
    // separates reading from writing. Count can only be read, Caption only put, and Picture only
    // put by reference.
    static METHODDATA methods[] = {
        {Name(L"CopyThing"), copyThing, 1203, 7, CC_STDCALL, 3, DISPATCH_METHOD, VT_EMPTY},
        {Name(L"Title"), nullptr, 20, 8, CC_STDCALL, 0, DISPATCH_PROPERTYGET, VT_BSTR},
        {Name(L"Title"), value, 20, 9, CC_STDCALL, 1, DISPATCH_PROPERTYPUT, VT_EMPTY},
        {Name(L"Count"), nullptr, 21, 10, CC_STDCALL, 0, DISPATCH_PROPERTYGET, VT_I4},
        {Name(L"Caption"), value, 30, 11, CC_STDCALL, 1, DISPATCH_PROPERTYPUT, VT_EMPTY},
        {Name(L"Picture"), picture, 31, 12, CC_STDCALL, 1, DISPATCH_PROPERTYPUTREF, VT_EMPTY},
        {Name(L"\u590d\u5236"), value, 40, 13, CC_STDCALL, 1, DISPATCH_METHOD, VT_EMPTY},
        {Name(L"Exchange"), exchange, 41, 14, CC_STDCALL, 1, DISPATCH_METHOD, VT_EMPTY},
    };
    static INTERFACEDATA description = {methods, sizeof methods / sizeof methods[0]};
    qrt::ComPtr<ITypeInfo> info;
    const HRESULT hr = CreateDispTypeInfo(&description, LOCALE_USER_DEFAULT, info.put());
    EXPECT_EQ(hr, S_OK) << "CreateDispTypeInfo";
    return info;
}

// Describes what the simple table cannot: parameters with in and out flags, and a property that is
// a variable and not a get and put pair. A failure in the first two steps gives an empty pointer,
// while later ones fail the test but carry on.
qrt::ComPtr<ITypeInfo> MakeLibraryTypeInfo() {
    qrt::ComPtr<ICreateTypeLib2> library;
    // The library stays in memory: the file name is only given, and nothing here saves it.
    HRESULT hr = CreateTypeLib2(SYS_WIN32, L"qorvane_com_test.tlb", library.put());
    EXPECT_EQ(hr, S_OK) << "CreateTypeLib2";
    if (FAILED(hr)) return {};
    qrt::ComPtr<ICreateTypeInfo> maker;
    hr = library->CreateTypeInfo(Name(L"IFiller"), TKIND_DISPATCH, maker.put());
    EXPECT_EQ(hr, S_OK) << "CreateTypeInfo";
    if (FAILED(hr)) return {};

    // Shared target of both VT_PTR parameters, which makes each of them a pointer to a BSTR. It
    // has to live until AddFuncDesc has read the description.
    TYPEDESC text{};
    text.vt = VT_BSTR;
    ELEMDESC parameters[3]{};
    parameters[0].tdesc.vt = VT_BSTR;
    parameters[0].paramdesc.wParamFlags = PARAMFLAG_FIN;
    parameters[1].tdesc.vt = VT_PTR;
    parameters[1].tdesc.lptdesc = &text;
    parameters[1].paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
    parameters[2].tdesc.vt = VT_PTR;
    parameters[2].tdesc.lptdesc = &text;
    parameters[2].paramdesc.wParamFlags = PARAMFLAG_FOUT;
    FUNCDESC fill{};
    fill.memid = 50;
    fill.funckind = FUNC_DISPATCH;
    fill.invkind = INVOKE_FUNC;
    fill.callconv = CC_STDCALL;
    fill.cParams = 3;
    fill.lprgelemdescParam = parameters;
    fill.elemdescFunc.tdesc.vt = VT_VOID;
    hr = maker->AddFuncDesc(0, &fill);
    EXPECT_EQ(hr, S_OK) << "AddFuncDesc";
    // The function's own name comes first and its parameters follow in order, hence 4 names for 3
    // parameters.
    OLECHAR* names[] = {Name(L"Fill"), Name(L"name"), Name(L"reply"), Name(L"note")};
    hr = maker->SetFuncAndParamNames(0, names, 4);
    EXPECT_EQ(hr, S_OK) << "SetFuncAndParamNames";

    VARDESC label{};
    label.memid = 60;
    // VAR_DISPATCH marks a property with no accessor functions, so a search through the functions
    // alone does not find Label.
    label.varkind = VAR_DISPATCH;
    label.elemdescVar.tdesc.vt = VT_BSTR;
    hr = maker->AddVarDesc(0, &label);
    EXPECT_EQ(hr, S_OK) << "AddVarDesc";
    hr = maker->SetVarName(0, Name(L"Label"));
    EXPECT_EQ(hr, S_OK) << "SetVarName";
    // Comes after all members are added, since it fixes the layout of the finished type.
    hr = maker->LayOut();
    EXPECT_EQ(hr, S_OK) << "LayOut";

    qrt::ComPtr<ITypeInfo> info;
    // The object that built the type also serves it for reading, so the result is a second
    // interface on it with its own reference.
    hr = maker->QueryInterface(IID_ITypeInfo, info.put_void());
    EXPECT_EQ(hr, S_OK) << "ITypeInfo of the made type";
    return info;
}

}  // namespace qtest
