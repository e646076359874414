// What every bench program shares: a wall clock over the measured stretch,
// and the one line it leaves for bench/backup.sh, the elapsed microseconds,
// in the file named by its first argument.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double Microseconds() const {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_;
};

// The program's arguments after its own name, as Windows gave them.
inline std::vector<std::wstring> Arguments() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; words && i < count; ++i) arguments.emplace_back(words[i]);
    LocalFree(words);
    return arguments;
}

inline bool WriteMicroseconds(const std::wstring& path, double microseconds) {
    FILE* file = _wfopen(path.c_str(), L"w");
    if (!file) return false;
    std::fprintf(file, "%.0f\n", microseconds);
    return std::fclose(file) == 0;
}

// The folders of a backup click, as the utility names them.
inline std::wstring UserDesktopFolder() {
    wchar_t name[256] = {};
    DWORD size = 256;
    GetUserNameW(name, &size);
    return std::wstring(L"C:\\Users\\") + name + L"\\Desktop";
}
inline const wchar_t* const kSharedDesktopFolder = L"C:\\Users\\Public\\Desktop";
inline const wchar_t* const kBackupFolder = L"D:\\Qorvane\u5907\u4efd";  // D:\Qorvane备份

}  // namespace bench
