// The utility's start window as its user meets it: started with and without
// administrator rights (advpack.dll stand-ins in the program's folder), its
// place and frame, the roads that close it, minimizing, and its units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/probe_run.h"
#include "support/running_program.h"
#include "support/user_input.h"
#include "support/windows_of_process.h"

namespace {

using qtest::RunningProgram;

// The folder name picks one prepared copy of the program: "admin" gives
// QORVANE_PROGRAM_ROOT/admin/QorvaneBackup.exe. All other launch options keep their defaults, so a
// test that needs another file name or working folder fills in its own LaunchOptions.
qtest::LaunchOptions Program(const std::string& folder) {
    qtest::LaunchOptions options;
    options.program = QORVANE_PROGRAM_ROOT "/" + folder + "/QorvaneBackup.exe";
    return options;
}

// Both points are passed to ClickAt together with the start window. They follow the window's
// layout: if the buttons move, these must move too, and nearly all tests here end the program
// through kClose.
constexpr POINT kMinimize = {337, 16};
constexpr POINT kClose = {361, 16};

// The pair lives on the caller's stack, which works because EnumChildWindows returns only after
// the last callback. Returning TRUE keeps the enumeration going, so if two windows shared an id
// the later one would win.
BOOL CALLBACK MatchControlId(HWND child, LPARAM p) {
    auto* search = reinterpret_cast<std::pair<int, HWND>*>(p);
    if (GetDlgCtrlID(child) == search->first) search->second = child;
    return TRUE;
}

// EnumChildWindows also visits grandchildren, which GetDlgItem would not. The Units test needs
// that, since three of its six units sit inside the picture. The result is null when no window has
// the id.
HWND ChildWithControlId(HWND parent, int id) {
    std::pair<int, HWND> search(id, nullptr);
    EnumChildWindows(parent, MatchControlId, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// A failed ASSERT leaves only this helper, not the calling test. The odd start value keeps an exit
// code that was never written from passing as the expected 0.
void ExpectExitCode(RunningProgram& program, DWORD expected) {
    DWORD code = 12345;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(code, expected);
}

TEST(StartWindow, IsShownCentredWithItsFixedFrameAfterOneAdministratorCheck) {
    RunningProgram program(Program("admin"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    RECT r{};
    GetWindowRect(window, &r);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // The window is centred on the whole primary screen, not on the work area beside the task bar.
    // On a 1024 x 768 screen, left is (1024 - 380) / 2 = 322 and top is (768 - 250) / 2 = 259.
    EXPECT_EQ(r.left, (cx - 380) / 2);
    EXPECT_EQ(r.top, (cy - 250) / 2);
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 250);

    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the full mask
    // demands both, where a plain truth test would accept a window that has just a border.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "the user cannot maximize it";
    EXPECT_FALSE(style & WS_THICKFRAME) << "the user cannot resize it";
    EXPECT_FALSE(exStyle & WS_EX_TOPMOST);
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW) << "it has its own task-bar button";
    // An owned window gets no task-bar button by default either, so this check belongs with the
    // tool-window one above.
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_EQ(qtest::TopLevelWindows(program.Process().Id(), "WTWindow").size(), 1u);

    // The whole trace is compared, so a second rights check, or any other traced line before the
    // window is closed, fails the test.
    EXPECT_EQ(program.Trace(), std::vector<std::string>{"IsNTAdmin 0 0 -> 1"});
    qtest::ClickAt(window, kClose);
    ExpectExitCode(program, 0);
}

// Another process cannot read a window's icons under Wine; the probe checks
// that the runtime sets them, this that the program carries the icon.
TEST(StartWindow, ProgramCarriesItsIconInTheSizesOfTheTaskBarAndCaption) {
    const std::wstring path = qtest::Widen(qtest::WindowsPath(QORVANE_PROGRAM_ROOT "/admin/QorvaneBackup.exe"));
    // Loading as a data file maps the resources without running any of the program's code.
    HMODULE program = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(program);
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(LoadImageA(program, "DEFAULT_ICON", IMAGE_ICON, size, size, 0));
        ASSERT_TRUE(icon);
        ICONINFO info{};
        // GetIconInfo hands out fresh copies of both bitmaps, which the caller must delete. The
        // icon was loaded without LR_SHARED, so it has to be destroyed as well.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    FreeLibrary(program);
}

TEST(StartWindow, AnyNonZeroAnswerCountsAsAdministrator) {
    RunningProgram program(Program("admin-two"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    // The refusal message appears while the start window is still hidden, as the not-admin test
    // shows. Once the window is up, one look without waiting is therefore enough to tell that no
    // box came.
    EXPECT_FALSE(program.WaitForMessageBox(0));
    qtest::ClickAt(window, kClose);
    ExpectExitCode(program, 0);
}

// A program file whose name holds a character ending in the byte 0x5C, as
// 淺 does in code page 936: its folder is still found, so the kit loads,
// advpack.dll binds from there and the folder becomes the current directory
// (the program is started from another one).
TEST(StartWindow, ProgramFileNamedWithATrailByteLikeABackslashFindsItsFolder) {
    const std::string folder = QORVANE_PROGRAM_ROOT "/double-byte-name";
    qtest::LaunchOptions options;
    // A search for the last backslash that went byte by byte would stop inside this file name and
    // take part of it for the folder.
    options.program = folder + "/淺色备份.exe";
    // Starting in the parent folder gives the "cwd" line below its meaning: it can match only if
    // the program itself changed to its own folder.
    options.workingFolder = QORVANE_PROGRAM_ROOT;
    RunningProgram program(options);
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window) << "no start window";
    EXPECT_FALSE(program.WaitForMessageBox(0)) << "a message box is open";
    EXPECT_EQ(program.Trace(),
              (std::vector<std::string>{"cwd " + qtest::WindowsPath(folder), "IsNTAdmin 0 0 -> 1"}));
    qtest::ClickAt(window, kClose);
    ExpectExitCode(program, 0);
}

TEST(AdministratorCheck, WithoutTheRightsShowsTheMessageOverTheHiddenWindowAndEndsWithZero) {
    RunningProgram program(Program("not-admin"));
    HWND box = program.WaitForMessageBox();
    ASSERT_TRUE(box);
    const qtest::MessageBoxView view = qtest::ReadMessageBox(box);
    EXPECT_EQ(view.caption, L"提示");
    // The bytes are compared as well as the text, to pin the code page 936 encoding: two
    // characters of two bytes each.
    EXPECT_EQ(qtest::HexBytes(view.captionBytes), "CC E1 CA BE");
    EXPECT_EQ(view.text, L"请右键管理员运行软件！！！");
    // Thirteen full-width characters make 26 bytes, so offset 20 is where the last three begin.
    // This must be an ASSERT, because substr throws when the offset lies beyond the end.
    ASSERT_EQ(view.textBytes.size(), 26u);
    EXPECT_EQ(qtest::HexBytes(view.textBytes.substr(20)), "A3 A1 A3 A1 A3 A1");  // full-width '!'
    EXPECT_EQ(view.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(view.hasIcon);
    // Owned by the start window, which exists but has not been shown.
    const auto windows = qtest::TopLevelWindows(program.Process().Id(), "WTWindow");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(view.owner, windows.front());
    EXPECT_FALSE(IsWindowVisible(windows.front()));
    // "#32770" is the system's dialog class, which message boxes use; a second box would raise the
    // count.
    EXPECT_EQ(qtest::TopLevelWindows(program.Process().Id(), "#32770", true).size(), 1u);

    qtest::PressMessageBoxButton(box, IDOK);
    ExpectExitCode(program, 0);
    // Read after the program has ended, the trace is complete: one check answered 0, and nothing
    // traced after it.
    EXPECT_EQ(program.Trace(), std::vector<std::string>{"IsNTAdmin 0 0 -> 0"});
}

TEST(AdministratorCheck, BrokenIsNTAdminEndsInTheErrorBoxWithoutTheMessage) {
    struct Case {
        const char* folder;
        std::wstring text;
    };
    // The last line of each text names the place of the error. In the second case, 67214313 is
    // 0x04019be9 in decimal; the probe's call sites use the same routine id and position 18. The
    // first case reports no place and no error code.
    const Case cases[] = {
        {"isntadmin-missing",
         L"运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“advpack.dll”中的输出命令“IsNTAdmin”\r\n\r\n0, 0\r\n"},
        {"isntadmin-leaves-arguments",
         L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n67214313, 18\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const qtest::ProgramRun run = qtest::RunToEnd(Program(c.folder), true);
        ASSERT_TRUE(run.boxShown);
        EXPECT_EQ(run.box.caption, L"错误");
        EXPECT_EQ(run.box.text, c.text);
        ASSERT_TRUE(run.ended);
        // This is -1 read as a DWORD. A runtime error thus differs from the refusal for missing
        // rights, which ends with 0.
        EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
    }
}

TEST(Kit, WithoutItsDllTheWarningComesThenTheWindowCannotBeLoaded) {
    RunningProgram program(Program("without-kit"));
    HWND warning = program.WaitForMessageBox();
    ASSERT_TRUE(warning);
    const qtest::MessageBoxView view = qtest::ReadMessageBox(warning);
    EXPECT_EQ(view.caption, L"警告");
    EXPECT_EQ(view.text, L"当前系统版本过低,界面库加载失败,若为xp系统请使用xp版界面库");
    // Unlike the message about missing rights, this warning has no owner window.
    EXPECT_EQ(view.owner, nullptr);
    qtest::PressMessageBoxButton(warning, IDOK);

    HWND error = nullptr;
    // The warning may still be found for a moment after its button is pressed, so the loop goes on
    // until a box with another handle turns up. The number 1375797249 in that box's text is the
    // start window's id, 0x52010001, in decimal.
    ASSERT_TRUE(qtest::WaitUntil([&] {
        error = program.WaitForMessageBox(100);
        return error && error != warning;
    }));
    // The window lines carry the tags of the window's own record, empty here.
    EXPECT_EQ(qtest::ReadMessageBox(error).text,
              L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n1375797249, 0\r\n\"\"\r\n\"\"\r\n");
    qtest::PressMessageBoxButton(error, IDOK);
    ExpectExitCode(program, 0xFFFFFFFFu);
}

// Every road that closes the window ends the program with 0; Esc with a
// modifier is no such road.
TEST(Closing, EachRoadEndsTheProgramWithZeroAndModifiedEscDoesNot) {
    struct Road {
        const char* name;
        void (*take)(HWND);
    };
    const Road roads[] = {
        {"close button", [](HWND w) { qtest::ClickAt(w, kClose); }},
        {"Esc",
         [](HWND w) {
             // PressKey takes no window: the key goes to whatever has the focus, so the start
             // window must be in front first.
             qtest::BringToFront(w);
             qtest::PressKey(VK_ESCAPE);
         }},
        {"caption close box", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4",
         [](HWND w) {
             qtest::BringToFront(w);
             qtest::PressKey(VK_F4, {VK_MENU});
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road ends its program, so each gets a fresh one.
        RunningProgram program(Program("admin"));
        HWND window = program.WaitForStartWindow();
        ASSERT_TRUE(window);
        if (std::string(road.name) == "Esc") {
            for (WORD modifier : {VK_CONTROL, VK_SHIFT, VK_MENU}) {
                // The window is brought forward before every press, since Ctrl+Esc and Alt+Esc are
                // also system shortcuts that can take the focus away.
                qtest::BringToFront(window);
                qtest::PressKey(VK_ESCAPE, {modifier});
            }
            // A close could still be under way right after the keys, and the window would then
            // look open. The pause gives it time to show. The plain Esc that follows in the same
            // program proves that the key does close this window.
            qtest::Settle(300);
            EXPECT_TRUE(IsWindowVisible(window)) << "Esc with Ctrl, Shift or Alt closed the window";
        }
        road.take(window);
        ExpectExitCode(program, 0);
    }
}

TEST(Minimize, MinimizesAgainAfterEveryRestore) {
    RunningProgram program(Program("admin"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);
    // The second round catches state left over from the first, such as a minimize that works only
    // once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        qtest::ClickAt(window, kMinimize);
        // The window belongs to another process and changes state in its own time, so both
        // directions are polled for up to five seconds.
        ASSERT_TRUE(qtest::WaitUntil([&] { return IsIconic(window) != FALSE; }, 5000));
        PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(qtest::WaitUntil([&] { return !IsIconic(window) && IsWindowVisible(window); }, 5000));
    }
    qtest::ClickAt(window, kClose);
    ExpectExitCode(program, 0);
}

// The units' host windows: created from the last list entry back to the
// first (their control ids count up in creation order), parented as the
// records say and stacked in list order among siblings.
TEST(Units, AreCreatedParentedAndStackedInListOrder) {
    RunningProgram program(Program("admin"));
    HWND window = program.WaitForStartWindow();
    ASSERT_TRUE(window);

    std::vector<HWND> hosts;  // creation order
    // The six ids run from 0x202ab to 0x202b0, so hosts[0] is the unit created first and hosts[5]
    // the one created last.
    for (int id = 0x202ab; id < 0x202ab + 6; ++id) {
        HWND host = ChildWithControlId(window, id);
        ASSERT_TRUE(host) << "no unit with control id " << id;
        EXPECT_FALSE(IsWindowVisible(host)) << "the runtime hides every kit unit's host window";
        hosts.push_back(host);
    }
    // Creation order: 窗口Ex1, 图片框Ex1, 按钮_关闭, 按钮_最小化, _按钮1_被单击, _按钮2_被单击.
    HWND windowSkin = hosts[0], picture = hosts[1], close = hosts[2], minimize = hosts[3], backup = hosts[4],
         restore = hosts[5];
    EXPECT_EQ(GetParent(restore), picture);
    EXPECT_EQ(GetParent(minimize), picture);
    EXPECT_EQ(GetParent(close), picture);
    EXPECT_EQ(GetParent(backup), window);
    EXPECT_EQ(GetParent(picture), window);
    EXPECT_EQ(GetParent(windowSkin), window);

    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the vector runs from
    // top to bottom.
    const auto stack = [](HWND parent) {
        std::vector<HWND> order;
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) order.push_back(c);
        return order;
    };
    // Under the window, hosts 0, 1 and 4 appear as 4, 1, 0, and under the picture 2, 3 and 5
    // appear as 5, 3, 2: the reverse of creation, which is list order.
    EXPECT_EQ(stack(window), (std::vector<HWND>{backup, picture, windowSkin}));
    EXPECT_EQ(stack(picture), (std::vector<HWND>{restore, minimize, close}));

    qtest::ClickAt(window, kClose);
    ExpectExitCode(program, 0);
}

}  // namespace
