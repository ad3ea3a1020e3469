#pragma once
// What the datebook, to-do and memo imports of Palm files share around their records:
// reading the chosen file, the progress line, the closing messages, the busy state and
// the check of the head's record count.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "importers/ImportProgress.h"

class QWidget;

namespace ImportPalm {

// The whole file at path (UTF-8); nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

using Importers::SetComment;
using Importers::ShowProgress;

// Message 9 "File import aborted!".
void ShowAborted();
// Message 103, a blank, the number of records imported and message 104.
void ShowImportError(int32_t imported);
// The message of a successful import (OK button only).
void ShowImported(int messageNumber);

// The head's record count as the imports hold it, a signed 16-bit number: more than
// 32767 records raise PalmReadError.
int32_t CheckedRecordCount(int32_t recordCount);

class PalmFile;

// Reads the file at path, merges its head's categories and imports its records
// (importRecords with the file and the head's record count) as one change of the
// database. Shows message 9 when the file cannot be read or is not the expected one,
// and message 103 after a failure, when nothing of the file is stored. True when the
// records were stored; the caller then shows its own success.
bool ImportFileInOneChange(const std::string& path, const std::string& expectedName, uint8_t section,
                           const std::function<void(PalmFile&, int32_t)>& importRecords);

// Holds the busy state (main window and the given window disabled, the idle clock
// stopped) for its scope, unless a caller holds it already; then it leaves it to that
// caller to end.
class BusyScope {
 public:
  explicit BusyScope(QWidget* form);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QWidget* form_;
  bool owned_;
};

}  // namespace ImportPalm
