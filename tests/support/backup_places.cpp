/*
 * Builds the paths of the folders that a backup test uses and clears those folders around the
 * test. The BackupStage constructor fills in the paths, compares the platform's user name with the
 * expected one and probes drive D: before it empties any of them; a failed check returns early and
 * leaves the stage not ready. Folders made along the way are noted in two lists, which the
 * destructor walks to remove them. The name is read through the wide call for the check and
 * through the ANSI call for the desktop's path.
 */
#include "backup_places.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "backup_folder_tree.h"
#include "child_process.h"

namespace qtest {

std::string AskedUserName() {
    char buffer[51];
    std::memset(buffer, ' ', 50);
    buffer[50] = '\0';
    // The size counts the terminator, so 49 bytes is the longest name that fits. The buffer's 51st
    // byte stays zero and ends the string.
    DWORD size = 50;
    if (!GetUserNameA(buffer, &size)) return {};
    return buffer;
}

std::string AnsiToUtf8(const std::string& ansi) {
    if (ansi.empty()) return {};
    // The first call only measures. The length is passed in, so n counts no terminator and the
    // string gets its exact size.
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return Narrow(wide);
}

bool RunningOnWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::string BackupPlaces::DesktopOf(const std::string& userNameUtf8) const {
    return users + "/" + userNameUtf8 + "/Desktop";
}

namespace {

std::string WideUserName() {
    wchar_t name[256] = {};
    DWORD size = 256;
    if (!GetUserNameW(name, &size)) return {};
    return Narrow(name);
}

// The d: link is made once by the ctest fixture that maps the drive; a
// folder made through Z: must show through D:.
bool DriveDShowsItsFolder(const std::string& driveD) {
    const std::string marker = "qorvane-drive-check";
    if (!MakeEmptyFolder(driveD + "/" + marker)) return false;
    const bool shown = FolderExists("D:\\" + marker);
    // Runs whatever the probe found, so a wrong mapping leaves no marker behind.
    RemoveTree(driveD + "/" + marker);
    return shown;
}

}  // namespace

BackupStage::BackupStage(const std::string& expectedUser) {
    places_.prefix = QORVANE_WINE_PREFIX;
    const std::string program = QORVANE_BACKUP_PROGRAM;
    places_.programFolder = program.substr(0, program.find_last_of('/'));
    places_.users = places_.prefix + "/drive_c/users";
    places_.sharedDesktop = places_.users + "/Public/Desktop";
    places_.driveD = QORVANE_BACKUP_DRIVE;
    places_.backupFolder = places_.driveD + "/Qorvane备份";

    const std::string platformUser = WideUserName();
    if (platformUser != expectedUser) {
        ADD_FAILURE() << "the platform names the user \"" << platformUser << "\", the test expects \"" << expectedUser
                      << "\": start the test through ctest, whose entry sets $USER";
        return;
    }
    askedName_ = AskedUserName();
    // Without a name userDesktop stays empty, and the last step below counts that as success.
    if (!askedName_.empty()) places_.userDesktop = places_.DesktopOf(AnsiToUtf8(askedName_));

    if (!FolderExists(places_.driveD) || !DriveDShowsItsFolder(places_.driveD)) {
        ADD_FAILURE() << "drive D: does not show " << places_.driveD
                      << ": the ctest fixture backup_drive_d maps it before these tests";
        return;
    }
    ready_ = MakeEmptyFolder(places_.driveD) && MakeEmptyFolder(places_.sharedDesktop) &&
             (places_.userDesktop.empty() || MakeDesktop(places_.userDesktop));
}

BackupStage::~BackupStage() {
    // The paths are set before the constructor's first early return, so this also runs for a stage
    // that is not ready. MakeEmptyFolder would create a missing folder, hence the check first.
    if (FolderExists(places_.driveD)) MakeEmptyFolder(places_.driveD);
    if (FolderExists(places_.sharedDesktop)) MakeEmptyFolder(places_.sharedDesktop);
    for (const std::string& folder : ownFolders_) RemoveTree(folder);
    for (const std::string& folder : madeUserFolders_) RemoveTree(folder);
}

std::string BackupStage::OtherDesktop(const std::string& userNameUtf8) {
    const std::string desktop = places_.DesktopOf(userNameUtf8);
    EXPECT_TRUE(MakeDesktop(desktop));
    return desktop;
}

std::string BackupStage::OwnFolder(const std::string& path) {
    EXPECT_TRUE(MakeOwnFolder(path));
    return path;
}

bool BackupStage::MakeOwnFolder(const std::string& path) {
    // Noted before it is made, so that a folder whose making fails halfway is still removed at the
    // end.
    ownFolders_.push_back(path);
    return MakeEmptyFolder(path);
}

bool BackupStage::MakeDesktop(const std::string& desktop) {
    // Expects a path from DesktopOf: ".../users/anna/Desktop" gives ".../users/anna".
    const std::string userFolder = desktop.substr(0, desktop.size() - std::string("/Desktop").size());
    // Must look before MakeOwnFolder, which creates missing parents. An account folder that was
    // already there is not noted and so stays.
    if (!PathExists(userFolder)) madeUserFolders_.push_back(userFolder);
    return MakeOwnFolder(desktop);
}

}  // namespace qtest
