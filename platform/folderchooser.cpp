#include "platform/folderchooser.h"

#include <QFileDialog>
#include <deque>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace qve {
namespace {

std::deque<std::string>& Answers() {
  static std::deque<std::string> answers;
  return answers;
}

std::string& Start() {
  static std::string start;
  return start;
}

std::string& Title() {
  static std::string title;
  return title;
}

}  // namespace

std::string ChooseFolder(const std::string& startFolder, QWidget* owner, const std::string& title) {
  Start() = startFolder;
  Title() = title;
  if (!Answers().empty()) {
    std::string answer = Answers().front();
    Answers().pop_front();
    return answer;
  }
  const QString chosen = QFileDialog::getExistingDirectory(owner, FromBytes(title), PathToQString(startFolder));
  return PathFromQString(chosen);
}

void SetNextFolder(const std::string& answer) { Answers().push_back(answer); }
const std::string& LastFolderStart() { return Start(); }
const std::string& LastFolderTitle() { return Title(); }

}  // namespace qve
