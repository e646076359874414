// The runtime's ends of a program, seen from outside: the end sequence of
// EndProgram, and the error box of the runtime's fatal errors with exit code
// -1, the end callbacks dropped and every bound library released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/probe_run.h"

namespace {

using qtest::ProgramRun;

const std::string kProbeRoot = QORVANE_PROBE_ROOT;

std::string ProbeFolder(const std::string& folder) { return kProbeRoot + "/" + folder; }

ProgramRun RunProbe(const std::string& folder, std::vector<std::string> arguments, bool expectBox) {
    qtest::LaunchOptions options;
    options.program = ProbeFolder(folder) + "/runtime_probe.exe";
    options.arguments = std::move(arguments);
    // Started from elsewhere: application init moves to the program's folder.
    options.workingFolder = kProbeRoot;
    return qtest::RunToEnd(options, expectBox);
}

bool Contains(const std::vector<std::string>& trace, const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
}

// What every fatal error box shares: the caption, the error icon, one OK
// button and no owner window.
void ExpectErrorBoxFrame(const ProgramRun& run) {
    ASSERT_TRUE(run.boxShown);
    EXPECT_EQ(run.box.caption, L"错误");
    EXPECT_EQ(qtest::HexBytes(run.box.captionBytes), "B4 ED CE F3");  // GBK
    EXPECT_TRUE(run.box.hasIcon);
    EXPECT_EQ(run.box.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(run.box.owner, nullptr);
}

// After a fatal error: -1, no end callback, the libraries told and released.
void ExpectFatalEnd(const ProgramRun& run) {
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
    EXPECT_FALSE(Contains(run.trace, "end callback"));
    EXPECT_TRUE(Contains(run.trace, "library: ends"));
}

TEST(EndProgram, RunsTheEndSequenceInOrderAndExitsWithItsCode) {
    for (const char* code : {"0", "7"}) {
        SCOPED_TRACE(code);
        const ProgramRun run = RunProbe("plain", {"end", code}, false);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(std::stoi(code)));
        const std::vector<std::string> expected = {
            "library: starts",
            "cwd " + qtest::WindowsPath(ProbeFolder("plain")),
            "ole: already initialised",
            "qtest_calls: balanced 2 3", "sum 5",
            "end callback",    // registered twice, called once
            "end callback: click tried on the loaded window",  // and no handler ran
            "library: ends",   "qtest_calls: freed",
        };
        EXPECT_EQ(run.trace, expected);
    }
}

TEST(EndProgram, EntryThatReturnsEndsInOrderWithCodeZero) {
    const ProgramRun run = RunProbe("plain", {"nothing"}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    const std::vector<std::string> expected = {"library: starts", "scenario ran through", "end callback",
                                               "end callback: click tried on the loaded window", "library: ends"};
    EXPECT_EQ(run.trace, expected);
}

struct ImbalanceCase {
    const char* routineId;
    const char* position;
    const wchar_t* lastLine;
};

TEST(StackBalance, MismatchShowsErrorSixWithTheCallSiteAndEndsWithMinusOne) {
    const ImbalanceCase cases[] = {
        {"0x04019be9", "18", L"67214313, 18"},    // IsNTAdmin
        {"0x040194eb", "115", L"67212523, 115"},  // GetUserNameA
        {"0x040194fd", "0", L"67212541, 0"},      // CoInitialize
        {"0x040194fd", "160", L"67212541, 160"},  // CoUninitialize
    };
    for (const ImbalanceCase& c : cases) {
        SCOPED_TRACE(c.position);
        const ProgramRun run = RunProbe("plain", {"imbalance", c.routineId, c.position}, true);
        ExpectErrorBoxFrame(run);
        EXPECT_EQ(run.box.text, std::wstring(L"运行时出错!\r\n"
                                             L"\r\n错误代码：6\r\n"
                                             L"\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"
                                             L"\r\n") + c.lastLine + L"\r\n");
        ExpectFatalEnd(run);
        EXPECT_TRUE(Contains(run.trace, "qtest_calls: cdecl called"));
        EXPECT_FALSE(Contains(run.trace, "resumed after imbalance"));
        // The library bound before the error is released by the clean-up.
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back(), "qtest_calls: freed");
    }
}

struct BindingCase {
    const char* folder;
    const char* scenario;
    const wchar_t* library;
    const wchar_t* function;
};

TEST(Binding, FailureShowsTheBindingErrorWithoutCodeAndEndsWithMinusOne) {
    const BindingCase cases[] = {
        {"plain", "missing-export", L"qtest_calls.dll", L"NotExported"},
        {"plain", "no-library", L"qtest_absent.dll", L"Anything"},
        // The program's folder holds an advpack.dll without the function:
        // it wins over the system's library, which has it.
        {"foreign-advpack", "folder-first", L"advpack.dll", L"IsNTAdmin"},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        const ProgramRun run = RunProbe(c.folder, {c.scenario}, true);
        ExpectErrorBoxFrame(run);
        EXPECT_EQ(run.box.text, std::wstring(L"运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“") +
                                    c.library + L"”中的输出命令“" + c.function +
                                    L"”\r\n\r\n0, 0\r\n");
        ExpectFatalEnd(run);
        EXPECT_FALSE(Contains(run.trace, "scenario ran through"));
    }
}

TEST(Binding, LibraryWithoutTheFunctionIsReleasedAtOnce) {
    const ProgramRun run = RunProbe("plain", {"missing-export"}, true);
    ASSERT_TRUE(run.ended);
    // Freed by the failed binding itself, before the box and the clean-up.
    const std::vector<std::string> expected = {"library: starts", "qtest_calls: freed", "library: ends"};
    EXPECT_EQ(run.trace, expected);
}

TEST(HeapBlocks, FailedAllocationShowsTheByteCountAndEndsWithMinusOne) {
    const ProgramRun run = RunProbe("plain", {"alloc"}, true);
    ExpectErrorBoxFrame(run);
    EXPECT_EQ(run.box.text, L"运行时出错!\r\n\r\n错误信息：分配 2147483632 字节内存失败!\r\n\r\n0, 0\r\n");
    ExpectFatalEnd(run);
    EXPECT_FALSE(Contains(run.trace, "allocation returned"));
}

}  // namespace
