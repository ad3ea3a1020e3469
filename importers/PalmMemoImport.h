#pragma once
// The import of a Palm Desktop memo file as memos: each record becomes a new memo of the
// memo section, its subject taken from the memo's first line, with the file's categories
// merged into the memo categories. Nothing stored is compared or replaced.
#include <cstdint>
#include <functional>
#include <string>

#include "importers/PalmReader.h"

namespace ImportPalm {

// A record of the memo file: six typed fields.
struct PalmMemoRecord {
  int32_t RecordID = 0;
  int32_t Status = 0;
  int32_t Position = 0;
  std::string Text;
  bool Private = false;
  int32_t Category = 0;
};
PalmMemoRecord ReadMemoRecord(PalmFile& f);

struct MemoSubjectAndBody {
  std::string subject;
  std::string body;
};
// Leading characters of codes 0 to 32 go; the subject is the first line when it ends
// (CR LF) within the first 40 characters, else the first 40 characters, trimmed of
// blanks. A one-line memo keeps the whole text as its body; otherwise the body is what
// follows the subject, without leading characters of codes 0 to 32.
MemoSubjectAndBody SplitMemoText(std::string text);

// Imports the file at path (UTF-8) after the head check; the head's categories and all
// its memos are written in one transaction. reloadWindow runs before the closing message
// of a successful import. Shows message 9, 28, or 103 with the number of records
// imported.
void ImportMemoFile(const std::string& path, const std::function<void()>& reloadWindow);

// The menu command: asks for the file, then imports it.
void ImportPalmMemopad(const std::function<void()>& reloadWindow);

}  // namespace ImportPalm
