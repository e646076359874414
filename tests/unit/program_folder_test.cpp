// The program's folder from an ANSI path in code page 936, where the second
// byte of a character may be 0x5C like a backslash.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/program_folder.h"

namespace {

TEST(ProgramFolder, CutsAtTheLastBackslashThatIsACharacterOfItsOwn) {
    ASSERT_EQ(GetACP(), 936u) << "the tests run with the Chinese ANSI code page";
    struct Case {
        const char* name;
        std::string path;
        std::string folder;
    };
    const Case cases[] = {
        {"plain", "C:\\Tools\\QorvaneBackup.exe", "C:\\Tools"},
        {"淺 (9C 5C) in the file name", "C:\\Tools\\\x9c\x5c\xc9\xab.exe", "C:\\Tools"},
        {"淺 ending the folder's name", "C:\\\x9c\x5c\\a.exe", "C:\\\x9c\x5c"},
        {"擻 (94 5C) and 嘰 (87 5C) together", "D:\\\x94\x5c\x87\x5c\\\x87\x5c.exe", "D:\\\x94\x5c\x87\x5c"},
        {"a lead byte that ends the path", "C:\\a\\\x9c", "C:\\a"},
        {"no folder", "a.exe", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qrt::FolderOfAnsiPath(c.path), c.folder) << c.name;
}

}  // namespace
