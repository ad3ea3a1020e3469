#pragma once
// The folder browser: shows the file-system folders with a start folder selected and
// returns the chosen one. Every folder choice goes through ChooseFolder, so tests can
// set the answer instead of a person choosing.
#include <optional>
#include <string>

class QWidget;

namespace qve {

// The chosen folder (UTF-8, platform/paths.h); "" when the user cancelled. The title is a
// Windows-1252 byte text.
std::string ChooseFolder(const std::string& startFolder, QWidget* owner, const std::string& title);

// Tests: the next ChooseFolder returns answer ("" = cancelled) without showing a
// dialog. Answers queue up in the order they are set.
void SetNextFolder(const std::string& answer);
// Tests: the start folder and title the last ChooseFolder was given.
const std::string& LastFolderStart();
const std::string& LastFolderTitle();

}  // namespace qve
