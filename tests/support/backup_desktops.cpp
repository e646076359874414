/*
 * Supplies the fixed contents of the two test desktops as folder trees, the same on every run,
 * with binary file contents drawn from a small seeded generator.
 */
#include "backup_desktops.h"

#include <cstdint>

namespace qtest {

const char* const kClashingFile = "同名文件.txt";

std::string SampleBytes(unsigned seed, size_t size) {
    std::string bytes(size, '\0');
    // Adding 1 keeps seed 0 from giving state 0, from which the shifts and XORs below would
    // produce nothing but zeros. Each byte is the top eight bits of the state.
    uint32_t state = 2654435761u * (seed + 1);
    for (char& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Subfolders here: 照片, projects (one of them holding an empty folder).
FolderTree UserDesktopFiles() {
    return TreeOfFiles({
        {"我的笔记.txt", "用户自己的笔记\r\n"},
        {kClashingFile, "the user's desktop's version"},
        {"report.txt", "quarterly figures\r\n"},
        {"照片/海边.jpg", SampleBytes(1, 40000)},
        {"照片/2023/山顶.jpg", SampleBytes(2, 12000)},
        {"projects/qorvane/readme.md", "# notes\n"},
        {"projects/空文件夹/", ""},
    });
}

// Subfolders here: 公用 only.
FolderTree SharedDesktopFiles() {
    return TreeOfFiles({
        {kClashingFile, "the shared desktop's version, longer than the other"},
        {"公司通知.txt", "放假通知\r\n"},
        {"Shortcut.lnk", SampleBytes(3, 1500)},
        {"公用/表格.csv", "a,b\r\n1,2\r\n"},
        {"公用/深/更深/底.txt", "at the bottom"},
    });
}

}  // namespace qtest
