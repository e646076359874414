// Stands in front of the scripting file-system object for this process: a
// class object registered for its class id makes, for each creation, a
// wrapper around a real object of its own that passes every call on and
// traces its creation, its calls and its release. So a test sees how many
// objects the copies made and when each went.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <memory>

namespace probe {

class SpyFactory;

class FileSystemObjectSpy {
public:
    // Registers the class object; COM must be initialised on this thread.
    FileSystemObjectSpy();
    ~FileSystemObjectSpy();  // revokes it
    FileSystemObjectSpy(const FileSystemObjectSpy&) = delete;
    FileSystemObjectSpy& operator=(const FileSystemObjectSpy&) = delete;

    bool Registered() const { return cookie_ != 0; }

private:
    std::unique_ptr<SpyFactory> factory_;
    DWORD cookie_ = 0;
};

}  // namespace probe
