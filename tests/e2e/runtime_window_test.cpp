// The runtime's window, seen from outside through the probe, whose handlers
// trace every event the runtime delivers: the order of the window's events,
// the roads that close it, clicks on kit units, and the runtime's answers at
// the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/probe_run.h"
#include "support/running_program.h"
#include "support/user_input.h"

namespace {

using qtest::RunningProgram;

const std::string kProbe = QORVANE_PROBE_ROOT "/plain/runtime_probe.exe";

// Client points inside the units of the probe's window.
constexpr POINT kBackup = {60, 110};
constexpr POINT kRestore = {230, 110};
constexpr POINT kClose = {361, 16};
constexpr POINT kPictureOnly = {190, 200};

qtest::LaunchOptions Probe(const std::string& scenario) {
    qtest::LaunchOptions options;
    options.program = kProbe;
    options.arguments = {scenario};
    return options;
}

size_t IndexOf(const std::vector<std::string>& trace, const std::string& line) {
    return static_cast<size_t>(std::find(trace.begin(), trace.end(), line) - trace.begin());
}

bool Has(const std::vector<std::string>& trace, const std::string& line) {
    return IndexOf(trace, line) < trace.size();
}

// Ends the run as a user would and expects the orderly end: exit code 0,
// the loop ended and the end callback called once, with no handler after it:
// neither the click that the callback tries on the window it has loaded
// again, nor that load's own events.
void ExpectOrderlyEnd(RunningProgram& program) {
    DWORD code = 1;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0u);
    const auto trace = program.Trace();
    EXPECT_EQ(program.CountTraceLines("end callback"), 1u);
    const size_t loopEnded = IndexOf(trace, "loop ended");
    ASSERT_LT(loopEnded, trace.size());
    const std::vector<std::string> end(trace.begin() + static_cast<std::ptrdiff_t>(loopEnded), trace.end());
    EXPECT_EQ(end, (std::vector<std::string>{"loop ended", "scenario ran through", "end callback",
                                             "end callback: click tried on the loaded window", "library: ends"}));
}

TEST(WindowLoad, FiresCreatedMovedSizedWhileHiddenThenShows) {
    RunningProgram program(Probe("window"));
    ASSERT_TRUE(program.WaitForStartWindow());
    ASSERT_TRUE(program.WaitForTraceLine("window loaded"));
    const auto trace = program.Trace();
    // Nothing of the build reached a handler: the first three events are the
    // ones the load fires itself, in this order, before the window shows.
    ASSERT_GE(trace.size(), 4u);
    const std::vector<std::string> first(trace.begin(), trace.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::string>{"library: starts", "event 0 hidden", "event 3 hidden", "event 4 hidden"}));
    // The window's own and its task-bar icon come from DEFAULT_ICON.
    EXPECT_TRUE(Has(trace, "icons big small"));
    qtest::ClickAt(program.StartWindow(), kClose);
    ExpectOrderlyEnd(program);
}

TEST(WindowLoad, EndProgramFromTheCreatedEventEndsBeforeAnythingElse) {
    const qtest::ProgramRun run = qtest::RunToEnd(Probe("end-when-created"), false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.trace, (std::vector<std::string>{"library: starts", "event 0 hidden", "end callback",
                                                   "end callback: click tried on the loaded window", "library: ends"}));
}

