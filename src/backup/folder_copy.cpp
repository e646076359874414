#include "backup/folder_copy.h"

#include "app/literals.h"
#include "platform/system_functions.h"
#include "runtime/heap_blocks.h"
#include "runtime/library_command.h"
#include "runtime/runtime_commands.h"

// The thread's COM apartment was set up at start-up, so CoInitialize here
// only raises its count and CoUninitialize lowers it back: the object is
// still sound when it is released after them.
void CopyFolderViaFileSystem(Text* source, Text* destination) {
    auto* fileSystem = static_cast<ComObject*>(AllocBlock(sizeof(ComObject)));
    fileSystem->unknown = nullptr;
    fileSystem->reserved = 0;

    CallDllCommandAt(kCallCoInitialize, nullptr);

    ArgValue create[3] = {ArgComObjectVariable(fileSystem), ArgTextValue(FileSystemObjectClass), ArgOmitted()};
    if (CallLibraryCommand(CreateComObject, 3, create).low != 0) {
        // Two arguments: the overwrite flag keeps its default, true.
        ArgValue copy[4] = {ArgComObjectVariable(fileSystem), ArgTextValue(CopyFolderMethod),
                            ArgTextReference(source), ArgTextReference(destination)};
        CallLibraryCommand(CallComMethod, 4, copy);
    }

    CallDllCommandAt(kCallCoUninitialize);

    ArgValue release[1] = {ArgComObjectVariable(fileSystem)};
    CallLibraryCommand(ReleaseComObject, 1, release);
    FreeBlock(fileSystem);
}
