// One whole folder copy through the real scripting file-system object, the
// way the program makes it: create the object, call "CopyFolder" with the
// source and destination texts by reference, release the object.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/arg_value.h"
#include "runtime/heap_blocks.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"
#include "runtime/text.h"
#include "support/child_process.h"
#include "unit/com_test_apartment.h"
#include "unit/com_test_folders.h"

namespace {

// The copy of the program's folder copy: every step's answer is read, so
// that a step that fails points at itself.
void CopyFolderThroughFileSystem(Text* source, Text* destination) {
    ComObject variable{nullptr, 0};
    ArgValue create[] = {ArgComObjectVariable(&variable), ArgTextValue("scripting.FileSystemObject"),
                         ArgOmitted()};
    const ArgValue made = CallLibraryCommand(CreateComObject, 3, create);
    ASSERT_EQ(made.low, 1u) << "CreateComObject";
    ArgValue call[] = {ArgComObjectVariable(&variable), ArgTextValue("CopyFolder"), ArgTextReference(source),
                       ArgTextReference(destination)};
    const ArgValue called = CallLibraryCommand(CallComMethod, 4, call);
    EXPECT_EQ(called.type, kArgOmitted);
    ArgValue release[] = {ArgComObjectVariable(&variable)};
    CallLibraryCommand(ReleaseComObject, 1, release);
    EXPECT_EQ(variable.unknown, nullptr);
}

class CopyFolderTest : public qtest::ComApartmentTest {
protected:
    void SetUp() override {
        ComApartmentTest::SetUp();
        ASSERT_EQ(GetACP(), 936u) << "the tests run with the ANSI code page of GBK";
        ASSERT_TRUE(root.Made());
    }
    qtest::TemporaryFolder root{L"qorvane-copy"};
};

// Copies a small tree from "source" into the new folder `destinationName`
// (given wide, handed to the object as ANSI code page bytes) and checks
// every file and the caller's two texts.
void ExpectTreeCopied(const qtest::TemporaryFolder& root, const std::wstring& destinationName) {
    struct File {
        const wchar_t* path;  // below the source and the destination
        const char* bytes;
    };
    const File files[] = {
        {L"top.txt", "top"},
        {L"sub\\inner.txt", "inner"},
        {L"sub\\deeper\\leaf.txt", "leaf"},
    };
    ASSERT_TRUE(qtest::MakeFolder(root.Wide(L"source")));
    ASSERT_TRUE(qtest::MakeFolder(root.Wide(L"source\\sub")));
    ASSERT_TRUE(qtest::MakeFolder(root.Wide(L"source\\sub\\deeper")));
    for (const File& f : files)
        ASSERT_TRUE(qtest::WriteFileBytes(root.Wide(L"source\\" + std::wstring(f.path)), f.bytes));

    const std::string sourceBytes = root.Ansi(L"source");
    const std::string destinationBytes = root.Ansi(destinationName);
    Text source = JoinTexts({sourceBytes.c_str()});
    Text destination = JoinTexts({destinationBytes.c_str()});
    const Text sourceBlock = source;
    const Text destinationBlock = destination;

    CopyFolderThroughFileSystem(&source, &destination);

    for (const File& f : files) {
        const std::wstring copied = root.Wide(destinationName + L"\\" + f.path);
        SCOPED_TRACE(qtest::Narrow(copied));
        std::string bytes;
        EXPECT_TRUE(qtest::ReadFileBytes(copied, &bytes));
        EXPECT_EQ(bytes, f.bytes);
    }
    EXPECT_EQ(source, sourceBlock);
    EXPECT_EQ(destination, destinationBlock);
    EXPECT_EQ(std::string(source), sourceBytes);
    EXPECT_EQ(std::string(destination), destinationBytes);
    FreeBlock(source);
    FreeBlock(destination);
}

TEST_F(CopyFolderTest, CopiesTheTreeIntoANewFolder) { ExpectTreeCopied(root, L"backup"); }

// The program's backup folder is named in GBK: "Qorvane备份" reaches the
// object as those two characters only through the ANSI code page 936.
TEST_F(CopyFolderTest, CopiesTheTreeIntoANewFolderNamedInGbk) {
    const std::wstring name = L"Qorvane\u5907\u4efd";
    ASSERT_EQ(root.Ansi(name), root.Ansi() + "\\Qorvane\xb1\xb8\xb7\xdd");
    // Wine stores a non-ASCII file name only when the host has the locale
    // that the prefix runs with (zh_CN.UTF-8); without it every such name is
    // refused with "file not found". Windows always can.
    if (!qtest::MakeFolder(root.Wide(L"\u5907"))) {
        GTEST_SKIP() << "this Wine prefix cannot store non-ASCII file names (error " << GetLastError()
                     << "): install the host locale zh_CN.UTF-8";
    }
    ExpectTreeCopied(root, name);
}

TEST_F(CopyFolderTest, MissingSourceFailsSilentlyAndMakesNothing) {
    const std::string sourceBytes = root.Ansi(L"no-such-folder");
    const std::string destinationBytes = root.Ansi(L"destination");
    Text source = JoinTexts({sourceBytes.c_str()});
    Text destination = JoinTexts({destinationBytes.c_str()});

    CopyFolderThroughFileSystem(&source, &destination);

    EXPECT_FALSE(qtest::FolderExists(root.Wide(L"destination")));
    EXPECT_EQ(std::string(source), sourceBytes);
    EXPECT_EQ(std::string(destination), destinationBytes);
    FreeBlock(source);
    FreeBlock(destination);
}

}  // namespace
