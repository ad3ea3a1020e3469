#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include "importers/ImportOutlook.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/getSpecialFolders.h"

namespace ImportOutlook {

namespace {

// The time of day as the system writes it, with its seconds.
std::string TimeOfDayText(const QTime& time) {
  const QLocale locale;
  QString format = locale.timeFormat(QLocale::ShortFormat);
  if (!format.contains("ss")) format.replace("mm", "mm:ss");
  return qve::ToBytes(locale.toString(time, format));
}

}  // namespace

std::string ErrorLogPath() {
  const std::string documents = getSpecialFolders::GetSpecialFolder(getSpecialFolders::CSIDL_PERSONAL);
  if (documents.empty()) return "";
  return documents + "/Quorvane/" + kErrorLogName;
}

void LogImportError(const std::string& message, int number, const std::string& description) {
  const std::string path = ErrorLogPath();
  if (path.empty()) throw LogWriteError("No documents folder for the import error log");
  const QString qpath = qve::PathToQString(path);
  QDir().mkpath(QFileInfo(qpath).absolutePath());
  QFile file(qpath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    throw LogWriteError("The import error log cannot be opened: " + file.errorString().toStdString());
  }
  const std::string entry = TimeOfDayText(qve::clock::CurrentDateTime().time()) + "\t" + message + "\r\n\tFehler " +
                            std::to_string(number) + ": " + description + "\r\n\r\n";
  const qint64 written = file.write(entry.data(), static_cast<qint64>(entry.size()));
  file.close();
  if (written != static_cast<qint64>(entry.size()) || file.error() != QFileDevice::NoError) {
    throw LogWriteError("The import error log cannot be written");
  }
  // Repaints only: no click or key may start another command inside the import.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ImportOutlook
