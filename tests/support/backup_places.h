// The folders that the backup and restore commands read and write, made
// real, empty and the test's own before each test and emptied after it:
// the logged-on user's desktop, the shared desktop and drive D:.
#pragma once

#include <string>
#include <vector>

namespace qtest {

// The account name as Windows gives it to a program that asks the way the
// utility does (GetUserNameA, 50 bytes): ANSI code page bytes, empty when
// the name does not fit.
std::string AskedUserName();

// ANSI code page bytes as UTF-8, for paths and messages.
std::string AnsiToUtf8(const std::string& ansi);

// True under Wine, where some platform answers differ from Windows'.
bool RunningOnWine();

// Paths for the test's side (Unix paths of the prefix, reached through Z:).
struct BackupPlaces {
    std::string prefix;         // the Wine prefix: drive C:'s folder, the drive links
    std::string programFolder;  // the utility's folder, its current directory
    std::string users;          // C:\users
    std::string userDesktop;    // C:\users\<asked name>\Desktop; empty without a name
    std::string sharedDesktop;  // C:\users\Public\Desktop
    std::string driveD;         // the folder that the prefix's d: points at
    std::string backupFolder;   // D:\Qorvane备份

    std::string DesktopOf(const std::string& userNameUtf8) const;
};

// Prepares the places for `expectedUser` (UTF-8), the name that the test's
// ctest entry gives the process through $USER (Wine's GetUserName answers
// it; the utility, started by the test, inherits it). Fails the test when
// the platform names another user or drive D: is not mapped to `driveD`.
class BackupStage {
public:
    explicit BackupStage(const std::string& expectedUser);
    ~BackupStage();
    BackupStage(const BackupStage&) = delete;
    BackupStage& operator=(const BackupStage&) = delete;

    bool Ready() const { return ready_; }
    const BackupPlaces& Places() const { return places_; }
    // What GetUserNameA gave, as bytes.
    const std::string& AskedName() const { return askedName_; }

    // A desktop of another account name, made empty now and removed with
    // the stage.
    std::string OtherDesktop(const std::string& userNameUtf8);
    // Any other folder of the test's own, made empty now and removed with
    // the stage.
    std::string OwnFolder(const std::string& path);

private:
    bool MakeDesktop(const std::string& desktop);
    bool MakeOwnFolder(const std::string& path);

    BackupPlaces places_;
    std::string askedName_;
    bool ready_ = false;
    // Removed again at the end, in this order: the folders the test filled,
    // then the account folders that the stage made for their desktops.
    // (Wine itself makes an account's folder, with AppData only, for a
    // process started under a new $USER; that one stays.)
    std::vector<std::string> ownFolders_;
    std::vector<std::string> madeUserFolders_;
};

}  // namespace qtest
