#include "store/dbPaths.h"

namespace db {

std::string SplitPath(const std::string& path, bool folderPart) {
  // Windows paths use "\", the paths of this system "/"; either ends the folder part.
  const size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return folderPart ? std::string() : path;
  return folderPart ? path.substr(0, last) : path.substr(last + 1);
}

}  // namespace db
