/*
 * Turns a table index into a function address through a replaceable loader. Bind fills an entry on
 * first success and answers from it afterwards. ReleaseAll, not the destructor, gives the
 * libraries back.
 */
#include "dll_binder.h"

namespace qrt {

namespace {
class Win32Loader final : public SystemLoader {
public:
    HMODULE Load(const char* path) override { return LoadLibraryA(path); }
    FARPROC Find(HMODULE library, const char* function) override {
        return GetProcAddress(library, function);
    }
    void Release(HMODULE library) override { FreeLibrary(library); }
};
}  // namespace

SystemLoader& WindowsLoader() {
    static Win32Loader loader;
    return loader;
}

DllBinder::DllBinder(uint32_t count, const char* const* libraryNames,
                     const char* const* functionNames, std::string programFolder,
                     SystemLoader& loader)
    : libraryNames_(libraryNames),
      functionNames_(functionNames),
      programFolder_(std::move(programFolder)),
      loader_(loader),
      entries_(count) {}

void* DllBinder::Bind(uint32_t index) {
    if (index >= entries_.size()) return nullptr;
    Entry& entry = entries_[index];
    if (entry.function) return entry.function;

    // The program's own folder first, then the system's search for the bare
    // name. Only the first file that loads is asked for the function.
    const char* name = libraryNames_[index];
    const std::string local = programFolder_ + "\\" + name;
    HMODULE library = loader_.Load(local.c_str());
    if (!library) library = loader_.Load(name);
    if (!library) return nullptr;

    FARPROC function = loader_.Find(library, functionNames_[index]);
    if (!function) {
        // Nothing has been stored yet, so the entry stays empty and the next call tries both
        // places again.
        loader_.Release(library);
        return nullptr;
    }
    entry.function = reinterpret_cast<void*>(function);
    // Each entry holds its own load reference: two entries naming one DLL load it twice and
    // release it twice.
    entry.library = library;
    return entry.function;
}

void DllBinder::ReleaseAll() {
    for (Entry& entry : entries_) {
        if (entry.library) loader_.Release(entry.library);
        // Clearing the entry keeps Bind from returning an address in a released library and a
        // second ReleaseAll from freeing it again.
        entry = Entry{};
    }
}

}  // namespace qrt
