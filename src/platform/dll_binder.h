// Binding state of the system functions that the program calls by name: one
// entry per function of its table, bound at the entry's first call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qrt {

// How the binder reaches the loader of Windows. Tests wrap it to count what
// the binder asks for; the program uses the system's own.
class SystemLoader {
public:
    virtual HMODULE Load(const char* path) = 0;
    virtual FARPROC Find(HMODULE library, const char* function) = 0;
    virtual void Release(HMODULE library) = 0;

protected:
    ~SystemLoader() = default;
};

SystemLoader& WindowsLoader();

class DllBinder {
public:
    // The names stay where the table holds them; none is copied.
    DllBinder(uint32_t count, const char* const* libraryNames, const char* const* functionNames,
              std::string programFolder, SystemLoader& loader = WindowsLoader());
    ~DllBinder() = default;
    DllBinder(const DllBinder&) = delete;
    DllBinder& operator=(const DllBinder&) = delete;

    uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
    const char* LibraryName(uint32_t index) const { return libraryNames_[index]; }
    const char* FunctionName(uint32_t index) const { return functionNames_[index]; }

    // The entry's function, bound now if it is not yet. Null when no file
    // loads or the file that loaded lacks the function; nothing is kept then.
    void* Bind(uint32_t index);

    // Releases every library loaded for an entry, once each.
    void ReleaseAll();

private:
    struct Entry {
        void* function = nullptr;
        HMODULE library = nullptr;
    };

    const char* const* libraryNames_;
    const char* const* functionNames_;
    std::string programFolder_;
    SystemLoader& loader_;
    std::vector<Entry> entries_;
};

}  // namespace qrt
