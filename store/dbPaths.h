#pragma once
// Splitting a file path into its folder and its file name.
#include <string>

namespace db {

// The part before the last path separator ("\" or "/") when folderPart is true, else
// the part after it. A path without a separator is its own file name and has the
// folder "".
std::string SplitPath(const std::string& path, bool folderPart);

}  // namespace db
