// Stands in front of the scripting file-system object for this process: a
// class object registered for its class id makes, for each creation, a
// wrapper around a real object of its own that passes every call on and
// traces its creation, its calls with their arguments and its release. So a
// test sees how many objects the copies made, what texts each was given and
// when each went.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <string>

namespace qtest {

class SpyFactory;

// A text as the spy traces a BSTR argument: each UTF-16 code unit in hex,
// " 0043 003A ...". A doubled backslash or a letter's case shows exactly as
// the object receives it, which no file system that folds them can show.
std::string TracedCodeUnits(const std::wstring& text);

enum class SpyCalls {
    kPassedOn,   // every call reaches the real object: the copies are made
    kTracedOnly, // a method call is traced and answered S_OK, nothing copied
};

class FileSystemObjectSpy {
public:
    // Registers the class object; COM must be initialised on this thread.
    explicit FileSystemObjectSpy(SpyCalls calls = SpyCalls::kPassedOn);
    ~FileSystemObjectSpy();  // revokes it
    FileSystemObjectSpy(const FileSystemObjectSpy&) = delete;
    FileSystemObjectSpy& operator=(const FileSystemObjectSpy&) = delete;

    bool Registered() const { return cookie_ != 0; }

private:
    std::unique_ptr<SpyFactory> factory_;
    DWORD cookie_ = 0;
};

}  // namespace qtest
