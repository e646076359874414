// The folder that holds the running program, as an ANSI path.
#pragma once

#include <string>

namespace qrt {

// Everything of an ANSI path before its last backslash; empty when it has
// none. Only a backslash that is a character of its own counts: in a
// double-byte code page such as 936 the second byte of a character may be
// 0x5C as well (淺 is 9C 5C), and cutting there would split the character.
std::string FolderOfAnsiPath(const std::string& path);

// The folder of the process's program file, without a trailing backslash.
std::string ProgramFolderOfProcess();

}  // namespace qrt
