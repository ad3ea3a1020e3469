#include "shell/getFolders.h"

#include "platform/folderchooser.h"

namespace getFolders {

std::string BrowseForFolder(const std::string& startFolder, QWidget* owner, const std::string& title) {
  return qve::ChooseFolder(startFolder, owner, title);
}

}  // namespace getFolders
