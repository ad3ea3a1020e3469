#include "store/Registry.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace Registry {
namespace {

constexpr const char* kRootKey = "HKEY_CURRENT_USER";
constexpr const char* kSoftware = "Software";

// Where a value path lives: the maker, the program and the key below the program.
struct SettingsPlace {
  QString maker;
  QString program;
  QString key;
};

// Only paths below HKEY_CURRENT_USER\Software\<maker>\<program>\ with a value name are
// taken; anything else has no place.
std::optional<SettingsPlace> PlaceOf(const std::string& valuePath) {
  const QStringList parts = qve::FromBytes(valuePath).split(QLatin1Char('\\'));
  if (parts.size() < 5) return std::nullopt;
  if (parts[0].compare(QLatin1String(kRootKey), Qt::CaseInsensitive) != 0 ||
      parts[1].compare(QLatin1String(kSoftware), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  for (const QString& part : parts)
    if (part.isEmpty() || part.contains(QLatin1Char('/'))) return std::nullopt;
  return SettingsPlace{parts[2], parts[3], parts.mid(4).join(QLatin1Char('/'))};
}

}  // namespace

namespace {

void Write(const std::string& valuePath, const QString& value) {
  const std::optional<SettingsPlace> place = PlaceOf(valuePath);
  if (!place) return;
  QSettings settings(place->maker, place->program);
  settings.setValue(place->key, value);
  settings.sync();
}

QString Read(const std::string& valuePath) {
  const std::optional<SettingsPlace> place = PlaceOf(valuePath);
  if (!place) return QString();
  const QSettings settings(place->maker, place->program);
  const QVariant value = settings.value(place->key);
  if (!value.isValid() || !value.canConvert<QString>()) return QString();
  return value.toString();
}

}  // namespace

void WriteRegistryValue(const std::string& valuePath, const std::string& value) {
  Write(valuePath, qve::FromBytes(value));
}

std::string ReadRegistryValue(const std::string& valuePath) { return qve::ToBytes(Read(valuePath)); }

void WriteRegistryPath(const std::string& valuePath, const std::string& path) {
  Write(valuePath, qve::PathToQString(path));
}

std::string ReadRegistryPath(const std::string& valuePath) { return qve::PathFromQString(Read(valuePath)); }

}  // namespace Registry
