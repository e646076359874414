// Compiled with -fexec-charset=CP936: the literals below are stored as the
// GBK bytes of what is written here.
#include "literals.h"

namespace {

// The list is expanded twice, once into array fields and once into their initialisers, so both
// keep the same order and sizes. A new entry also needs its own Text definition at the end of the
// file and a declaration in the header.
#define QORVANE_LITERALS(X)                                    \
    X(empty, "")                                               \
    X(adminMessage, "请右键管理员运行软件！！！")               \
    X(adminCaption, "提示")                                    \
    X(usersFolder, "C:\\Users\\")                              \
    X(desktopSubfolder, "\\Desktop")                           \
    X(sharedDesktopFolder, "C:\\Users\\Public\\Desktop")       \
    X(backupFolder, "D:\\Qorvane备份")                         \
    X(fileSystemObjectClass, "scripting.FileSystemObject")     \
    X(copyFolderMethod, "CopyFolder")

// One block, so that a pointer into it is told apart by its bounds.
struct LiteralBlock {
// The size is counted in converted bytes and includes the closing zero, so \Desktop, eight
// characters, becomes char[9].
#define QORVANE_FIELD(name, text) char name[sizeof(text)];
    QORVANE_LITERALS(QORVANE_FIELD)
#undef QORVANE_FIELD
};

const LiteralBlock kBlock = {
#define QORVANE_VALUE(name, text) text,
    QORVANE_LITERALS(QORVANE_VALUE)
#undef QORVANE_VALUE
};

}  // namespace

const char* const kLiteralBlock = reinterpret_cast<const char*>(&kBlock);
const uint32_t kLiteralBlockSize = sizeof kBlock;

// The casts drop const only to fit Text. The bytes belong to a const object, so writing through
// these pointers is undefined behaviour.
const Text EmptyText = const_cast<char*>(kBlock.empty);
const Text AdminMessage = const_cast<char*>(kBlock.adminMessage);
const Text AdminCaption = const_cast<char*>(kBlock.adminCaption);
const Text UsersFolder = const_cast<char*>(kBlock.usersFolder);
const Text DesktopSubfolder = const_cast<char*>(kBlock.desktopSubfolder);
const Text SharedDesktopFolder = const_cast<char*>(kBlock.sharedDesktopFolder);
const Text BackupFolder = const_cast<char*>(kBlock.backupFolder);
const Text FileSystemObjectClass = const_cast<char*>(kBlock.fileSystemObjectClass);
const Text CopyFolderMethod = const_cast<char*>(kBlock.copyFolderMethod);
