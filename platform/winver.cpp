#include "platform/winver.h"

#include <QStringList>
#include <QSysInfo>

namespace qve {
namespace {

std::optional<OsVersionInfo>& Override() {
  static std::optional<OsVersionInfo> version;
  return version;
}

}  // namespace

OsVersionInfo GetVersionEx() {
  if (Override()) return *Override();
  OsVersionInfo info;
  const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
  if (!parts.isEmpty()) info.majorVersion = parts.value(0).toUInt();
  if (parts.size() > 1) info.minorVersion = parts.value(1).toUInt();
  return info;
}

void SetVersionForTests(std::optional<OsVersionInfo> version) { Override() = std::move(version); }

}  // namespace qve
