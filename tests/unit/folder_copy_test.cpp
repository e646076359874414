// The program's own CopyFolderViaFileSystem on small real trees, copied by
// the system's scripting file-system object. The runtime is started here as
// the program's start-up leaves it (OLE initialised once on this thread, the
// program's literal block, its system function table bound by name at the
// first call), and the routine is the program's, linked in as it is.
#include <windows.h>
#include <objbase.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/literals.h"
#include "backup/folder_copy.h"
#include "layout_data_size.h"
#include "platform/system_functions.h"
#include "runtime/application.h"
#include "runtime/core_library.h"
#include "runtime/heap_blocks.h"
#include "runtime/text.h"
#include "support/backup_folder_tree.h"
#include "support/child_process.h"
#include "support/file_system_object_spy.h"
#include "support/probe_run.h"
#include "support/trace_file.h"
#include "unit/com_test_folders.h"

extern "C" const uint8_t CodeBase[];
extern "C" const uint8_t LayoutData[];

namespace {

using Trace = std::vector<std::string>;

//--- The runtime, started once for the process

const LibraryInfo* const kLibraries[] = {&kRuntimeCoreLibrary};

// The program's literals and system functions; the smallest layout data
// that the runtime's start-up reads.
const ProgramHeader kHeader = {
    3, 0, 0x202ab, CodeBase, kLiteralBlock, kLiteralBlockSize, LayoutData, kLayoutDataSize,
    sizeof kLibraries / sizeof kLibraries[0], kLibraries, kDllCommandCount, kDllLibraryNames, kDllFunctionNames,
};

void StartRuntimeOnce() {
    static qrt::Application application(GetModuleHandleW(nullptr), kHeader);
    static const bool started = (application.Initialize(), true);
    (void)started;
}

//--- What the thread's COM count does

// Traces every change of this thread's COM initialisation count, with the
// count that it leaves.
class ComCountTrace final : public IInitializeSpy {
public:
    ComCountTrace() { registered_ = SUCCEEDED(CoRegisterInitializeSpy(this, &cookie_)); }
    ~ComCountTrace() {
        if (registered_) CoRevokeInitializeSpy(cookie_);
    }
    ComCountTrace(const ComCountTrace&) = delete;
    ComCountTrace& operator=(const ComCountTrace&) = delete;
    bool Registered() const { return registered_; }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == IID_IInitializeSpy) {
            *object = static_cast<IInitializeSpy*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack; COM's references are not counted.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP PreInitialize(DWORD, DWORD) override { return S_OK; }
    STDMETHODIMP PostInitialize(HRESULT hr, DWORD, DWORD count) override {
        const char* answer = hr == S_FALSE ? "S_FALSE" : hr == S_OK ? "S_OK" : "a failure";
        qtest::AppendTrace(std::string("COM initialised (") + answer + "), count " + std::to_string(count));
        return hr;
    }
    STDMETHODIMP PreUninitialize(DWORD) override { return S_OK; }
    STDMETHODIMP PostUninitialize(DWORD count) override {
        qtest::AppendTrace("COM uninitialised, count " + std::to_string(count));
        return S_OK;
    }

private:
    ULARGE_INTEGER cookie_{};
    bool registered_ = false;
};

//--- One copy

// A caller's text variable, and the block and bytes it held before a call.
struct CallerText {
    explicit CallerText(const std::string& bytes) : text(JoinTexts({bytes.c_str()})), block(text), bytes(bytes) {}
    ~CallerText() { FreeBlock(text); }
    CallerText(const CallerText&) = delete;
    CallerText& operator=(const CallerText&) = delete;

    void ExpectUnchanged(const char* which) const {
        EXPECT_EQ(text, block) << which << ": another block";
        EXPECT_EQ(std::string(text), bytes) << which << ": other bytes";
    }

