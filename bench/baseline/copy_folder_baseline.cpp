// The baseline of a backup click: the same two copies, user's desktop then
// shared desktop into the backup folder, made the plainest way there is on
// this platform: one file-system object, its CopyFolder looked up once by
// name and invoked twice through IDispatch with two arguments. No runtime,
// no type-information binding, no COM count raised and lowered per copy.
//   bench_copy_folder_baseline RESULT-FILE
// Exit code 1 when a copy fails, so that the bench does not time a failure.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include "bench_timing.h"

namespace {

bool CopyFolder(IDispatch* fileSystem, DISPID copyFolder, const std::wstring& source,
                const std::wstring& destination) {
    VARIANT arguments[2];  // last first
    VariantInit(&arguments[0]);
    VariantInit(&arguments[1]);
    arguments[0].vt = VT_BSTR;
    arguments[0].bstrVal = SysAllocString(destination.c_str());
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = SysAllocString(source.c_str());
    DISPPARAMS parameters = {arguments, nullptr, 2, 0};
    const HRESULT hr = fileSystem->Invoke(copyFolder, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                          nullptr, nullptr, nullptr);
    VariantClear(&arguments[0]);
    VariantClear(&arguments[1]);
    return SUCCEEDED(hr);
}

bool CopyBothDesktops() {
    CLSID classId;
    if (FAILED(CLSIDFromProgID(L"Scripting.FileSystemObject", &classId))) return false;
    IDispatch* fileSystem = nullptr;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&fileSystem))))
        return false;
    LPOLESTR name = const_cast<LPOLESTR>(L"CopyFolder");
    DISPID copyFolder = DISPID_UNKNOWN;
    bool ok = SUCCEEDED(fileSystem->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &copyFolder));
    ok = ok && CopyFolder(fileSystem, copyFolder, bench::UserDesktopFolder(), bench::kBackupFolder);
    ok = ok && CopyFolder(fileSystem, copyFolder, bench::kSharedDesktopFolder, bench::kBackupFolder);
    fileSystem->Release();
    return ok;
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = bench::Arguments();
    if (arguments.empty()) return 2;
    CoInitialize(nullptr);

    const bench::Stopwatch watch;
    const bool copied = CopyBothDesktops();
    const double elapsed = watch.Microseconds();

    CoUninitialize();
    if (!copied) return 1;
    return bench::WriteMicroseconds(arguments[0], elapsed) ? 0 : 3;
}
