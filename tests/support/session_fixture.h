#pragma once
// A store session for tests: a temporary folder for database files, a fake shell whose
// passphrase dialog answers from a script, the end of the program recorded instead of
// carried out, and the store's process-wide state put back to that of a fresh start
// before and after.
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dao.h"
#include "platform/variant.h"

#include "support/fake_shell.h"

class SessionFixture {
 public:
  SessionFixture();
  ~SessionFixture();

  // The path (UTF-8) of name inside the folder.
  std::string path(const char* name) const;
  // Creates a complete file (key rows, the user "Admin" with the passphrase, the system
  // row, the preferences) at path and closes it again. 0, or the creation's error.
  int create(const std::string& path, const std::string& passphrase);
  // Forgets what the shell recorded so far.
  void clearShellRecord();

  FakeShell shell;
  int endCalls = 0;

 private:
  QTemporaryDir dir_;
};

// A complete file made once for a test program and copied for each test, since making
// one costs several key derivations.
class TemplateFile {
 public:
  // Makes the file with the passphrase; 0, or the creation's error.
  int make(SessionFixture& f, const std::string& passphrase);
  // A fresh copy named name in f's folder.
  std::string copyTo(SessionFixture& f, const char* name) const;
  // A fresh copy opened with the passphrase (the shell's record cleared); "" when the
  // opening fails.
  std::string openCopy(SessionFixture& f, const char* name) const;

 private:
  QTemporaryDir dir_;
  std::string path_;
  std::string passphrase_;
};

// Rows of a file, read and changed through a handle of their own.
int32_t AddRow(const std::string& path, uint8_t section, const qve::Variant& t1);  // its fPK
std::vector<int32_t> RowIds(const std::string& path, const std::string& criteria);  // in table order
qve::Variant ColumnValue(const std::string& path, const std::string& criteria, const char* column);
void DeleteRows(const std::string& path, const std::string& criteria);
void EditRows(const std::string& path, const std::string& criteria,
              const std::function<void(qve::dao::Recordset&)>& change);

// The store's state as at the start of the program: no file open, no secret held, no
// try counted, the settings' recent-file values removed.
void ResetStoreState();
