// One folder copied into another by the system's scripting file-system
// object.
#pragma once

#include "runtime/arg_value.h"

// Copies the contents of the folder `*source` into the folder
// `*destination` (made if missing, merged if present; files of the same name
// replaced). Both texts stay the caller's, unchanged. Reports nothing: a
// copy that fails looks like one that worked.
void CopyFolderViaFileSystem(Text* source, Text* destination);
