// CallComMethod against objects of the tests' own: how a name binds through
// the type information, what Invoke receives, what comes back into the
// caller's variables, and that every reference taken is given back.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "runtime/arg_value.h"
#include "runtime/heap_blocks.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "runtime/text.h"
#include "unit/com_test_apartment.h"
#include "unit/com_test_objects.h"

namespace {

using qtest::Bstr;
using qtest::BstrByReference;
using qtest::NullBstr;
using qtest::NullBstrByReference;
using qtest::ReceivedArgument;
using qtest::ReceivedInvoke;
using qtest::RecordingDispatch;

ArgValue T(const char* text) { return ArgTextValue(text); }

// The reference count of a type description, read without changing it.
ULONG ReferencesOf(ITypeInfo* info) {
    // Release returns the count after its own decrement, which is the count from before the
    // AddRef.
    info->AddRef();
    return info->Release();
}

// The interface that CreateDispTypeInfo's class description implements: the
// description that a binding hands out with each function it binds.
qrt::ComPtr<ITypeInfo> ImplementedInterface(ITypeInfo* info) {
    // Index 0 is the first interface the class lists. The returned pointer holds a reference of
    // its own, which counts in later readings for as long as the caller keeps it.
    HREFTYPE reference = 0;
    qrt::ComPtr<ITypeInfo> implemented;
    EXPECT_EQ(info->GetRefTypeOfImplType(0, &reference), S_OK);
    EXPECT_EQ(info->GetRefTypeInfo(reference, implemented.put()), S_OK);
    return implemented;
}

// An object with type information, held by the program's object variable
// with one reference of its own, as CreateComObject leaves it.
class CallComMethodTest : public qtest::ComApartmentTest {
protected:
    // After this the object has two references, the test's own and the variable's. That is why the
    // tests below expect a count of 2 once a call has given back what it took.
    void SetUp() override {
        ComApartmentTest::SetUp();
        simpleInfo_ = qtest::MakeSimpleTypeInfo();
        ASSERT_TRUE(simpleInfo_);
        UseObject(std::make_unique<RecordingDispatch>(simpleInfo_.get()));
    }
    // The variable's reference goes first, through the library command, then the test's object,
    // then the type information the object was built on, and the COM apartment last.
    void TearDown() override {
        ArgValue args[] = {ArgComObjectVariable(&variable)};
        CallLibraryCommand(ReleaseComObject, 1, args);
        object.reset();
        simpleInfo_.reset();
        ComApartmentTest::TearDown();
    }

    // Puts another object into the variable. The variable's reference to the old object is
    // released before the assignment destroys that object, and the new one gets an extra reference
    // on the variable's behalf. On the first call the variable is still null and there is nothing
    // to release.
    void UseObject(std::unique_ptr<RecordingDispatch> replacement) {
        if (variable.unknown) static_cast<IUnknown*>(variable.unknown)->Release();
        object = std::move(replacement);
        object->AddRef();
        variable = {static_cast<IDispatch*>(object.get()), 0};
    }

    // CallComMethod with the variable, `name` and the member's own arguments.
    void Call(const char* name, const std::vector<ArgValue>& memberArgs,
              std::source_location where = std::source_location::current()) {
        // The default argument is evaluated at the call site, so a failure in this helper is
        // reported with the line of the test that called it.
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the call");
        // The command expects the variable, then the member's name, then the member's arguments: a
        // call of CopyThing with two texts passes four values.
        std::vector<ArgValue> args = {ArgComObjectVariable(&variable), T(name)};
        args.insert(args.end(), memberArgs.begin(), memberArgs.end());
        const ArgValue result = CallLibraryCommand(CallComMethod, static_cast<int32_t>(args.size()), args.data());
        EXPECT_EQ(result.type, kArgOmitted) << "CallComMethod gives no result";
    }

    // The one Invoke that the object must have received.
    const ReceivedInvoke* OnlyInvoke(std::source_location where = std::source_location::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the Invoke");
        EXPECT_EQ(object->invokes.size(), 1u);
        // Null unless exactly one Invoke was recorded, so callers check it before use. The pointer
        // goes into the object's own list and is no longer valid once that list is cleared.
        return object->invokes.size() == 1 ? &object->invokes[0] : nullptr;
    }

