// Fills a folder with a deterministic desktop for the bench: `files` files
// averaging `average` bytes, the first few at the top level and the rest in
// nested folders (up to 40 files a folder, ten folders under each of the
// top folders), names partly Chinese. `tag` starts every top-level name, so
// that two desktops made with different tags share no subfolder (Wine's
// CopyFolder stops where a subfolder already exists in the destination).
// The same arguments always give the same names, sizes and bytes.
//   bench_make_desktop FOLDER FILES AVERAGE-BYTES TAG
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "platform/handles.h"

namespace {

constexpr int kTopLevelFiles = 20;
constexpr int kFilesPerFolder = 40;
constexpr int kFoldersPerTopFolder = 10;

uint32_t Mixed(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// Where file `i` goes, below the desktop.
std::wstring FolderOf(int i, const std::wstring& tag) {
    if (i < kTopLevelFiles) return L"";
    const int n = i - kTopLevelFiles;
    const int folder = n / kFilesPerFolder;
    return tag + L"\u8d44\u6599-" + std::to_wstring(folder / kFoldersPerTopFolder) + L"\\sub-" +  // 资料
           std::to_wstring(folder % kFoldersPerTopFolder) + L"\\";
}

std::wstring NameOf(int i, const std::wstring& tag) {
    wchar_t number[16];
    swprintf(number, 16, L"%05d", i);
    // Every third name Chinese: 文件
    return (i < kTopLevelFiles ? tag : L"") + (i % 3 == 0 ? L"\u6587\u4ef6-" : L"file-") + number +
           (i % 2 ? L".bin" : L".dat");
}

bool WriteSample(const std::wstring& path, uint32_t size, uint32_t seed) {
    const qrt::UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::vector<uint32_t> chunk(16384);
    uint32_t state = Mixed(seed) | 1;
    for (uint32_t left = size; left > 0;) {
        for (uint32_t& word : chunk) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            word = state;
        }
        const DWORD part = left < chunk.size() * 4 ? left : static_cast<DWORD>(chunk.size() * 4);
        DWORD written = 0;
        if (!WriteFile(file.get(), chunk.data(), part, &written, nullptr) || written != part) return false;
        left -= part;
    }
    return true;
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = bench::Arguments();
    if (arguments.size() != 4) return 2;
    const std::wstring root = arguments[0];
    const int files = std::wcstol(arguments[1].c_str(), nullptr, 10);
    const uint32_t average = std::wcstoul(arguments[2].c_str(), nullptr, 10);
    const std::wstring& tag = arguments[3];

    std::wstring lastFolder = L"-";
    for (int i = 0; i < files; ++i) {
        const std::wstring folder = FolderOf(i, tag);
        if (folder != lastFolder && !folder.empty()) {
            // The top folder first, then its subfolder.
            CreateDirectoryW((root + L"\\" + folder.substr(0, folder.find(L'\\'))).c_str(), nullptr);
            CreateDirectoryW((root + L"\\" + folder).c_str(), nullptr);
        }
        lastFolder = folder;
        // Sizes from half the average to one and a half times it.
        const uint32_t size = average / 2 + (average ? Mixed(static_cast<uint32_t>(i) * 2654435761U) % average : 0);
        if (!WriteSample(root + L"\\" + folder + NameOf(i, tag), size, static_cast<uint32_t>(i) + tag.size() * 7919))
            return 1;
    }
    return 0;
}
