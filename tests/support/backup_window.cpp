#include "backup_window.h"

#include <gtest/gtest.h>

#include "user_input.h"
#include "windows_of_process.h"

namespace qtest {

namespace {

constexpr POINT kBackupButton = {60, 110};
constexpr POINT kRestoreButton = {230, 110};
constexpr POINT kMinimizeButton = {337, 16};
constexpr POINT kCloseButton = {361, 16};

// A limit, not a wait: the check ends as soon as the window has taken the
// later click, and no copy of these tests comes near it.
constexpr DWORD kHandlerLimit = 120000;

LaunchOptions BackupProgram() {
    LaunchOptions options;
    options.program = QORVANE_BACKUP_PROGRAM;
    return options;
}

testing::ScopedTrace TraceAt(const std::source_location& where, const char* what) {
    return testing::ScopedTrace(where.file_name(), static_cast<int>(where.line()), what);
}

}  // namespace

BackupWindow::BackupWindow() : program_(BackupProgram()) {
    if (program_.Started()) window_ = program_.WaitForStartWindow();
    EXPECT_TRUE(window_) << "the start window did not come";
}

void BackupWindow::ClickBackup(std::source_location where) {
    const auto trace = TraceAt(where, "backup click");
    ClickAndWait(kBackupButton);
}

void BackupWindow::ClickRestore(std::source_location where) {
    const auto trace = TraceAt(where, "restore click");
    ClickAndWait(kRestoreButton);
}

void BackupWindow::ClickAndWait(POINT button) {
    ASSERT_TRUE(window_);
    ClickAt(window_, button);
    WaitUntilClickHandled();
    EXPECT_TRUE(TopLevelWindows(program_.Process().Id(), "#32770").empty()) << "a message box came";
    EXPECT_TRUE(program_.Process().Running());
    EXPECT_TRUE(IsWindow(window_) && IsWindowVisible(window_)) << "the start window went";
}

// The handlers copy on the window's own thread, which takes input in the
// order it came: once a later click on the minimize button has minimized
// the window, the click before it has run to its end. The window is then
// restored for the next click; that it minimizes at all shows it usable.
void BackupWindow::WaitUntilClickHandled() {
    ClickAt(window_, kMinimizeButton);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window_) != FALSE; }, kHandlerLimit))
        << "the window did not take a click after the button's";
    PostMessageA(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsIconic(window_) && IsWindowVisible(window_); }, 5000));
}

void BackupWindow::CloseExpectingExitCodeZero(std::source_location where) {
    const auto trace = TraceAt(where, "close");
    ASSERT_TRUE(window_);
    ClickAt(window_, kCloseButton);
    DWORD code = 12345;
    ASSERT_TRUE(program_.WaitForExit(15000, &code)) << "the program did not end";
    EXPECT_EQ(code, 0u);
}

}  // namespace qtest