    Text text;
    const Text block;
    const std::string bytes;
};

// The one copy's road: the count raised above the one that start-up left,
// an object of its own given the two paths, the count lowered again, and
// only then the object released.
Trace ExpectedCopy(const std::wstring& source, const std::wstring& destination) {
    return {"COM initialised (S_FALSE), count 2",
            "object 1 created",
            "object 1 invoked with 2 arguments",
            "object 1 argument 1: BSTR" + qtest::TracedCodeUnits(source),
            "object 1 argument 2: BSTR" + qtest::TracedCodeUnits(destination),
            "COM uninitialised, count 1",
            "object 1 released"};
}

class FolderCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 936u) << "the tests run with the ANSI code page of GBK";
        StartRuntimeOnce();
        ASSERT_TRUE(root.Made());
        SetEnvironmentVariableA("QORVANE_TRACE", trace.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("QORVANE_TRACE", nullptr);
        DeleteFileA(trace.c_str());
    }

    // Calls the routine with the two paths as the program's texts (ANSI
    // code page bytes), as a click does; checks that the caller's texts come
    // back as they went; returns what the object and COM went through.
    Trace Copy(const std::wstring& from, const std::wstring& to) {
        CallerText source(qtest::ToAnsi(from)), destination(qtest::ToAnsi(to));
        {
            ComCountTrace count;
            qtest::FileSystemObjectSpy spy;
            EXPECT_TRUE(count.Registered() && spy.Registered());
            CopyFolderViaFileSystem(&source.text, &destination.text);
        }
        source.ExpectUnchanged("source");
        destination.ExpectUnchanged("destination");
        return qtest::ReadTraceFile(trace);
    }

    // Copies `files`, laid out below a new source folder, into the new
    // folder `destinationName` beside it, and finds them all there and
    // nothing else.
    void ExpectTreeCopied(const qtest::FolderTree& files, const std::wstring& destinationName) {
        const std::wstring source = root.Wide(L"source");
        const std::wstring destination = root.Wide(destinationName);
        ASSERT_TRUE(qtest::MakeFolder(source));
        qtest::WriteTree(qtest::Narrow(source), qtest::TreeOfFiles(files));

        EXPECT_EQ(Copy(source, destination), ExpectedCopy(source, destination));
        EXPECT_EQ(qtest::ReadTree(qtest::Narrow(destination)), qtest::TreeOfFiles(files));
    }

    qtest::TemporaryFolder root{L"qorvane-folder-copy"};
    const std::string trace = qtest::FreshTracePath("folder-copy");
};

TEST_F(FolderCopyTest, CopiesEveryFileAndNestedFolderIntoANewFolder) {
    ExpectTreeCopied({{"top.txt", "top"}, {"sub/inner.txt", "inner"}, {"sub/deeper/leaf.txt", "leaf"}},
                     L"backup");
}

// The backup folder's name and the file names reach the object as these
// characters only through the ANSI code page 936.
TEST_F(FolderCopyTest, CopiesChineseNamesIntoAFolderNamedInGbk) {
    // Wine stores a non-ASCII file name only when the host has the locale
    // that the prefix runs with (zh_CN.UTF-8); without it every such name is
    // refused with "file not found". Windows always can.
    if (!qtest::MakeFolder(root.Wide(L"\u5907"))) {
        GTEST_SKIP() << "this Wine prefix cannot store non-ASCII file names (error " << GetLastError()
                     << "): install the host locale zh_CN.UTF-8";
    }
    ExpectTreeCopied({{"两.txt", "two"}, {"资料/笔记.txt", "notes"}, {"资料/深处/叶.txt", "leaf"}},
                     L"Qorvane\u5907\u4efd");
}

TEST_F(FolderCopyTest, MissingSourceFailsSilentlyMakesNothingAndStillReleasesTheObject) {
    const std::wstring source = root.Wide(L"no-such-folder");
    const std::wstring destination = root.Wide(L"destination");

    EXPECT_EQ(Copy(source, destination), ExpectedCopy(source, destination));
    EXPECT_FALSE(qtest::FolderExists(destination));
}

}  // namespace
