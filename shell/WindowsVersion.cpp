#include "shell/WindowsVersion.h"

#include "platform/winver.h"

namespace WindowsVersion {

int16_t GetWindowsVersion() {
  const qve::OsVersionInfo v = qve::GetVersionEx();
  if (v.platformId == qve::VER_PLATFORM_WIN32_WINDOWS) {
    if (v.minorVersion == 0) return 1;
    if (v.minorVersion == 10) return 2;
    if (v.minorVersion == 90) return 3;
  } else if (v.platformId == qve::VER_PLATFORM_WIN32_NT) {
    if (v.majorVersion == 3) return 4;
    if (v.majorVersion == 4) return 5;
    if (v.majorVersion == 5) return v.minorVersion == 0 ? 6 : 7;
  }
  return 0;
}

}  // namespace WindowsVersion
