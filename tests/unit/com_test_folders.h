// Folder trees on disk for the tests of the real file-system object.
#pragma once

#include <string>

namespace qtest {

// A new, empty folder under the temporary folder, removed with everything in
// it when this goes. Paths are given both wide and in the ANSI code page,
// the form the program's texts have.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const wchar_t* tag);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool Made() const { return made_; }
    std::wstring Wide(const std::wstring& relative = L"") const;
    std::string Ansi(const std::wstring& relative = L"") const;

private:
    std::wstring path_;
    bool made_ = false;
};

bool MakeFolder(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The file's bytes; false when it cannot be read.
bool ReadFileBytes(const std::wstring& path, std::string* bytes);
bool FolderExists(const std::wstring& path);
void RemoveTree(const std::wstring& path);

std::string ToAnsi(const std::wstring& wide);

}  // namespace qtest
