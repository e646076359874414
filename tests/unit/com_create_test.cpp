// CreateComObject and ReleaseComObject: the real scripting file-system
// object by its ProgID and by its CLSID, classes that do not exist, the
// object the variable held before, and a class of the test's own whose
// factory answers from a script.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "runtime/arg_value.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "unit/com_test_apartment.h"
#include "unit/com_test_folders.h"
#include "unit/com_test_objects.h"

namespace {

using qtest::RecordingDispatch;

constexpr char kFileSystemProgId[] = "Scripting.FileSystemObject";
// CLSID_FileSystemObject, the class behind that ProgID.
constexpr char kFileSystemClassId[] = "{0D43FE01-F093-11CF-8940-00A0C9054228}";

ArgValue T(const char* text) { return ArgTextValue(text); }

// Puts the variable first and the class arguments after it, and passes the real length as the
// count. A case thus decides how many arguments the command sees: an empty list gives a count of
// 1, a class with an omitted third argument gives 3.
ArgValue Create(ComObject* variable, std::vector<ArgValue> classArgs) {
    std::vector<ArgValue> args = {ArgComObjectVariable(variable)};
    args.insert(args.end(), classArgs.begin(), classArgs.end());
    return CallLibraryCommand(CreateComObject, static_cast<int32_t>(args.size()), args.data());
}

void Release(ComObject* variable) {
    ArgValue args[] = {ArgComObjectVariable(variable)};
    CallLibraryCommand(ReleaseComObject, 1, args);
}

// `result` is CreateComObject's integer answer `expected`.
void ExpectAnswer(const ArgValue& result, int32_t expected,
                  std::source_location where = std::source_location::current()) {
    // The default argument is evaluated where the helper is called, so a failure names the line of
    // the calling test and not this helper, which many tests share.
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "CreateComObject");
    EXPECT_EQ(result.type, kArgInteger);
    EXPECT_EQ(static_cast<int32_t>(result.low), expected);
}

using CreateComObjectTest = qtest::ComApartmentTest;

TEST_F(CreateComObjectTest, MakesTheFileSystemObjectFromItsProgIdOrClassId) {
    // An argument by reference needs the address of a Text variable, so this one must live until
    // the loop ends. The cast only drops const: the characters belong to a constant array and must
    // not be written.
    Text byReference = const_cast<Text>(kFileSystemProgId);
    struct Case {
        const char* what;
        ArgValue className;
        bool omittedTypeLibrary;  // the third argument given, as omitted
    };
    const Case cases[] = {
        {"the ProgID", T(kFileSystemProgId), true},
        {"the ProgID as the program spells it", T("scripting.FileSystemObject"), true},
        {"the CLSID in registry form", T(kFileSystemClassId), true},
        {"the ProgID by reference, without a third argument", ArgTextReference(&byReference), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComObject variable{nullptr, 0};
        std::vector<ArgValue> classArgs = {c.className};
        // The by-reference case stops at two arguments in all, so the command is tried with the
        // third argument both absent and given as omitted.
        if (c.omittedTypeLibrary) classArgs.push_back(ArgOmitted());
        ExpectAnswer(Create(&variable, classArgs), 1);
        ASSERT_NE(variable.unknown, nullptr);
        EXPECT_EQ(variable.reserved, 0u);
        qrt::ComPtr<IDispatch> dispatch;
        // A non-null pointer alone proves little; asking it for IDispatch shows that it is a live
        // object that can take calls by member.
        EXPECT_EQ(static_cast<IUnknown*>(variable.unknown)->QueryInterface(IID_IDispatch, dispatch.put_void()),
                  S_OK);
        // Gives back the reference that QueryInterface added, so that the variable's reference is
        // the only one this test still holds when Release runs.
        dispatch.reset();
        Release(&variable);
        EXPECT_EQ(variable.unknown, nullptr);
    }
}

TEST_F(CreateComObjectTest, ClassesThatMakeNoObjectGiveZeroAndLeaveTheVariableAsItWas) {
    struct Case {
        const char* what;
        std::vector<ArgValue> classArgs;
    };
    const Case cases[] = {
        {"an unknown ProgID", {T("Qorvane.NoSuchObject"), ArgOmitted()}},
        {"a CLSID that is not registered", {T("{6E1D9A40-2B7C-4F3E-9D15-0A8B7C6D5E4F}"), ArgOmitted()}},
        {"braces that hold no CLSID", {T("{not a class}"), ArgOmitted()}},
        {"an empty text", {T(""), ArgOmitted()}},
        {"a null text", {T(nullptr), ArgOmitted()}},
        // The object must come from the class alone.
        {"a type-library file", {T(kFileSystemProgId), T("C:\\windows\\system32\\scrrun.dll")}},
        {"an integer in place of the class", {ArgInteger(1), ArgOmitted()}},
        {"no class", {}},
    };
    // Shared by all cases. Its Release only counts down and never deletes, so it can live on the
    // stack and its count can still be read after every reference is given back.
    RecordingDispatch earlier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComObject empty{nullptr, 0};
        ExpectAnswer(Create(&empty, c.classArgs), 0);
        EXPECT_EQ(empty.unknown, nullptr);

        // This reference belongs to the variable below. The count goes from 1 to 2, must still be
        // 2 after the failed create, and returns to 1 with Release, so every case starts from the
        // same count.
        earlier.AddRef();
        ComObject holding{static_cast<IDispatch*>(&earlier), 0};
        ExpectAnswer(Create(&holding, c.classArgs), 0);
        EXPECT_EQ(holding.unknown, static_cast<IDispatch*>(&earlier));
        EXPECT_EQ(earlier.References(), 2u);
        Release(&holding);
    }
    EXPECT_EQ(earlier.References(), 1u);
}