    // Passed to the commands by address, so that ReleaseComObject can set it to null.
    ComObject variable{nullptr, 0};
    std::unique_ptr<RecordingDispatch> object;
    qrt::ComPtr<ITypeInfo> simpleInfo_;
};

//--- Binding

TEST_F(CallComMethodTest, NameBindsAsFunctionThenGetThenPutThenPutByReference) {
    // One way a name can bind: the member id and flags that Invoke must receive. The ids are those
    // of the members in the simple type information.
    struct Case {
        const char* what;
        const char* name;
        std::vector<ArgValue> args;
        DISPID member;
        WORD flags;
        std::vector<DISPID> named;  // a put names its value DISPID_PROPERTYPUT
    };
    const Case cases[] = {
        {"a method", "CopyThing", {T("a"), T("b")}, 1203, DISPATCH_METHOD, {}},
        {"a property with only a get", "Count", {}, 21, DISPATCH_PROPERTYGET, {}},
        {"a property with only a put", "Caption", {T("x")}, 30, DISPATCH_PROPERTYPUT, {DISPID_PROPERTYPUT}},
        {"a property with only a put by reference", "Picture", {T("x")}, 31, DISPATCH_PROPERTYPUTREF,
         {DISPID_PROPERTYPUT}},
        {"a property with a get and a put binds as the get", "Title", {}, 20, DISPATCH_PROPERTYGET, {}},
        // 复制 in GBK: the name is widened with the ANSI code page too.
        {"a name in GBK", "\xb8\xb4\xd6\xc6", {T("x")}, 40, DISPATCH_METHOD, {}},
    };
    // The GBK name below widens to the declared member name only under code page 936, so the test
    // stops here under another one instead of failing on the binding.
    ASSERT_EQ(GetACP(), 936u) << "the tests run with the ANSI code page of GBK";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The object is shared by the cases, so earlier records are dropped before OnlyInvoke
        // counts.
        object->invokes.clear();
        Call(c.name, c.args);
        const ReceivedInvoke* call = OnlyInvoke();
        // OnlyInvoke has already recorded the failure; the remaining cases still run.
        if (!call) continue;
        EXPECT_EQ(call->member, c.member);
        EXPECT_EQ(call->flags, c.flags);
        EXPECT_EQ(call->argumentCount, c.args.size());
        EXPECT_EQ(call->namedCount, c.named.size());
        EXPECT_EQ(call->named, c.named);
        // IDispatch::Invoke reserves its interface id parameter, which must be IID_NULL.
        EXPECT_TRUE(call->nullInterfaceId);
        EXPECT_EQ(call->locale, GetUserDefaultLCID());
        EXPECT_FALSE(call->exceptionRecordGiven);
        // The member id must come from the type information, without asking the object through
        // GetIDsOfNames.
        EXPECT_EQ(object->namesAsked, 0);
    }
}

