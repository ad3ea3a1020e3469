#pragma once
// The version record of the running system (GetVersionEx). This program runs on Linux,
// which is none of the Windows platforms: its record has platform id 0 and the kernel's
// major and minor version. Tests may set another record.
#include <cstdint>
#include <optional>
#include <string>

namespace qve {

inline constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2;

struct OsVersionInfo {
  uint32_t majorVersion = 0;
  uint32_t minorVersion = 0;
  uint32_t buildNumber = 0;
  uint32_t platformId = 0;
  std::string servicePack;  // at most 128 characters
};

OsVersionInfo GetVersionEx();
// Tests: the record GetVersionEx returns; nullopt returns to the real one.
void SetVersionForTests(std::optional<OsVersionInfo> version);

}  // namespace qve
