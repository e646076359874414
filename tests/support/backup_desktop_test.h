// The test fixture of the backup tests that run as the ordinary test user:
// the stage prepared for that user and both desktops filled.
#pragma once

#include <gtest/gtest.h>

#include "backup_desktops.h"
#include "backup_folder_tree.h"
#include "backup_places.h"

namespace qtest {

// The name that these tests' ctest entries give the process as $USER.
inline constexpr char kBackupTestUser[] = "qorvane-e2e";

class BackupDesktopTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage_.Ready());
        ASSERT_EQ(stage_.AskedName(), kBackupTestUser);
        WriteTree(UserDesktop(), UserDesktopFiles());
        WriteTree(SharedDesktop(), SharedDesktopFiles());
    }

    const std::string& UserDesktop() const { return stage_.Places().userDesktop; }
    const std::string& SharedDesktop() const { return stage_.Places().sharedDesktop; }
    const std::string& BackupFolder() const { return stage_.Places().backupFolder; }
    const std::string& DriveD() const { return stage_.Places().driveD; }

    BackupStage stage_{kBackupTestUser};
};

}  // namespace qtest
