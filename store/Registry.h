#pragma once
// Text values under the current user's settings of the program. A value path is written
// as the registry names it, beginning with the root key:
//   "HKEY_CURRENT_USER\Software\<maker>\<program>\<key>\...\<value>"
// and is kept in QSettings(<maker>, <program>) under "<key>/.../<value>". Texts are
// Windows-1252 bytes.
#include <string>

namespace Registry {

// The program's own key.
inline constexpr const char* ProductRegistryKey = "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\";

// Writes the value as text. Every error is ignored.
void WriteRegistryValue(const std::string& valuePath, const std::string& value);
// The value as text; "" when it is missing or on any error.
std::string ReadRegistryValue(const std::string& valuePath);
// The same for a value that is a file path (UTF-8, platform/paths.h), which keeps every
// character the file system has.
void WriteRegistryPath(const std::string& valuePath, const std::string& path);
std::string ReadRegistryPath(const std::string& valuePath);

}  // namespace Registry
