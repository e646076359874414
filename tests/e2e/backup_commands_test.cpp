// The two large buttons as their user meets them: real clicks on the real
// program under Wine, copying with Wine's own file-system object between
// desktops and a drive D: that the test made. Every click is followed by a
// check that no message box came and that the window stayed.
#include <gtest/gtest.h>

#include "support/backup_desktop_test.h"
#include "support/backup_window.h"

namespace {

using qtest::BackupWindow;
using qtest::FolderTree;
using qtest::ReadTree;

using BackupCommands = qtest::BackupDesktopTest;

TEST_F(BackupCommands, BackupMergesBothDesktopsAndABackupAgainOverwritesButRemovesNothing) {
    BackupWindow program;
    ASSERT_TRUE(program.Shown());
    program.ClickBackup();

    // The shared desktop is copied second, into the same folder: its version
    // of the file that both desktops hold is the one kept.
    const FolderTree first = ReadTree(BackupFolder());
    EXPECT_EQ(first, qtest::Overlaid(qtest::UserDesktopFiles(), qtest::SharedDesktopFiles()));
    EXPECT_EQ(first.at(qtest::kClashingFile), qtest::SharedDesktopFiles().at(qtest::kClashingFile));
    // A backup only reads the desktops.
    EXPECT_EQ(ReadTree(UserDesktop()), qtest::UserDesktopFiles());
    EXPECT_EQ(ReadTree(SharedDesktop()), qtest::SharedDesktopFiles());

    // On each desktop a file changes and others go, one of them nested.
    const std::string clash = std::string("/") + qtest::kClashingFile;
    qtest::WriteFileContent(UserDesktop() + "/我的笔记.txt", "改过的笔记");
    qtest::DeletePath(UserDesktop() + "/report.txt");
    qtest::DeletePath(UserDesktop() + "/照片/2023/山顶.jpg");
    qtest::WriteFileContent(SharedDesktop() + clash, "the shared desktop's second edition");
    qtest::DeletePath(SharedDesktop() + "/公司通知.txt");
    const FolderTree userNow = ReadTree(UserDesktop());
    program.ClickBackup();

    // The changed files are replaced; nothing is removed, nothing cleared
    // first. Under Wine both copies of this second backup stop with error 58
    // at their first subfolder, which the first backup made (Windows merges
    // it); the changes lie at the top level, which Wine copies before it
    // stops, so both platforms end here. That the shared desktop's new
    // edition arrives shows, under Wine, that the second copy runs after a
    // failed first one.
    FolderTree expected = first;
    expected["我的笔记.txt"] = "改过的笔记";
    expected[qtest::kClashingFile] = "the shared desktop's second edition";
    EXPECT_EQ(ReadTree(BackupFolder()), expected);
    EXPECT_EQ(ReadTree(UserDesktop()), userNow);

    program.CloseExpectingExitCodeZero();
}

TEST_F(BackupCommands, RestoreBringsBackWhatWentFromTheSharedDesktopWithTheWholeBackupFolder) {
    const FolderTree user = ReadTree(UserDesktop());
    BackupWindow program;
    ASSERT_TRUE(program.Shown());
    program.ClickBackup();
    const FolderTree backup = ReadTree(BackupFolder());

    // Items deleted from the shared desktop: all of its subfolders (none may
    // be left there, or Wine's copy back would stop at it with error 58) and
    // a file. The file both desktops hold is edited, and one is new.
    const std::string clash = std::string("/") + qtest::kClashingFile;
    qtest::DeletePath(SharedDesktop() + "/公用");
    qtest::DeletePath(SharedDesktop() + "/Shortcut.lnk");
    qtest::WriteFileContent(SharedDesktop() + clash, "edited after the backup");
    qtest::WriteFileContent(SharedDesktop() + "/新文件.txt", "made after the backup");
    const FolderTree shared = ReadTree(SharedDesktop());
    program.ClickRestore();

    // Back come the deleted items and everything else of the backup folder,
    // what came from the user's own desktop included; files of the same
    // name are overwritten; the new file stays, nothing was cleared.
    EXPECT_EQ(ReadTree(SharedDesktop()), qtest::Overlaid(shared, backup));
    EXPECT_EQ(ReadTree(SharedDesktop()).at(qtest::kClashingFile), backup.at(qtest::kClashingFile));
    EXPECT_EQ(ReadTree(BackupFolder()), backup);
    // Neither command writes the user's own desktop.
    EXPECT_EQ(ReadTree(UserDesktop()), user);

    program.CloseExpectingExitCodeZero();
}

TEST_F(BackupCommands, RestoreBeforeAnyBackupCopiesNothingAndShowsNothing) {
    const FolderTree user = ReadTree(UserDesktop());
    const FolderTree shared = ReadTree(SharedDesktop());
    BackupWindow program;
    ASSERT_TRUE(program.Shown());
    program.ClickRestore();

    EXPECT_TRUE(ReadTree(DriveD()).empty()) << "the restore made something on drive D:";
    EXPECT_EQ(ReadTree(SharedDesktop()), shared);
    EXPECT_EQ(ReadTree(UserDesktop()), user);

    program.CloseExpectingExitCodeZero();
}

}  // namespace