TEST(WindowLoad, UnknownWindowIdIsALoadFailureWithTheWindowLines) {
    const qtest::ProgramRun run = qtest::RunToEnd(Probe("missing-window"), true);
    ASSERT_TRUE(run.boxShown);
    EXPECT_EQ(run.box.text, L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n1375797250, 0\r\n未找到所指定的窗口\r\n");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
    EXPECT_FALSE(std::count(run.trace.begin(), run.trace.end(), "end callback"));
}

TEST(RuntimeErrors, NamingWhatTheWindowDoesNotHaveEndsInTheErrorBox) {
    struct Case {
        const char* what;
        std::wstring text;
    };
    const Case cases[] = {
        {"event-window", L"错误信息：未找到引发事件的窗口\r\n\r\n1375797250, 100728832\r\n未找到所指定的窗口\r\n"},
        {"event-unit", L"错误信息：未找到引发事件的窗口组件\r\n\r\n1375797249, 369203609\r\n\"探针\"\r\n未找到所指定的窗口组件\r\n"},
        {"event-type", L"错误信息：引发事件的窗口组件无效\r\n\r\n1375797249, 637599751\r\n\"探针\"\r\n\"\"\r\n"},
        {"destroy", L"错误信息：指定窗口或窗口组件不存在或尚未载入\r\n\r\n1375797250, 100728832\r\n未找到所指定的窗口\r\n"},
        {"property", L"错误信息：未载入欲访问窗口组件所在的窗口\r\n\r\n1375797250, 100728832\r\n未找到所指定的窗口\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qtest::LaunchOptions options = Probe("misname");
        options.arguments.push_back(c.what);
        const qtest::ProgramRun run = qtest::RunToEnd(options, true);
        ASSERT_TRUE(run.boxShown);
        EXPECT_EQ(run.box.text, L"运行时出错!\r\n\r\n" + c.text);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
        EXPECT_FALSE(Has(run.trace, "misnaming went through"));
    }
}

TEST(CloseButton, DestroysTheWindowWithoutCloseEvents) {
    RunningProgram program(Probe("window"));
    ASSERT_TRUE(program.WaitForStartWindow());
    qtest::ClickAt(program.StartWindow(), kClose);
    qtest::ClickAt(program.StartWindow(), kClose);  // a second quick click does no harm
    ExpectOrderlyEnd(program);
    const auto trace = program.Trace();
    EXPECT_TRUE(Has(trace, "click close"));
    EXPECT_FALSE(Has(trace, "event 12 shown"));
    EXPECT_FALSE(Has(trace, "event 1 shown"));
}

TEST(Escape, AloneFiresClosingThenCloseQueryAndEndsTheProgram) {
    RunningProgram program(Probe("window"));
    ASSERT_TRUE(program.WaitForStartWindow());
    ASSERT_TRUE(qtest::BringToFront(program.StartWindow()));
    qtest::PressKey(VK_ESCAPE);
    ExpectOrderlyEnd(program);
    const auto trace = program.Trace();
    ASSERT_TRUE(Has(trace, "event 12 shown"));
    EXPECT_LT(IndexOf(trace, "event 12 shown"), IndexOf(trace, "event 1 shown"));
    EXPECT_LT(IndexOf(trace, "event 1 shown"), IndexOf(trace, "loop ended"));
}

TEST(Escape, WithCtrlShiftOrAltDoesNotClose) {
    RunningProgram program(Probe("window"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    for (WORD modifier : {VK_CONTROL, VK_SHIFT, VK_MENU}) {
        SCOPED_TRACE(modifier);
        ASSERT_TRUE(qtest::BringToFront(window));
        qtest::PressKey(VK_ESCAPE, {modifier});
        qtest::Settle(300);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_FALSE(program.WaitForTraceLine("event 12 shown", 0));
    }
    qtest::ClickAt(window, kClose);
    ExpectOrderlyEnd(program);
}

TEST(Escape, CloseQueryAnsweringZeroKeepsTheWindow) {
    RunningProgram program(Probe("keep-once"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(qtest::BringToFront(window));
    qtest::PressKey(VK_ESCAPE);
    ASSERT_TRUE(program.WaitForTraceLine("event 1 shown"));
    qtest::Settle(300);
    EXPECT_TRUE(IsWindowVisible(window));
    // The system menu's Close takes the same road; this time nothing keeps it.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectOrderlyEnd(program);
    EXPECT_EQ(program.CountTraceLines("event 1 shown"), 2u);
}

TEST(Clicks, ReachTheBoundHandlerWithFourWordsAndUnboundUnitsRunNothing) {
    RunningProgram program(Probe("window"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    qtest::ClickAt(window, kPictureOnly);                    // the picture box: no binding
    qtest::ClickAt(window, {kBackup.x + 10, kBackup.y + 5});  // 20, 18 inside the button
    ASSERT_TRUE(program.WaitForTraceLine("click backup 25 18 0 0"));
    // A press on one button and a release on another is no click.
    qtest::BringToFront(window);
    qtest::MoveMouseTo(window, kBackup);
    qtest::PressLeftButton();
    qtest::MoveMouseTo(window, kRestore);
    qtest::ReleaseLeftButton();
    qtest::Settle(300);
    const auto trace = program.Trace();
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& l) { return l.rfind("click ", 0) == 0; }), 1);
    EXPECT_FALSE(program.WaitForMessageBox(0));  // and no error
    qtest::ClickAt(window, kClose);
    ExpectOrderlyEnd(program);
}

TEST(Clicks, RuntimeErrorInAHandlerBlocksFurtherClicksAndEndsWithMinusOne) {
    RunningProgram program(Probe("error-in-click"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    qtest::ClickAt(window, kRestore);
    HWND box = program.WaitForMessageBox();
    ASSERT_TRUE(box);
    // The box has no owner: the window stays clickable, yet no handler runs.
    qtest::ClickAt(window, kBackup);
    qtest::Settle(300);
    EXPECT_EQ(program.CountTraceLines("click backup 15 13 0 0"), 0u);
    qtest::PressMessageBoxButton(box, IDOK);
    DWORD code = 0;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(program.CountTraceLines("end callback"), 0u);
    for (const std::string& line : program.Trace()) EXPECT_NE(line.rfind("click backup", 0), 0u) << line;
}

}  // namespace
