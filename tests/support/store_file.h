#pragma once
// A database file of the store for tests: made by db::CreateDatabaseFile in a temporary
// folder and made the current file (db::CurrentDbPath), with helpers to read and change
// its rows directly, the way a damaged or edited file would look.
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dao.h"
#include "platform/variant.h"

class StoreFile {
 public:
  explicit StoreFile(const char* name = "Test.qve");
  ~StoreFile();  // closes db::MainDatabase when it was opened, empties db::CurrentDbPath

  bool created() const { return result_ == 0; }
  int createResult() const { return result_; }
  const std::string& path() const { return path_; }
  std::string pathOf(const char* name) const;  // another file in the same folder

  // A handle of its own on the file.
  qve::dao::Database open() const;
  // Opens the file as db::MainDatabase.
  void openAsMain();

  // Runs `change` on every row that meets the criteria (e.g. "fSec=1 And fSub=1"), each
  // being edited; the rows are written afterwards.
  void editRows(const std::string& criteria, const std::function<void(qve::dao::Recordset&)>& change) const;
  void deleteRows(const std::string& criteria) const;
  // One column of the first row that meets the criteria; a variant without value when
  // there is none.
  qve::Variant value(const std::string& criteria, const char* column) const;
  bool exists(const std::string& criteria) const;
  // "sec/sub" of every row, ordered by section and kind.
  std::vector<std::string> rowKinds() const;

 private:
  QTemporaryDir dir_;
  std::string path_;
  int result_ = -1;
};

// Loads a random key pool, as an open file has one.
void LoadRandomKeyPool();
// A column value as a byte text ("" without value).
std::string TextOf(const qve::Variant& v);
// A column value as a whole number (0 without value).
int32_t LongOf(const qve::Variant& v);
