/*
 * Writes, reads back, searches and clears folder trees on disk for the tests. A FolderTree maps
 * '/'-separated paths relative to a root to file contents; a path ending in '/' is a folder with
 * empty content. Public functions take narrow paths and turn them into wide Windows paths through
 * Wide, and the recursive helpers then work on those. Below the root, links are recorded or
 * refused but not entered, so a walk stays inside the test's own folders. Writing a tree into an
 * empty root and reading it back gives TreeOfFiles of that tree.
 */
#include "backup_folder_tree.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "child_process.h"

namespace qtest {

namespace {

std::wstring Wide(const std::string& path) { return Widen(WindowsPath(path)); }

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

bool IsLink(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string ReadFileBytes(const std::wstring& path) {
    qrt::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    // The marker makes a comparison fail visibly, where an empty string would pass for an empty
    // file.
    if (!file) return "<unreadable>";
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    return bytes;
}

// Names in a folder, without "." and "..".
std::vector<WIN32_FIND_DATAW> EntriesOf(const std::wstring& folder) {
    std::vector<WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
        if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) entries.push_back(data);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return entries;
}

void ReadBelow(const std::wstring& folder, const std::string& prefix, FolderTree* tree) {
    for (const WIN32_FIND_DATAW& entry : EntriesOf(folder)) {
        const std::string name = prefix + Narrow(entry.cFileName);
        const std::wstring path = folder + L"\\" + entry.cFileName;
        // Links are tested first because a link to a folder carries the directory attribute too,
        // and the next branch would follow it.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            (*tree)[name] = "<link>";
        } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            (*tree)[name + "/"] = "";
            ReadBelow(path, name + "/", tree);
        } else {
            (*tree)[name] = ReadFileBytes(path);
        }
    }
}

void FindBelow(const std::wstring& folder, const std::wstring& name, std::vector<std::string>* found) {
    for (const WIN32_FIND_DATAW& entry : EntriesOf(folder)) {
        const std::wstring path = folder + L"\\" + entry.cFileName;
        // Names are compared without regard to case, as Windows file systems do by default. Files,
        // folders and links all count, and the full Windows path is reported.
        if (CompareStringOrdinal(entry.cFileName, -1, name.c_str(), -1, TRUE) == CSTR_EQUAL)
            found->push_back(Narrow(path));
        const bool link = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !link) FindBelow(path, name, found);
    }
}

bool RemoveBelow(const std::wstring& folder) {
    bool ok = true;
    for (const WIN32_FIND_DATAW& entry : EntriesOf(folder)) {
        const std::wstring path = folder + L"\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            ADD_FAILURE() << "refusing to clear a link: " << Narrow(path);
            ok = false;
        } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // `ok` stands last so that an earlier failure does not skip this removal. The folder
            // must be emptied first, since RemoveDirectoryW takes only empty ones.
            ok = RemoveBelow(path) && RemoveDirectoryW(path.c_str()) && ok;
        } else {
            // DeleteFileW refuses read-only files, so the attributes are reset beforehand.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ok = DeleteFileW(path.c_str()) && ok;
        }
    }
    return ok;
}

void MakeFolders(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    // In "C:\a" the backslash is at index 2, so the climb stops at the drive. In "C:\a\b" it is at
    // 4, and "C:\a" is made first if missing.
    if (slash != std::wstring::npos && slash > 2 && GetFileAttributesW(path.substr(0, slash).c_str()) == INVALID_FILE_ATTRIBUTES)
        MakeFolders(path.substr(0, slash));
    // The result is not looked at here; MakeEmptyFolder checks afterwards that the folder exists.
    CreateDirectoryW(path.c_str(), nullptr);
}

}  // namespace

FolderTree TreeOfFiles(const FolderTree& files) {
    FolderTree tree = files;
    for (const auto& [path, content] : files) {
        // Adds each parent folder: "a/b/c.txt" yields "a/" and "a/b/". The size test leaves out a
        // trailing slash, so "a/b/" adds just "a/", its own entry being there already.
        for (size_t slash = path.find('/'); slash != std::string::npos && slash + 1 < path.size();
             slash = path.find('/', slash + 1))
            tree[path.substr(0, slash + 1)] = "";
    }
    return tree;
}

// Where both trees hold a path, the second one's content wins; paths found only in the first stay,
// as when one folder is copied over another.
FolderTree Overlaid(FolderTree first, const FolderTree& second) {
    for (const auto& [path, content] : second) first[path] = content;
    return first;
}

FolderTree ReadTree(const std::string& root) {
    FolderTree tree;
    // A missing root gives an empty tree, just as an empty folder does; FolderExists tells them
    // apart.
    if (FolderExists(root)) ReadBelow(Wide(root), "", &tree);
    return tree;
}

std::vector<std::string> PathsNamed(const std::string& root, const std::string& name) {
    std::vector<std::string> found;
    if (FolderExists(root)) FindBelow(Wide(root), Widen(name), &found);
    return found;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::string& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

void WriteFileContent(const std::string& path, const std::string& content) {
    const std::wstring wide = Wide(path);
    qrt::UniqueHandle file(
        CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The parent folder must exist already, and an existing file is replaced. A failed ASSERT
    // leaves this function only, so the caller runs on.
    ASSERT_TRUE(file) << "cannot write " << path << ": error " << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
    ASSERT_EQ(written, content.size());
}

void WriteTree(const std::string& root, const FolderTree& tree) {
    // The map's order puts every folder before what it holds.
    for (const auto& [path, content] : TreeOfFiles(tree)) {
        const std::string full = root + "/" + path;
        if (path.back() == '/') {
            // A folder that is already there is accepted, so a tree can be written over an earlier
            // one. The root itself is not created here.
            ASSERT_TRUE(CreateDirectoryW(Wide(full).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
                << "cannot make " << full;
        } else {
            WriteFileContent(full, content);
        }
    }
}

void DeletePath(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    // A missing path fails the test here, whereas RemoveTree counts it as success.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path << " is not there to delete";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        ASSERT_TRUE(RemoveTree(path)) << "cannot delete " << path;
    } else {
        ASSERT_TRUE(DeleteFileW(Wide(path).c_str())) << "cannot delete " << path;
    }
}

bool MakeEmptyFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    // Checked before anything is cleared, since emptying a folder through a link would delete
    // files that lie elsewhere.
    if (IsLink(attributes)) {
        ADD_FAILURE() << path << " is a link; a test folder must be a real folder of the test's own";
        return false;
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        MakeFolders(Wide(path));
    } else if (!RemoveBelow(Wide(path))) {
        ADD_FAILURE() << "cannot empty " << path;
        return false;
    }
    if (!FolderExists(path)) {
        ADD_FAILURE() << "cannot make " << path;
        return false;
    }
    return true;
}

bool RemoveTree(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if (IsLink(attributes)) {
        ADD_FAILURE() << "refusing to remove a link: " << path;
        return false;
    }
    const std::wstring wide = Wide(path);
    return RemoveBelow(wide) && RemoveDirectoryW(wide.c_str());
}

bool RenamePath(const std::string& from, const std::string& to) {
    // MoveFileW does not replace an existing target; that shows up as false, and the caller has to
    // check it.
    return MoveFileW(Wide(from).c_str(), Wide(to).c_str()) != FALSE;
}

}  // namespace qtest
