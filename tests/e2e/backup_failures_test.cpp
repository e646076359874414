// Copies that fail, as the user meets them: nothing is shown, the window
// stays and goes on working, and the backup's second copy runs whatever the
// first one did.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    void Back() {
        if (moved_) moved_ = !qtest::RenamePath(away_, folder_);
        EXPECT_FALSE(moved_) << "drive D:'s folder could not be put back";
    }

private:
    std::string folder_;
    std::string away_;
    bool moved_ = false;
};

// Every folder or file with the backup folder's name where the program could
// have made one with drive D: away: in the prefix's own folders (drive C:'s,
// and any other drive's that lies there), beside drive D:'s folder, where it
// is while away, and in the program's folder, its current directory, where a
// path without its drive would lead. No link is entered: the prefix's z:
// leads to the host's root.
std::vector<std::string> BackupFoldersAnywhere(const qtest::BackupPlaces& places) {
    const std::string besideDriveD = places.driveD.substr(0, places.driveD.find_last_of('/'));
    std::vector<std::string> found;
    for (const std::string& root : {places.prefix, besideDriveD, places.programFolder})
        for (std::string& path : qtest::PathsNamed(root, "Qorvane备份")) found.push_back(std::move(path));
    return found;
}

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
    const std::vector<std::string> none;
    ASSERT_EQ(BackupFoldersAnywhere(stage_.Places()), none);

    program.ClickBackup();
    program.ClickRestore();
    EXPECT_EQ(ReadTree(UserDesktop()), user);
    EXPECT_EQ(ReadTree(SharedDesktop()), shared);
    EXPECT_EQ(BackupFoldersAnywhere(stage_.Places()), none) << "a command wrote its backup elsewhere";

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
