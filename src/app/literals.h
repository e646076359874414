// The program's literal texts, GBK bytes in its literal block. FreeBlock
// ignores them, so a receiver may free them like any text it got.
#pragma once

#include <cstdint>

#include "runtime/arg_value.h"

extern const Text EmptyText;
extern const Text AdminMessage;          // 请右键管理员运行软件！！！
extern const Text AdminCaption;          // 提示
extern const Text UsersFolder;           // C:\Users\  (the user's name follows)
extern const Text DesktopSubfolder;      // \Desktop
extern const Text SharedDesktopFolder;   // C:\Users\Public\Desktop
extern const Text BackupFolder;          // D:\Qorvane备份
extern const Text FileSystemObjectClass; // scripting.FileSystemObject
extern const Text CopyFolderMethod;      // CopyFolder

// The block itself, for the program header.
extern const char* const kLiteralBlock;
extern const uint32_t kLiteralBlockSize;
