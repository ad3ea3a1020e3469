#pragma once
// The shell's folder picker: opens on the start folder and returns the chosen folder's
// path, or "" when the user cancels. Paths are UTF-8 (platform/paths.h), the title a
// Windows-1252 byte text.
#include <string>

class QWidget;

namespace getFolders {

std::string BrowseForFolder(const std::string& startFolder, QWidget* owner, const std::string& title);

}  // namespace getFolders