// Covers calls that must stop before Invoke, whether the name, the number of arguments or the form
// of an argument is at fault. The count of 2 shows that the refusal also gave back the references
// it took.
TEST_F(CallComMethodTest, RefusedCallsReachNoInvoke) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<ArgValue> args;
    };
    const UnitRef window{1, 0};
    const Case cases[] = {
        {"a name that binds to nothing", "NoSuchMember", {}},
        {"an empty name", "", {}},
        {"a null name", nullptr, {}},
        {"more arguments than the three declared", "CopyThing", {T("a"), T("b"), T("c"), T("d")}},
        // The get is taken before the put, and a get declares no parameter.
        {"a value for a name whose get binds first", "Title", {T("x")}},
        {"an argument with no automation form", "Caption", {ArgUnit(window)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call(c.name, c.args);
        EXPECT_TRUE(object->invokes.empty());
        EXPECT_EQ(object->References(), 2u);
    }
}

//--- Arguments

TEST_F(CallComMethodTest, ArgumentsArriveLastFirstInTheirAutomationForm) {
    // Texts passed by reference stand for a program's own text variables, so they are made as heap
    // blocks and freed at the end. The null one has no block and needs no freeing.
    Text source = JoinTexts({"C:\\Users\\amy\\Desktop"});
    Text destination = JoinTexts({"D:\\Qorvane\xb1\xb8\xb7\xdd"});
    Text noText = nullptr;
    struct Case {
        const char* what;
        const char* name;
        std::vector<ArgValue> args;
        std::vector<ReceivedArgument> received;  // last first, as in rgvarg
    };
    // Invoke takes its arguments in reverse: the texts from, to arrive as to, from. Two texts
    // given for three declared parameters arrive as two arguments, while an explicitly omitted
    // third arrives as a value of its own, in first place.
    const Case cases[] = {
        {"two texts against three declared parameters", "CopyThing", {T("C:\\from"), T("D:\\to")},
         {Bstr(L"D:\\to"), Bstr(L"C:\\from")}},
        {"texts by reference go as plain BSTR values", "CopyThing",
         {ArgTextReference(&source), ArgTextReference(&destination)},
         {Bstr(L"D:\\Qorvane\u5907\u4efd"), Bstr(L"C:\\Users\\amy\\Desktop")}},
        {"a null text is a null BSTR, an empty one an empty BSTR", "CopyThing", {T(nullptr), T("")},
         {Bstr(L""), NullBstr()}},
        {"a null text by reference is a null BSTR", "CopyThing", {ArgTextReference(&noText)}, {NullBstr()}},
        {"GBK bytes widened with the ANSI code page", "Caption", {T("D:\\Qorvane\xb1\xb8\xb7\xdd")},
         {Bstr(L"D:\\Qorvane\u5907\u4efd")}},
        {"an integer", "CopyThing", {ArgInteger(-7)}, {qtest::Integer(-7)}},
        {"an omitted argument takes the parameter's default", "CopyThing", {T("a"), T("b"), ArgOmitted()},
         {qtest::LeftOut(), Bstr(L"b"), Bstr(L"a")}},
        {"a parameter declared by reference", "Exchange", {ArgTextReference(&source)},
         {BstrByReference(L"C:\\Users\\amy\\Desktop")}},
        {"a null text for a parameter declared by reference", "Exchange", {ArgTextReference(&noText)},
         {NullBstrByReference()}},
    };
    ASSERT_EQ(GetACP(), 936u) << "the tests run with the ANSI code page of GBK";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object->invokes.clear();
        Call(c.name, c.args);
        if (const ReceivedInvoke* call = OnlyInvoke()) {
            // Compares the number of arguments, their order, types and contents at once.
            EXPECT_EQ(call->arguments, c.received);
        }
    }
    FreeBlock(source);
    FreeBlock(destination);
}

