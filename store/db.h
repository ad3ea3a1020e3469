#pragma once
// Module db, the database file: creating a file with its single table tt and the
// table's indexes, the test open (with the engine's repair offered for a file the engine
// does not take as a database), the Open dialog, and the archive file beside the main
// file. Integer results are 0 for success, else an error number (the engine's or the
// dialog's) or -1 where stated.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dao.h"

namespace db {

// The open database file; set when a session starts, closed when the file is closed.
extern qve::dao::Database MainDatabase;
// True (-1) while a database file is open.
extern int16_t DatabaseOpen;
// The full path of the current file; emptied by a failed test open.
extern std::string CurrentDbPath;

// The dialog's cancel error.
constexpr int kDialogCancelled = 32755;

// Table tt in column order, as DefineTableFields fills it: the column names, the
// engine's type codes, the default values and the attribute values; "" is "not set".
extern std::vector<std::string> TableFieldNames;
extern std::vector<int> TableFieldTypes;
extern std::vector<std::string> TableFieldDefaults;
extern std::vector<std::string> TableFieldAttributes;

// Creates a new database file at path (which must not exist) with table tt and its
// eight indexes, and closes it. 0, or the error number of the last step that failed.
int CreateDatabaseFile(const std::string& path);
// Fills the four column lists.
void DefineTableFields();
// Adds an index of one column to the table definition before it is appended. Every
// index is made neither primary nor unique.
void AddIndex(const std::string& indexName, bool primary, bool unique, const std::string& columnName,
              qve::dao::TableDef& table);
// Test-opens the file (callers pass CurrentDbPath itself): -1 when CurrentDbPath is
// empty, 0 when the file opens, else the engine's error number, and then CurrentDbPath
// is emptied. A file the engine does not take as a database (3049) brings the repair
// offer, which repeats for as long as the file stays unusable and the user says Yes.
int TestOpenFile(const std::string& path);
// Repairs the file at CurrentDbPath and returns a new TestOpenFile of it.
int RepairDatabase();
// Lets the user choose a file in the Open dialog and test-opens it: 0 (the path then in
// CurrentDbPath), 32755 when the dialog was cancelled, else the failed test's number
// after message 51.
int ChooseDatabaseFile();
// The archive file's path (the current path with its last character made "a"), created
// with its table when missing; "" after message 154 when that failed.
std::string ArchiveFileName();

}  // namespace db
