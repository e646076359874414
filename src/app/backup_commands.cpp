// The two large buttons: back the desktops up into the backup folder, and
// restore the backup folder onto the shared desktop. Neither shows anything,
// whatever the copies do.
#include "app/handlers.h"
#include "app/literals.h"
#include "backup/folder_copy.h"
#include "backup/user_name.h"
#include "runtime/heap_blocks.h"
#include "runtime/text.h"

EventResult OnBackupClicked(uint32_t, uint32_t, uint32_t, uint32_t) {
    Text name = GetCurrentUserName();
    Text userDesktopFolder = JoinTexts({UsersFolder, name, DesktopSubfolder});
    FreeBlock(name);

    Text backupFolder = BackupFolder;
    CopyFolderViaFileSystem(&userDesktopFolder, &backupFolder);
    FreeBlock(userDesktopFolder);

    // The shared desktop second, whatever the first copy did.
    Text sharedDesktopFolder = SharedDesktopFolder;
    CopyFolderViaFileSystem(&sharedDesktopFolder, &backupFolder);
    FreeBlock(sharedDesktopFolder);
    FreeBlock(backupFolder);
    return NoEventResult();
}

EventResult OnRestoreClicked(uint32_t, uint32_t, uint32_t, uint32_t) {
    Text backupFolder = BackupFolder;
    Text sharedDesktopFolder = SharedDesktopFolder;
    CopyFolderViaFileSystem(&backupFolder, &sharedDesktopFolder);
    FreeBlock(backupFolder);
    FreeBlock(sharedDesktopFolder);
    return NoEventResult();
}
