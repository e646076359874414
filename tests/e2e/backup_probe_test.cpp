// The utility's own backup routines where the whole program cannot show
// them: GetCurrentUserName, CopyFolderViaFileSystem and the two handlers
// built into a seam program on the runtime (tests/backup_probe), whose system
// function table names stand-ins instead of GetUserNameA, CoInitialize and
// CoUninitialize. The program traces what it finds; the expectations are
// here.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/backup_folder_tree.h"
#include "support/file_system_object_spy.h"
#include "support/probe_run.h"

namespace {

using qtest::ProgramRun;
using Trace = std::vector<std::string>;

ProgramRun RunProbe(std::vector<std::string> arguments, bool expectBox,
                    std::vector<std::pair<std::string, std::string>> environment = {}) {
    qtest::LaunchOptions options;
    options.program = QORVANE_BACKUP_PROBE;
    options.arguments = std::move(arguments);
    options.environment = std::move(environment);
    return qtest::RunToEnd(options, expectBox);
}

bool Contains(const Trace& trace, const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
}

//--- Stack balance

struct UnbalancedSite {
    const char* site;
    const char* standIn;      // the stand-in's own trace line
    const wchar_t* lastLine;  // routine id and position, signed decimal
};

TEST(BackupRoutinesStackBalance, AnUnbalancedCallEndsInErrorSixWithItsSiteAndExitCodeMinusOne) {
    const UnbalancedSite sites[] = {
        {"user-name", "GetUserNameLeavingArguments called", L"67212523, 115"},     // 0x040194eb
        {"co-initialize", "CoInitializeLeavingArgument called", L"67212541, 0"},   // 0x040194fd
        {"co-uninitialize", "CoUninitializeTakingOne called", L"67212541, 160"},  // 0x040194fd
    };
    for (const UnbalancedSite& s : sites) {
        SCOPED_TRACE(s.site);
        const ProgramRun run = RunProbe({"imbalance", s.site}, true);
        ASSERT_TRUE(run.boxShown);
        EXPECT_EQ(run.box.caption, L"错误");
        EXPECT_TRUE(run.box.hasIcon);
        EXPECT_EQ(run.box.buttons, std::vector<int>{IDOK});
        EXPECT_EQ(run.box.owner, nullptr);
        EXPECT_EQ(run.box.text, std::wstring(L"运行时出错!\r\n"
                                             L"\r\n错误代码：6\r\n"
                                             L"\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"
                                             L"\r\n") + s.lastLine + L"\r\n");
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
        EXPECT_TRUE(Contains(run.trace, s.standIn)) << "the stand-in was not the function called";
        EXPECT_FALSE(Contains(run.trace, std::string("returned after ") + s.site)) << "the routine went on";
    }
}

//--- The user name

// What the stand-in sees at each call: the size word and a buffer of blanks
// in a block one byte longer than announced.
const char* const kAskedAsWindowsIsTold = "GetUserNameA: size word 50, 50 blanks, block of 51 bytes";

struct NameCase {
    const char* what;
    std::string name;  // what the stand-in answers; empty: it fails
    std::string found;  // the program's trace line for each of the two calls
};

void ExpectTwoLookUps(const NameCase& c) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, std::string>> environment;
    if (!c.name.empty()) environment.emplace_back("QORVANE_STANDIN_USER_NAME", c.name);
    const ProgramRun run = RunProbe({"user-name"}, false, environment);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    // Asked anew each time, never twice for one call.
    const Trace expected = {kAskedAsWindowsIsTold, c.found, kAskedAsWindowsIsTold, c.found,
                            "literals intact", "scenario ran through"};
    EXPECT_EQ(run.trace, expected);
}

TEST(BackupRoutinesUserName, ResultHoldsTheNameAloneInABlockOfItsLengthPlusOne) {
    const NameCase cases[] = {
        {"plain", "qorvane", "name [qorvane] in a block of 8 bytes"},
        // The buffer's blanks after Windows' zero never come along; the
        // name's own blanks, at its ends too, all stay.
        {"blanks of its own", "  two  blanks  ", "name [  two  blanks  ] in a block of 16 bytes"},
        {"49 bytes", std::string(49, 'n'), "name [" + std::string(49, 'n') + "] in a block of 50 bytes"},
    };
    for (const NameCase& c : cases) ExpectTwoLookUps(c);
}

TEST(BackupRoutinesUserName, FailureGivesTheOneEmptyLiteralEachTimeAndFreeingItLeavesItIntact) {
    const NameCase cases[] = {
        // 51 bytes with the zero: Windows refuses and reports the size it
        // needs, which must not lead to a second try.
        {"50 bytes", std::string(50, 'n'), "name [] is the empty literal"},
        {"no name at all", "", "name [] is the empty literal"},
    };
    for (const NameCase& c : cases) ExpectTwoLookUps(c);
}

//--- What the file-system object is given

// Expected paths are written as wide literals, so they are code units of
// their own, whatever the program's literals hold.
std::string Bstr(const std::wstring& text) { return "BSTR" + qtest::TracedCodeUnits(text); }

