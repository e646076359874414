/*
 * Finds the program's folder by scanning its path from the front, since only a forward walk can
 * tell a backslash from a trail byte.
 */
#include "program_folder.h"

#include <windows.h>

namespace qrt {

std::string FolderOfAnsiPath(const std::string& path) {
    size_t lastBackslash = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\') {
            lastBackslash = i;
        } else if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;  // the trail byte belongs to this character, whatever its value
        }
    }
    // For C:\App\run.exe the last backslash is at index 6, which leaves C:\App.
    return lastBackslash == std::string::npos ? std::string() : path.substr(0, lastBackslash);
}

std::string ProgramFolderOfProcess() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOfAnsiPath(std::string(path, n < MAX_PATH ? n : MAX_PATH));
}

}  // namespace qrt