TEST_F(CreateComObjectTest, NewObjectReplacesTheOneTheVariableHeld) {
    RecordingDispatch earlier;
    earlier.AddRef();
    // The object has more than one COM interface as a base, so the cast fixes which address is
    // stored. The comparison further down must use the same cast.
    ComObject variable{static_cast<IDispatch*>(&earlier), 0};
    ExpectAnswer(Create(&variable, {T(kFileSystemProgId), ArgOmitted()}), 1);
    EXPECT_EQ(earlier.References(), 1u) << "the variable's reference to the earlier object is given back";
    EXPECT_NE(variable.unknown, nullptr);
    EXPECT_NE(variable.unknown, static_cast<IDispatch*>(&earlier));
    Release(&variable);
    EXPECT_EQ(variable.unknown, nullptr);
}

// The count runs 1, then 3 after two AddRefs, then 2 after the first Release. The second Release
// finds a null pointer and must leave the count at 2, or it would take the reference that somebody
// else holds.
TEST_F(CreateComObjectTest, ReleaseGivesBackOneReferenceAndLeavesEmptyVariablesAlone) {
    RecordingDispatch object;
    object.AddRef();
    object.AddRef();  // one that somebody else holds
    ComObject variable{static_cast<IDispatch*>(&object), 0};
    Release(&variable);
    EXPECT_EQ(variable.unknown, nullptr);
    EXPECT_EQ(object.References(), 2u);
    Release(&variable);
    EXPECT_EQ(object.References(), 2u);
    // Back to the object's own single reference; the AddRef below then makes 2 again for the
    // second half.
    object.Release();

    ComObject notAVariable{static_cast<IDispatch*>(&object), 0};
    object.AddRef();
    // The integer is the address of a variable that does hold an object, so only the argument's
    // type tells it from a proper one. The command has to go by the type and leave both pointer
    // and count alone.
    ArgValue wrong[] = {ArgInteger(static_cast<int32_t>(AddressWord(&notAVariable)))};
    CallLibraryCommand(ReleaseComObject, 1, wrong);
    EXPECT_EQ(notAVariable.unknown, static_cast<IDispatch*>(&object));
    EXPECT_EQ(object.References(), 2u);
    // With a count of zero and a null array there is no first argument to read.
    CallLibraryCommand(ReleaseComObject, 0, nullptr);
    EXPECT_EQ(object.References(), 2u);
}

//--- A class of the test's own, registered for this process only

// {3C5B8E21-7D40-4A9F-B6E2-91F0C4D7A583}
constexpr CLSID kScriptedClass = {0x3c5b8e21, 0x7d40, 0x4a9f, {0xb6, 0xe2, 0x91, 0xf0, 0xc4, 0xd7, 0xa5, 0x83}};
constexpr char kScriptedClassText[] = "{3C5B8E21-7D40-4A9F-B6E2-91F0C4D7A583}";

TEST_F(CreateComObjectTest, RetriesWithoutRemoteServerOnlyAfterInvalidArgumentAndRunsTheObject) {
    struct Case {
        const char* what;
        std::vector<HRESULT> answers;  // CreateInstance's, in order
        bool runnable;                 // the object has IRunnableObject
        HRESULT runAnswer;
        int32_t result;
        int creates;
    };
    // An empty answer list means that the first call succeeds. With one E_INVALIDARG, call 0 fails
    // and call 1 is past the end of the list and succeeds: result 1 after 2 creates. With two, the
    // second failure is final and no third call follows.
    const Case cases[] = {
        {"made at once", {}, false, S_OK, 1, 1},
        {"invalid argument, then made", {E_INVALIDARG}, false, S_OK, 1, 2},
        {"invalid argument twice", {E_INVALIDARG, E_INVALIDARG}, false, S_OK, 0, 2},
        {"another failure is not retried", {E_OUTOFMEMORY}, false, S_OK, 0, 1},
        {"an object that runs", {}, true, S_OK, 1, 1},
        {"an object that fails to run is released", {}, true, E_FAIL, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Product and factory are made anew for each case, so the reference count starts at 1 and
        // the number of creates at 0.
        RecordingDispatch product;
        product.offersRunnable = c.runnable;
        product.runAnswer = c.runAnswer;
        qtest::ScriptedFactory factory(&product, c.answers);
        DWORD cookie = 0;
        // Makes the class known to this process without a registry entry. REGCLS_MULTIPLEUSE keeps
        // the one registration usable for a second create, which the retry cases need.
        ASSERT_EQ(CoRegisterClassObject(kScriptedClass, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        ComObject variable{nullptr, 0};
        ExpectAnswer(Create(&variable, {T(kScriptedClassText), ArgOmitted()}), c.result);
        EXPECT_EQ(factory.createCalls, c.creates);
        EXPECT_EQ(variable.unknown, c.result ? static_cast<IDispatch*>(&product) : nullptr);
        // On success there are two references, the test's own and the variable's. On failure only
        // the test's own may remain, so an object that was made but would not run must have been
        // given back.
        EXPECT_EQ(product.References(), c.result ? 2u : 1u);
        // After a failed create the variable is null and this changes nothing, so the count below
        // is 1 in both outcomes.
        Release(&variable);
        EXPECT_EQ(product.References(), 1u);
        // COM holds a pointer to the factory until this call, so it must come before the factory
        // goes out of scope. It also frees the class for the next case to register.
        EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    }
}

}  // namespace
