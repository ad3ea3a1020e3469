#pragma once
// The store file a benchmark works on: a random key pool in memory and a new database
// file in the given folder, open as the main database.
#include <QTemporaryDir>
#include <string>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "store/CRY.h"
#include "store/db.h"

// False when the file cannot be made.
inline bool OpenNewBenchFile(const QTemporaryDir& dir) {
  const std::string pool = CRY::RandomBytes(270);
  CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
  const std::string path = qve::ToBytes(dir.filePath("Bench.qve"));
  db::CurrentDbPath = path;
  if (db::CreateDatabaseFile(path) != 0) return false;
  db::MainDatabase = qve::dao::DBEngine().OpenDatabase(path);
  return true;
}
