// What the backup tests put on the two desktops: files and nested folders,
// Chinese names among them, and one file of the same name on both with
// different content.
//
// Wine's CopyFolder stops with error 58 where a subfolder of the source
// already exists in the destination (after it has copied the source's
// top-level files); Windows merges. So the two desktops hold no subfolder of
// the same name, and what a test changes between two copies into the same
// folder lies at the top level: every difference that the tests see then
// comes from the utility, not from where Wine stopped.
#pragma once

#include <string>

#include "backup_folder_tree.h"

namespace qtest {

extern const char* const kClashingFile;  // on both desktops

FolderTree UserDesktopFiles();
FolderTree SharedDesktopFiles();

// Deterministic bytes that are not text, `size` of them.
std::string SampleBytes(unsigned seed, size_t size);

}  // namespace qtest
