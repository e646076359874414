// Starts a program under test as a child process, the way a user's shell
// would, with extra environment variables, and waits for its end.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/handles.h"

namespace qtest {

// A path as Windows programs name it: a Unix path (from the build) goes
// through Wine's Z: drive; a Windows path stays as it is.
std::string WindowsPath(const std::string& path);

struct LaunchOptions {
    std::string program;                 // UTF-8
    std::vector<std::string> arguments;  // UTF-8, quoted as needed
    std::vector<std::pair<std::string, std::string>> environment;  // added or replaced
    std::string workingFolder;           // empty: the program's folder
};

class ChildProcess {
public:
    // Fails the calling test (ADD_FAILURE) and returns an empty object when
    // the program cannot be started.
    static ChildProcess Launch(const LaunchOptions& options);

    ChildProcess() = default;
    ChildProcess(ChildProcess&&) = default;
    ChildProcess& operator=(ChildProcess&&) = default;
    // A child that is still running when the test ends is terminated.
    ~ChildProcess();

    bool Started() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_.get(); }
    bool Running() const;

    // True and the exit code when the process ended within `milliseconds`.
    bool WaitForExit(DWORD milliseconds, DWORD* exitCode);

private:
    qrt::UniqueHandle process_;
    DWORD id_ = 0;
};

// Polls `condition` until it holds or `milliseconds` have passed.
template <class Condition>
bool WaitUntil(Condition condition, DWORD milliseconds = 10000) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= until) return false;
        Sleep(20);
    }
}

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace qtest