// An argument passed by reference must leave the caller's variable alone unless the parameter is
// declared as output. The test checks this for a successful call, a failed one, and an object that
// writes into the BSTR it was handed.
TEST_F(CallComMethodTest, TextsPassedByReferenceStayTheCallersBlocksAndBytes) {
    const std::string sourceBytes = "C:\\Users\\\xd5\xc5\xc8\xfd\\Desktop";
    const std::string destinationBytes = "D:\\Qorvane\xb1\xb8\xb7\xdd";
    Text source = JoinTexts({sourceBytes.c_str()});
    Text destination = JoinTexts({destinationBytes.c_str()});
    // The addresses are kept because comparing bytes alone would miss a block replaced by another
    // with the same text.
    const Text sourceBlock = source;
    const Text destinationBlock = destination;
    // The values hold the addresses of source and destination, so both variables must stay in
    // place while the cases run.
    const std::vector<ArgValue> both = {ArgTextReference(&source), ArgTextReference(&destination)};
    struct Case {
        const char* what;
        const char* name;
        std::vector<ArgValue> args;
        HRESULT answer;
        bool replies;  // the object writes into the BSTRs it got by reference
    };
    const Case cases[] = {
        {"a call that succeeds", "CopyThing", both, S_OK, false},
        {"a call whose Invoke fails", "CopyThing", both, DISP_E_EXCEPTION, false},
        // Only a parameter declared as output is written back.
        {"a by-reference parameter without the output flag", "Exchange", {ArgTextReference(&source)}, S_OK,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object->invokes.clear();
        // The answer and reply settings persist on the shared object, so each case sets them anew.
        object->invokeAnswer = c.answer;
        object->repliesThroughReferences = c.replies;
        object->reply = L"replaced";
        Call(c.name, c.args);
        EXPECT_EQ(object->invokes.size(), 1u);
        EXPECT_EQ(source, sourceBlock);
        EXPECT_EQ(destination, destinationBlock);
        // The bytes are compared as well, since a write into the existing block would leave its
        // address unchanged.
        EXPECT_EQ(std::string(source), sourceBytes);
        EXPECT_EQ(std::string(destination), destinationBytes);
    }
    FreeBlock(source);
    FreeBlock(destination);
}

//--- Output parameters, from type information made as a type library makes it

class CallComMethodOutputTest : public CallComMethodTest {
protected:
    // The base set-up has put an object with the simple type information into the variable;
    // UseObject releases it and puts in one described by the library type information, set to
    // write its reply into the arguments it gets by reference.
    void SetUp() override {
        CallComMethodTest::SetUp();
        libraryInfo_ = qtest::MakeLibraryTypeInfo();
        ASSERT_TRUE(libraryInfo_);
        UseObject(std::make_unique<RecordingDispatch>(libraryInfo_.get()));
        object->repliesThroughReferences = true;
        object->reply = L"\u5907\u4efd ok";
    }
    void TearDown() override {
        CallComMethodTest::TearDown();
        libraryInfo_.reset();
    }
    qrt::ComPtr<ITypeInfo> libraryInfo_;
};

TEST_F(CallComMethodOutputTest, OutputTextsComeBackAsNewBlocksInTheAnsiCodePage) {
    Text reply = JoinTexts({"old reply"});
    Text note = JoinTexts({"old note"});
    // Kept for comparing addresses only: after the call the old blocks may be gone, so they must
    // not be read through these pointers.
    const Text oldReply = reply;
    const Text oldNote = note;
    Call("Fill", {T("name"), ArgTextReference(&reply), ArgTextReference(&note)});

    const ReceivedInvoke* call = OnlyInvoke();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->member, 50);
    EXPECT_EQ(call->flags, DISPATCH_METHOD);
    // The output-only parameter starts null: the member writes it, never reads it.
    const std::vector<ReceivedArgument> received = {NullBstrByReference(), BstrByReference(L"old reply"),
                                                    Bstr(L"name")};
    // In reverse order of the call: the note, which starts null, the reply with its old text, and
    // the name by value.
    EXPECT_EQ(call->arguments, received);

    // The object's reply in GBK: two characters of two bytes each and three ASCII characters, 7
    // bytes in all.
    const std::string expected = "\xb1\xb8\xb7\xdd ok";
    EXPECT_NE(reply, oldReply);
    EXPECT_NE(note, oldNote);
    EXPECT_EQ(std::string(reply), expected);
    EXPECT_EQ(std::string(note), expected);
    // The new block lies on the process heap and is exactly the text and its terminating zero: 7 +
    // 1 = 8 bytes.
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, reply), expected.size() + 1);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, note), expected.size() + 1);
    FreeBlock(reply);
    FreeBlock(note);
}

