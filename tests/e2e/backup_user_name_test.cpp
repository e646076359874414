// The backup's first source, "C:\Users\" + the logged-on user's name +
// "\Desktop", for names at the edge of what the program asks for. Under
// Wine GetUserNameA answers the $USER that the process started with, so
// each case has a ctest entry of its own that sets it (tests/backup.cmake).
#include <gtest/gtest.h>

#include "support/backup_desktops.h"
#include "support/backup_folder_tree.h"
#include "support/backup_places.h"
#include "support/backup_window.h"
#include "support/windows_of_process.h"

namespace {

using qtest::BackupStage;
using qtest::FolderTree;
using qtest::ReadTree;

// One backup click on a started program; fails the test on the way.
void BackUpOnce() {
    qtest::BackupWindow program;
    ASSERT_TRUE(program.Shown());
    program.ClickBackup();
    program.CloseExpectingExitCodeZero();
}

TEST(BackupUserName, NameOfFortyNineBytesComesBackWholeAndItsDesktopIsBackedUp) {
    const std::string name = "qorvane-a-user-name-that-is-forty-nine-bytes-long";
    ASSERT_EQ(name.size(), 49u);
    BackupStage stage(name);
    ASSERT_TRUE(stage.Ready());
    ASSERT_EQ(stage.AskedName(), name) << "49 bytes and the zero fit the 50 that the program announces";
    qtest::WriteTree(stage.Places().userDesktop, qtest::UserDesktopFiles());
    qtest::WriteTree(stage.Places().sharedDesktop, qtest::SharedDesktopFiles());

    BackUpOnce();
    EXPECT_EQ(ReadTree(stage.Places().backupFolder),
              qtest::Overlaid(qtest::UserDesktopFiles(), qtest::SharedDesktopFiles()));
}

TEST(BackupUserName, NameOfFiftyBytesFailsSoTheFirstSourceHasTwoBackslashesAndTheSharedDesktopStillCopies) {
    const std::string name = "qorvane-this-user-name-is-fifty-bytes-long-exactly";
    ASSERT_EQ(name.size(), 50u);
    BackupStage stage(name);
    ASSERT_TRUE(stage.Ready());
    ASSERT_EQ(stage.AskedName(), "") << "with its zero the name needs 51 bytes: GetUserNameA refuses it";

    // The account's desktop exists, but its name could not be read.
    qtest::WriteTree(stage.OtherDesktop(name), {{"不该备份.txt", "the name was never read"}});
    // The first source is then "C:\Users\\Desktop". Wine reads the doubled
    // backslash as one: the copy takes the folder C:\users\Desktop, whose
    // marker file shows that the copy ran with that path.
    const FolderTree marker = {{"marker.txt", "C:\\users\\Desktop"}};
    qtest::WriteTree(stage.OwnFolder(stage.Places().users + "/Desktop"), marker);
    qtest::WriteTree(stage.Places().sharedDesktop, qtest::SharedDesktopFiles());

    BackUpOnce();
    EXPECT_EQ(ReadTree(stage.Places().backupFolder), qtest::Overlaid(marker, qtest::SharedDesktopFiles()));
}

TEST(BackupUserName, ChineseNameIsJoinedByteForByteInGbk) {
    BackupStage stage("张三");
    ASSERT_TRUE(stage.Ready());
    // Windows gives 张三 as its four GBK bytes. Wine 8's GetUserNameA cuts a
    // name to as many bytes as it has characters, so 张三 comes back as 张
    // alone. Either way the program must join exactly the bytes it is given.
    const std::string expected = qtest::RunningOnWine() ? "\xD5\xC5" : "\xD5\xC5\xC8\xFD";
    ASSERT_EQ(qtest::HexBytes(stage.AskedName()), qtest::HexBytes(expected));
    ASSERT_NE(stage.Places().userDesktop.find(qtest::AnsiToUtf8(expected) + "/Desktop"), std::string::npos);
    if (qtest::RunningOnWine())
        qtest::WriteTree(stage.OtherDesktop("张三"), {{"全名的桌面.txt", "not the name that Wine gives"}});
    qtest::WriteTree(stage.Places().userDesktop, qtest::UserDesktopFiles());
    qtest::WriteTree(stage.Places().sharedDesktop, qtest::SharedDesktopFiles());

    BackUpOnce();
    EXPECT_EQ(ReadTree(stage.Places().backupFolder),
              qtest::Overlaid(qtest::UserDesktopFiles(), qtest::SharedDesktopFiles()));
}

}  // namespace
