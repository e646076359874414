/*
 * Starts a program with CreateProcessW and holds its process handle until the child has ended.
 * Launch turns the UTF-8 options into a UTF-16 command line, environment block and folder, and
 * returns an empty object when the start fails. Running and WaitForExit both wait on that handle,
 * and the destructor terminates a child that still runs. The text and path conversions also serve
 * other test code.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <map>

namespace qtest {

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    // Units and bytes differ in number, so the size is asked for first: U+00E9 is one UTF-16 unit
    // but two UTF-8 bytes.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string WindowsPath(const std::string& path) {
    std::string out = path;
    // Comes before the slashes turn, since the leading '/' marks a Unix path: "/opt/tool.exe"
    // becomes "Z:\opt\tool.exe". An empty path stays empty, which Launch relies on for the working
    // folder.
    if (!out.empty() && out[0] == '/') out = "Z:" + out;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

namespace {

std::wstring QuoteArgument(const std::wstring& arg) {
    // An empty argument is quoted too; bare, it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"') quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

// The current environment with the options' variables added or replaced,
// as a block for CreateProcessW.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::string, std::string>>& extra) {
    std::map<std::wstring, std::wstring> vars;  // ordered, as Windows expects
    wchar_t* current = GetEnvironmentStringsW();
    // Each entry ends in a zero and an empty entry ends the block, so p steps over the text and
    // its zero.
    for (const wchar_t* p = current; *p; p += wcslen(p) + 1) {
        const std::wstring entry(p);
        // The search starts at index 1 because Windows keeps entries such as "=C:=C:\work", whose
        // name "=C:" itself begins with '='.
        const size_t eq = entry.find(L'=', 1);
        if (eq == std::wstring::npos) continue;
        vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    FreeEnvironmentStringsW(current);
    for (const auto& [name, value] : extra) vars[Widen(name)] = Widen(value);

    std::wstring block;
    for (const auto& [name, value] : vars) {
        block += name + L"=" + value;
        block += L'\0';
    }
    // The extra zero after the last entry's own marks the end of the block.
    block += L'\0';
    return block;
}

}  // namespace

ChildProcess ChildProcess::Launch(const LaunchOptions& options) {
    const std::wstring program = Widen(WindowsPath(options.program));
    std::wstring commandLine = QuoteArgument(program);
    for (const std::string& arg : options.arguments) commandLine += L" " + QuoteArgument(Widen(arg));

    std::wstring folder = Widen(WindowsPath(options.workingFolder));
    // WindowsPath has already turned the slashes, so the last backslash ends the folder part.
    if (folder.empty()) folder = program.substr(0, program.find_last_of(L'\\'));
    std::wstring environment = EnvironmentBlock(options.environment);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ChildProcess child;
    // CreateProcessW may write to the command line, so it gets a mutable buffer. The Unicode flag
    // is needed because the environment block is UTF-16; without it the block would be read as
    // ANSI text.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), folder.c_str(), &startup,
                        &info)) {
        ADD_FAILURE() << "cannot start " << options.program << ": error " << GetLastError();
        return child;
    }
    // Closing the thread's handle does not stop the thread; only the process handle is kept.
    CloseHandle(info.hThread);
    child.process_ = qrt::UniqueHandle(info.hProcess);
    child.id_ = info.dwProcessId;
    return child;
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        TerminateProcess(process_.get(), 99);
        // TerminateProcess returns before the process is gone, so this gives it up to five seconds
        // to end.
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool ChildProcess::Running() const {
    // A zero timeout only asks: WAIT_TIMEOUT means the process has not ended. An empty object
    // counts as not running.
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD milliseconds, DWORD* exitCode) {
    if (!process_ || WaitForSingleObject(process_.get(), milliseconds) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    // The caller may pass null when the code does not matter. On a false return the caller's
    // variable is left as it was.
    if (exitCode) *exitCode = code;
    return true;
}

}  // namespace qtest
