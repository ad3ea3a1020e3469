#pragma once
// The progress line that every import writes into the main window's status panel.
#include <cstdint>
#include <string>

namespace Importers {

// Writes the text into the main window's status panel "comment".
void SetComment(const std::string& text);

// "Importing Record i/count" in the status panel, then the pending window events that
// are not the user's input: the panel repaints, but no click or key can start a second
// import or switch the section while the records are written.
void ShowProgress(int32_t i, int32_t count);

}  // namespace Importers
