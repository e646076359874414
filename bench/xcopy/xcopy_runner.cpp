// The same two copies by the system's own tool, as a user would type them:
// xcopy /E /I /Y of the user's desktop, then of the shared desktop, into the
// backup folder. Timed from before the first start to after the second end;
// the names xcopy prints go to NUL, so the console does not count.
//   bench_xcopy RESULT-FILE
// Exit code 1 when a copy fails.
#include <windows.h>

#include "bench_timing.h"
#include "platform/handles.h"

namespace {

bool RunXcopy(const std::wstring& source, const std::wstring& destination, HANDLE nul) {
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring program = std::wstring(system) + L"\\xcopy.exe";
    std::wstring commandLine = L"xcopy /E /I /Y \"" + source + L"\" \"" + destination + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    CloseHandle(info.hThread);
    const qrt::UniqueHandle process(info.hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    return code == 0;
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = bench::Arguments();
    if (arguments.empty()) return 2;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const qrt::UniqueHandle nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            &inherited, OPEN_EXISTING, 0, nullptr));

    const bench::Stopwatch watch;
    bool copied = RunXcopy(bench::UserDesktopFolder(), bench::kBackupFolder, nul.get());
    copied = RunXcopy(bench::kSharedDesktopFolder, bench::kBackupFolder, nul.get()) && copied;
    const double elapsed = watch.Microseconds();

    if (!copied) return 1;
    return bench::WriteMicroseconds(arguments[0], elapsed) ? 0 : 3;
}
