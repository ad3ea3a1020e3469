#pragma once
// The names of the files around a database file: the unpacked restore (".qvr"), the file
// set aside by a restore (".qvb"), the compaction's new file (".tmp"), and the backup
// archive's name. Paths are UTF-8 (platform/paths.h).
#include <QDateTime>
#include <string>

namespace BackupFiles {

// The sibling of the database file at dbPath with the three-letter extension ext. A
// name ending in ".qve" trades its extension ("PersonalData.qve" gives
// "PersonalData.qvr"); any other name gets ".ext" appended, so a sibling can never be
// the database file itself.
std::string Sibling(const std::string& dbPath, const std::string& ext);

// The last component of a path written with "\" or "/"; "" when it has none.
std::string LastComponent(const std::string& path);
// The folder part before the last "\" or "/"; "" when there is none.
std::string FolderPart(const std::string& path);

// The archive of the database dbPath made at `when`, in folder: the file name up to its
// first "." (the whole name when it has none), the stamp yymmddHHnnss and ".qvz".
std::string BackupFileName(const std::string& folder, const std::string& dbPath, const QDateTime& when);

// The stamp of an archive name (up to its first ".", the last 12 characters), or an
// invalid date-time when the name does not end in 12 digits and ".qvz" or the digits
// are no date. Years are 2000 to 2099.
QDateTime StampOf(const std::string& archiveName);
// The database name an archive stands for: the name without its last 16 characters,
// then ".qve".
std::string ShownDatabaseName(const std::string& archiveName);

}  // namespace BackupFiles

namespace BackupFiles {

// The exchange of a restore: the database file E is set aside as its ".qvb" sibling
// (an older one is deleted first) and the unpacked file U takes its name. Each step is
// checked; when U cannot take the name, the set-aside file is put back. True when U is
// the database file at the end (also when no E was there to set aside).
bool RestoreSwap(const std::string& unpacked, const std::string& database);

}  // namespace BackupFiles
