#pragma once
// Database files for the engine's tests: a table "tt" with the store's seventeen columns
// and eight indexes, built through the engine, and rows added with chosen values.
#include <QTemporaryDir>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/dao.h"

// A byte-text path of `name` inside the folder.
std::string FixturePath(const QTemporaryDir& dir, const std::string& name);
// Creates the file with table tt and returns it open.
qve::dao::Database CreateTtFile(const std::string& path);
// Adds one row through a dynaset of tt; returns its fPK.
int32_t AddTtRow(qve::dao::Database& db, std::initializer_list<std::pair<const char*, qve::Variant>> values);
// Writes `bytes` to a new file.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
