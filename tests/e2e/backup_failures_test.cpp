// Copies that fail, as the user meets them: nothing is shown, the window
// stays and goes on working, and the backup's second copy runs whatever the
// first one did.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/backup_desktop_test.h"
#include "support/backup_window.h"

namespace {

using qtest::BackupWindow;
using qtest::FolderTree;
using qtest::ReadTree;

using BackupFailures = qtest::BackupDesktopTest;

// Drive D: taken away for a while: the folder that the prefix's d: points
// at is renamed, so that the link leads nowhere, and renamed back at the
// latest when the test ends.
class DriveDAway {
public:
    explicit DriveDAway(std::string folder) : folder_(std::move(folder)), away_(folder_ + ".away") {
        qtest::RemoveTree(away_);
        moved_ = qtest::RenamePath(folder_, away_);
    }
    ~DriveDAway() { Back(); }
    bool Moved() const { return moved_; }
    const std::string& Where() const { return away_; }
    void Back() {
        if (moved_) moved_ = !qtest::RenamePath(away_, folder_);
        EXPECT_FALSE(moved_) << "drive D:'s folder could not be put back";
    }

private:
    std::string folder_;
    std::string away_;
    bool moved_ = false;
};

TEST_F(BackupFailures, WithoutDriveDBothCommandsFailSilentlyAndTheWindowGoesOnWorking) {
    const FolderTree user = ReadTree(UserDesktop());
    const FolderTree shared = ReadTree(SharedDesktop());
    BackupWindow program;
    ASSERT_TRUE(program.Shown());

    DriveDAway drive(DriveD());
    ASSERT_TRUE(drive.Moved());
    // What Wine makes of the dangling link: no drive at all.
    EXPECT_EQ(GetFileAttributesW(L"D:\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetDriveTypeW(L"D:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));

    program.ClickBackup();
    program.ClickRestore();
    EXPECT_EQ(ReadTree(UserDesktop()), user);
    EXPECT_EQ(ReadTree(SharedDesktop()), shared);
    EXPECT_TRUE(ReadTree(drive.Where()).empty());

    // Nothing of the failure is remembered: with the drive back, the next
    // click backs up as ever.
    drive.Back();
    program.ClickBackup();
    EXPECT_EQ(ReadTree(BackupFolder()), qtest::Overlaid(user, shared));

    program.CloseExpectingExitCodeZero();
}

TEST_F(BackupFailures, WithoutTheUsersDesktopTheSharedDesktopIsStillBackedUp) {
    qtest::DeletePath(UserDesktop());
    BackupWindow program;
    ASSERT_TRUE(program.Shown());
    program.ClickBackup();

    EXPECT_EQ(ReadTree(BackupFolder()), qtest::SharedDesktopFiles());
    EXPECT_FALSE(qtest::PathExists(UserDesktop())) << "a command made the user's desktop";

    program.CloseExpectingExitCodeZero();
}

}  // namespace
