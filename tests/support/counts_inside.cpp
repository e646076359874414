#include "counts_inside.h"

#include <gtest/gtest.h>

#include "child_process.h"

namespace qtest {

namespace {

constexpr DWORD kThreadLimit = 10000;

// Runs `routine(argument)` on a new thread of `process`; its exit code.
std::optional<DWORD> RunRemoteThread(HANDLE process, uintptr_t routine, void* argument) {
    qrt::UniqueHandle thread(CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine),
                                                argument, 0, nullptr));
    if (!thread || WaitForSingleObject(thread.get(), kThreadLimit) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeThread(thread.get(), &code)) return std::nullopt;
    return code;
}

}  // namespace

// LoadLibraryW lies at the same address in every process of the session,
// as kernel32 does, so the program loads the DLL on a thread that starts
// there; the thread's exit code is the DLL's module handle in the program.
CountsInside::CountsInside(HANDLE process, const std::string& dllPath) : process_(process) {
    const std::wstring path = Widen(WindowsPath(dllPath));
    localModule_.reset(LoadLibraryW(path.c_str()));
    if (!localModule_) {
        ADD_FAILURE() << "cannot load " << dllPath;
        return;
    }
    const size_t bytes = (path.size() + 1) * sizeof(wchar_t);
    void* remotePath = VirtualAllocEx(process_, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remotePath) {
        ADD_FAILURE() << "no memory in the program for the DLL's path";
        return;
    }
    std::optional<DWORD> module;
    if (WriteProcessMemory(process_, remotePath, path.c_str(), bytes, nullptr)) {
        const auto loadLibrary = reinterpret_cast<uintptr_t>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
        module = RunRemoteThread(process_, loadLibrary, remotePath);
    }
    VirtualFreeEx(process_, remotePath, 0, MEM_RELEASE);
    if (!module || *module == 0) {
        ADD_FAILURE() << "the program did not load " << dllPath;
        return;
    }
    remoteModule_ = *module;
}

// The routine lies at the same offset from the DLL's base in both processes.
std::optional<DWORD> CountsInside::Run(const char* routine) const {
    if (!Ready()) return std::nullopt;
    const auto local = reinterpret_cast<uintptr_t>(GetProcAddress(localModule_.get(), routine));
    if (!local) return std::nullopt;
    const uintptr_t offset = local - reinterpret_cast<uintptr_t>(localModule_.get());
    return RunRemoteThread(process_, remoteModule_ + offset, nullptr);
}

}  // namespace qtest