// Output is copied back only if the call succeeded and the caller gave a variable to receive it.
// The failing case names reply for both outputs, so a write for either one would show.
TEST_F(CallComMethodOutputTest, NothingComesBackWithoutACallerVariableOrAfterAFailedInvoke) {
    Text reply = JoinTexts({"old reply"});
    const Text oldReply = reply;
    struct Case {
        const char* what;
        HRESULT answer;
        std::vector<ArgValue> args;
    };
    const Case cases[] = {
        {"output parameters given texts by value", S_OK, {T("name"), T("by value"), T("by value")}},
        {"a failed Invoke", DISP_E_EXCEPTION, {T("name"), ArgTextReference(&reply), ArgTextReference(&reply)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object->invokes.clear();
        object->invokeAnswer = c.answer;
        Call("Fill", c.args);
        EXPECT_EQ(object->invokes.size(), 1u);
        // An unchanged address means the variable was not given a new block, and the text check
        // below rules out a write in place.
        EXPECT_EQ(reply, oldReply);
        EXPECT_STREQ(reply, "old reply");
    }
    FreeBlock(reply);
}

// Label is tried without and with a value, as a read and a write would look. Neither may reach
// Invoke, and the type description handed out with the binding must be released both times.
TEST_F(CallComMethodOutputTest, DataMemberIsNotCalled) {
    const ULONG infoReferences = ReferencesOf(libraryInfo_.get());
    Call("Label", {});
    Call("Label", {T("x")});
    EXPECT_TRUE(object->invokes.empty());
    EXPECT_EQ(object->References(), 2u);
    EXPECT_EQ(ReferencesOf(libraryInfo_.get()), infoReferences) << "each binding's type description";
}

//--- References and silent failures

TEST_F(CallComMethodTest, EveryReferenceTakenIsGivenBack) {
    const ULONG infoReferences = ReferencesOf(simpleInfo_.get());
    // Holding the interface's description keeps it alive, so its count can be read between calls.
    // This reference is part of the baseline taken next, so a leak shows as a higher number.
    const qrt::ComPtr<ITypeInfo> bound = ImplementedInterface(simpleInfo_.get());
    ASSERT_TRUE(bound);
    const ULONG boundReferences = ReferencesOf(bound.get());
    struct Case {
        const char* what;
        const char* name;
        HRESULT answer;
        std::vector<ArgValue> args;
    };
    // The cases leave the command at different points: after a successful Invoke, after a failed
    // one, with nothing bound, and with Count bound but given an argument it does not declare.
    const Case cases[] = {
        {"a call that succeeds", "CopyThing", S_OK, {T("a"), T("b")}},
        {"a call whose Invoke fails", "CopyThing", DISP_E_EXCEPTION, {T("a"), T("b")}},
        {"a name that binds to nothing", "NoSuchMember", S_OK, {}},
        {"too many arguments", "Count", S_OK, {T("a")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object->invokeAnswer = c.answer;
        Call(c.name, c.args);
        EXPECT_EQ(object->References(), 2u) << "the test's and the variable's";
        EXPECT_EQ(ReferencesOf(simpleInfo_.get()), infoReferences);
        EXPECT_EQ(ReferencesOf(bound.get()), boundReferences) << "the bound function's type description";
    }

    ArgValue args[] = {ArgComObjectVariable(&variable)};
    // The variable's reference goes, taking the count from 2 to 1. The second call below finds the
    // variable null and must not release again, which would take away the test's own reference.
    CallLibraryCommand(ReleaseComObject, 1, args);
    EXPECT_EQ(variable.unknown, nullptr);
    EXPECT_EQ(object->References(), 1u);
    // An empty variable is left alone.
    CallLibraryCommand(ReleaseComObject, 1, args);
    EXPECT_EQ(variable.unknown, nullptr);
    EXPECT_EQ(object->References(), 1u);
}

// A call that cannot be made must leave no trace on the object: no Invoke, no name lookup and no
// reference kept.
TEST_F(CallComMethodTest, ObjectsThatCannotBeCalledFailSilently) {
    struct Case {
        const char* what;
        bool empty;           // the variable holds no object
        bool offersDispatch;
        bool typeInformation;
    };
    const Case cases[] = {
        {"an empty variable", true, true, true},
        {"an object without IDispatch", false, false, true},
        {"an object without type information", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that its settings and counters start fresh; a null type
        // information makes an object that has none to offer.
        UseObject(std::make_unique<RecordingDispatch>(c.typeInformation ? simpleInfo_.get() : nullptr));
        object->offersDispatch = c.offersDispatch;
        if (c.empty) {
            // Empties the variable by hand, giving up its reference, so the test's own is the one
            // left and the count expected below is 1.
            static_cast<IUnknown*>(variable.unknown)->Release();
            variable.unknown = nullptr;
        }
        Call("CopyThing", {T("a"), T("b")});
        EXPECT_TRUE(object->invokes.empty());
        EXPECT_EQ(object->namesAsked, 0) << "no fallback to GetIDsOfNames";
        EXPECT_EQ(object->References(), c.empty ? 1u : 2u);
    }
}

// Checks the command's first two arguments, which must be an object variable and a text name. Call
// puts both in place by itself, so this test goes to CallLibraryCommand directly.
TEST_F(CallComMethodTest, ArgumentsThatNameNoObjectVariableDoNothing) {
    struct Case {
        const char* what;
        std::vector<ArgValue> args;
    };
    const Case cases[] = {
        {"no arguments", {}},
        {"only the variable", {ArgComObjectVariable(&variable)}},
        {"an integer in place of the variable", {ArgInteger(1), T("CopyThing")}},
        {"an integer in place of the name", {ArgComObjectVariable(&variable), ArgInteger(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are const and the command takes a pointer to modifiable arguments, so it gets
        // a copy.
        std::vector<ArgValue> args = c.args;
        CallLibraryCommand(CallComMethod, static_cast<int32_t>(args.size()), args.data());
        EXPECT_TRUE(object->invokes.empty());
        EXPECT_EQ(object->References(), 2u);
    }
}

}  // namespace
