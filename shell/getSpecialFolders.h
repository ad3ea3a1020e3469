#pragma once
// The file-system paths of the user's special folders.
#include <string>

namespace getSpecialFolders {

inline constexpr int CSIDL_PERSONAL = 5;  // the user's documents folder

// The folder's path as Windows-1252 bytes; "" for a folder this system does not know.
std::string GetSpecialFolder(int csidl);

}  // namespace getSpecialFolders
