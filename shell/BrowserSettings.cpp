#include "shell/BrowserSettings.h"

#include <QSettings>

#include "platform/cp1252.h"
#include "store/LanguageUS.h"

namespace BrowserSettings {

namespace {

QString Read(const char* key, const QString& fallback) {
  const QSettings settings("Zendrevo", "Quorvane");
  return settings.value(QString::fromLatin1(key), fallback).toString();
}

QString MakerAddress() { return qve::FromBytes(LanguageUS::MakerWebAddress()); }

}  // namespace

QString StartAddress() { return Read("Browser/StartAddress", MakerAddress()); }
QString HomeAddress() { return Read("Browser/HomeAddress", MakerAddress()); }
QString SearchAddress() { return Read("Browser/SearchAddress", QString::fromLatin1(kDefaultSearchAddress)); }

}  // namespace BrowserSettings
