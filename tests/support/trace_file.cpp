/*
 * Appends single lines to the file that an environment variable names, and reads such a file back
 * as a list of lines.
 */
#include "trace_file.h"

#include <windows.h>

#include <fstream>

namespace qtest {

void AppendTrace(const std::string& line) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("QORVANE_TRACE", path, MAX_PATH);
    // Zero means no usable value; MAX_PATH or more means the path did not fit the buffer.
    if (n == 0 || n >= MAX_PATH) return;
    // Append access puts each write at the file's current end, so writers sharing the file do not
    // overwrite one another.
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<std::string> ReadTraceFile(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace qtest
