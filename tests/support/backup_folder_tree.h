// Folder trees as data, for the backup tests: what a test puts on a desktop
// and what it finds in a folder afterwards, compared as one value. Paths are
// UTF-8 and go through Wine's Z: drive, so the tests reach the prefix's
// folders without depending on the drive mapping they are testing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qtest {

// Relative path (with '/') to content. A key ending in '/' is a folder, its
// value empty; every folder on the way to a file is listed too.
using FolderTree = std::map<std::string, std::string>;

// A tree built from files alone: adds the folder entries that lead to them.
FolderTree TreeOfFiles(const FolderTree& files);

// `first` with `second` laid over it: at a clash `second`'s content wins.
FolderTree Overlaid(FolderTree first, const FolderTree& second);

// Every folder and file below `root`; empty when `root` does not exist. A
// link (a reparse point under Wine) is listed as "<link>" and not entered.
FolderTree ReadTree(const std::string& root);

// Every folder and file below `root` whose name is `name`, in any case (as
// the file system reads names), as Windows paths in UTF-8; links are not
// entered.
std::vector<std::string> PathsNamed(const std::string& root, const std::string& name);

bool FolderExists(const std::string& path);
bool PathExists(const std::string& path);

// Writes the tree's folders and files below `root`, which must exist.
void WriteTree(const std::string& root, const FolderTree& tree);
void WriteFileContent(const std::string& path, const std::string& content);
void DeletePath(const std::string& path);  // a file, or a folder with all below it

// `path` as a real, empty folder (made with its parents when missing). Fails
// the test instead of touching anything behind a link: the prefix's shell
// folders may point into the host's home folder.
bool MakeEmptyFolder(const std::string& path);

// The folder and everything below it; links are refused as above.
bool RemoveTree(const std::string& path);

// A rename through the file system, as a user's file manager does it.
bool RenamePath(const std::string& from, const std::string& to);

}  // namespace qtest
