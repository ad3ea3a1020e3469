#pragma once
// The tab-delimited export of the address book: every contact of db::MainDatabase, of
// every category and private ones too, in name order, one line each with the fields 1
// to 60 as the record decoder gives them, each followed by a TAB, lines ended by CR LF,
// texts as stored (Windows-1252), no quoting. The first line names the fields.
#include <optional>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace Address {

inline constexpr const char* kExportFileName = "qveAddress_Tab.txt";

// The header line, CR LF included.
std::string ExportHeaderLine();
// The line of one contact's decoded values (61 elements), CR LF included.
std::string ExportLine(const std::vector<qve::Variant>& values);

// Paths are UTF-8 (platform/paths.h).
// True when the path names the open database, its archive, or a file of this program's
// database, archive or backup kinds; the export never writes over those.
bool IsProtectedExportTarget(const std::string& path);

// Writes the export to path through a temporary file that replaces it only when
// complete. Returns nothing on success, else what went wrong (the older file of that
// name is then left as it was).
std::optional<std::string> WriteTabDelimited(const std::string& path);

}  // namespace Address