// The trace of the nth copy from `source` into `destination`, around the
// object's call.
Trace OneCopy(int n, const std::wstring& source, const std::wstring& destination) {
    const std::string object = "object " + std::to_string(n);
    return {"CoInitialize(null) -> S_FALSE", object + " created", object + " invoked with 2 arguments",
            object + " argument 1: " + Bstr(source), object + " argument 2: " + Bstr(destination),
            "CoUninitialize", object + " released"};
}

void Append(Trace* trace, const Trace& more) { trace->insert(trace->end(), more.begin(), more.end()); }

//--- The handlers' paths, as the object receives them
// Under Wine only this trace can tell them: its file system reads a doubled
// backslash as one and ignores case.

const std::wstring kBackupFolder = L"D:\\Qorvane\u5907\u4efd";  // D:\Qorvane备份
const std::wstring kSharedDesktop = L"C:\\Users\\Public\\Desktop";

struct BackupPathCase {
    const char* what;
    std::string name;           // what the stand-in for GetUserNameA answers
    std::wstring userDesktop;   // the first copy's source
};

TEST(BackupRoutinesHandlerPaths, BackupCopiesTheUsersDesktopThenTheSharedDesktopIntoTheBackupFolder) {
    // The stand-in answers its name in the ANSI code page, all of it, as
    // Windows does; for 张三 that is the four GBK bytes (Wine's own
    // GetUserNameA would cut them to two).
    char gbk[8] = {};
    WideCharToMultiByte(CP_ACP, 0, L"\u5f20\u4e09", -1, gbk, sizeof gbk, nullptr, nullptr);
    ASSERT_EQ(std::string(gbk), "\xd5\xc5\xc8\xfd") << "the tests run with the ANSI code page of GBK";

    const BackupPathCase cases[] = {
        {"name with capitals", "QorvaneUser", L"C:\\Users\\QorvaneUser\\Desktop"},
        // 50 bytes and the zero do not fit the 50 announced: no name, and the
        // two backslashes meet.
        {"name of 50 bytes", std::string(50, 'n'), L"C:\\Users\\\\Desktop"},
        {"double-byte name", "张三", L"C:\\Users\\\u5f20\u4e09\\Desktop"},
    };
    for (const BackupPathCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunProbe({"backup"}, false, {{"QORVANE_STANDIN_USER_NAME", c.name}});
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0u);
        Trace expected = {kAskedAsWindowsIsTold};
        Append(&expected, OneCopy(1, c.userDesktop, kBackupFolder));
        Append(&expected, OneCopy(2, kSharedDesktop, kBackupFolder));
        expected.push_back("scenario ran through");
        EXPECT_EQ(run.trace, expected);
    }
}

TEST(BackupRoutinesHandlerPaths, RestoreCopiesTheBackupFolderOntoTheSharedDesktopWithoutAskingForTheName) {
    const ProgramRun run = RunProbe({"restore"}, false, {{"QORVANE_STANDIN_USER_NAME", "QorvaneUser"}});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    Trace expected = OneCopy(1, kBackupFolder, kSharedDesktop);
    expected.push_back("scenario ran through");
    EXPECT_EQ(run.trace, expected);
}

//--- Two copies

// A folder of the test's own under the system's temporary folder.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = qtest::Narrow(temp) + "qorvane-" + name + "-" + std::to_string(GetCurrentProcessId());
        qtest::RemoveTree(path_);
    }
    ~ScratchFolder() { qtest::RemoveTree(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The trace of the nth of two copies, the caller's texts looked at after it.
Trace OneOfTwoCopies(int n, const std::string& source, const std::string& destination) {
    Trace trace = OneCopy(n, qtest::Widen(source), qtest::Widen(destination));
    Append(&trace, {"source: same block, same bytes", "destination: same block, same bytes"});
    return trace;
}

TEST(BackupRoutinesFolderCopy, TwoCopiesUseTwoObjectsAndLeaveComAndTheCallersTextsAsTheyWere) {
    ScratchFolder source("copy-source"), destination("copy-destination");
    // Files only: under Wine a second copy of a subfolder into the same
    // place would stop with error 58, which is no concern of this test.
    const qtest::FolderTree files = {{"one.txt", "first"}, {"两.txt", "second"}};
    ASSERT_TRUE(qtest::MakeEmptyFolder(source.Path()));
    qtest::WriteTree(source.Path(), files);

    const ProgramRun run = RunProbe({"copies", source.Path(), destination.Path()}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    // Each copy raises the thread's COM count and lowers it again around an
    // object of its own, released after the lowering; the callers' texts
    // come back untouched; at the end the count is the one start-up left: 1.
    Trace expected = OneOfTwoCopies(1, source.Path(), destination.Path());
    Append(&expected, OneOfTwoCopies(2, source.Path(), destination.Path()));
    Append(&expected, {"CoInitializeEx -> S_FALSE", "CoInitializeEx -> S_OK", "scenario ran through"});
    EXPECT_EQ(run.trace, expected);
    // The objects were the system's, passed through: the files arrived.
    EXPECT_EQ(qtest::ReadTree(destination.Path()), files);
}

}  // namespace
