#pragma once
// The Open and Save file dialogs, described by a filter text, a start folder, a title
// and flags.
// Every file choice goes through ChooseFile, so tests can set the answer instead of a
// person choosing.
#include <optional>
#include <string>

namespace qve {

enum FileDialogFlags : int {
  cdlOFNOverwritePrompt = 2,   // Save: ask before an existing file is replaced
  cdlOFNHideReadOnly = 4,
  cdlOFNFileMustExist = 4096,  // Open: only an existing file
};

struct FileDialogSpec {
  bool save = false;
  std::string title;       // byte texts, as the store keeps them
  std::string filter;      // "Description|pattern|Description|pattern", e.g. "Files (*.qve)|*.qve"
  int filterIndex = 1;     // 1-based
  std::string initialDir;  // paths: UTF-8 (platform/paths.h)
  std::string fileName;
  int flags = 0;
};

// The chosen path (UTF-8, platform/paths.h), or nothing when the user cancelled.
std::optional<std::string> ChooseFile(const FileDialogSpec& request);

// Tests: the next ChooseFile returns `answer` (nullopt: the user cancels) without
// showing a dialog. Answers queue up in the order they are set.
void SetNextFileName(std::optional<std::string> answer);
// Tests: what the last ChooseFile asked for.
const FileDialogSpec& LastFileDialog();

}  // namespace qve
