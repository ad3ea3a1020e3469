#include "platform/filechooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "platform/paths.h"
#include <QStringList>
#include <deque>

#include "platform/cp1252.h"

namespace qve {
namespace {

std::deque<std::optional<std::string>>& Answers() {
  static std::deque<std::optional<std::string>> answers;
  return answers;
}

FileDialogSpec& Last() {
  static FileDialogSpec last;
  return last;
}

// "Description|*.a;*.b|..." as Qt's "Description (*.a *.b);;...".
QStringList QtFilters(const std::string& filter) {
  const QStringList parts = FromBytes(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    const QString description = parts[i];
    out << (description.contains("(" + patterns + ")") ? description : description + " (" + patterns + ")");
  }
  return out;
}

}  // namespace

std::optional<std::string> ChooseFile(const FileDialogSpec& request) {
  Last() = request;
  if (!Answers().empty()) {
    std::optional<std::string> answer = Answers().front();
    Answers().pop_front();
    return answer;
  }
  const QStringList filters = QtFilters(request.filter);
  QString selected = (request.filterIndex >= 1 && request.filterIndex <= filters.size()) ? filters[request.filterIndex - 1] : QString();
  // Without a folder of its own the dialog opens in the documents folder, where the
  // program keeps its files, rather than wherever the program was started from.
  const QString folder = request.initialDir.empty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : PathToQString(request.initialDir);
  const QString start = QDir(folder).filePath(PathToQString(request.fileName));
  QFileDialog::Options options;
  if (request.save && !(request.flags & cdlOFNOverwritePrompt)) options |= QFileDialog::DontConfirmOverwrite;
  QWidget* parent = QApplication::activeWindow();
  const QString chosen =
      request.save ? QFileDialog::getSaveFileName(parent, FromBytes(request.title), start, filters.join(";;"), &selected, options)
                : QFileDialog::getOpenFileName(parent, FromBytes(request.title), start, filters.join(";;"), &selected, options);
  if (chosen.isEmpty()) return std::nullopt;
  return PathFromQString(QDir::toNativeSeparators(chosen));
}

void SetNextFileName(std::optional<std::string> answer) { Answers().push_back(std::move(answer)); }

const FileDialogSpec& LastFileDialog() { return Last(); }

}  // namespace qve
