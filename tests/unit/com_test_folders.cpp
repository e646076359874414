/*
 * Makes, fills, reads and removes folder trees on disk. TemporaryFolder fixes its root path once,
 * in the constructor, and builds the paths it hands out from that root, wide or converted to the
 * ANSI code page. The free functions take full wide paths and report failure by their result,
 * except RemoveTree, which ignores errors. The destructor removes the tree only if the constructor
 * made the root.
 */
#include "unit/com_test_folders.h"

#include <windows.h>

#include "platform/handles.h"

namespace qtest {

TemporaryFolder::TemporaryFolder(const wchar_t* tag) {
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    // A result of MAX_PATH or more is the size needed, with no usable path in the buffer.
    // Returning here leaves the path empty and Made() false.
    if (n == 0 || n >= MAX_PATH) return;
    path_ = std::wstring(temp) + tag + L"-" + std::to_wstring(GetCurrentProcessId());
    // The process id can come round again, and MakeFolder fails on a folder that already exists.
    RemoveTree(path_);  // left over from a run that did not end
    made_ = MakeFolder(path_);
}

TemporaryFolder::~TemporaryFolder() {
    if (made_) RemoveTree(path_);
}

std::wstring TemporaryFolder::Wide(const std::wstring& relative) const {
    return relative.empty() ? path_ : path_ + L"\\" + relative;
}

std::string TemporaryFolder::Ansi(const std::wstring& relative) const { return ToAnsi(Wide(relative)); }

bool MakeFolder(const std::wstring& path) { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    qrt::UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool ReadFileBytes(const std::wstring& path, std::string* bytes) {
    qrt::UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    char buffer[4096];
    bytes->clear();
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return false;
        // A successful read of zero bytes marks the end of the file; an empty file ends here at
        // once with empty bytes.
        if (got == 0) return true;
        bytes->append(buffer, got);
    }
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // DeleteFileW refuses a read-only file, and one file left behind would keep the
                // folder from being removed.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Works only on an empty folder, so it comes after the children are gone and the search handle
    // is closed.
    RemoveDirectoryW(path.c_str());
}

std::string ToAnsi(const std::wstring& wide) {
    if (wide.empty()) return {};
    // The length is passed explicitly, so the size counts no terminator and fits the string
    // exactly.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string ansi(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), n, nullptr,
                        nullptr);
    return ansi;
}

}  // namespace qtest
