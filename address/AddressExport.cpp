#include "address/AddressExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <tuple>

#include "address/AddressRecord.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/paths.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/db.h"

namespace Address {
namespace {

constexpr const char* kLineEnd = "\r\n";

QString Canonical(const std::string& path) {
  const QFileInfo info(qve::PathToQString(path));
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// An address row's place in name order, with its enciphered record.
struct ExportRow {
  int32_t bucket = 0;
  int32_t order = 0;
  std::string record;
};

int32_t LongOf(const qve::Variant& v) { return v.isBlank() ? 0 : static_cast<int32_t>(v.toDouble()); }

std::vector<ExportRow> RowsInNameOrder() {
  std::vector<ExportRow> rows;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=" + std::to_string(kSection) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenSnapshot);
  while (!rs.Eof()) {
    ExportRow row;
    row.bucket = INDICES::FromSlotCode(LongOf(rs.Fields("fR2").Value()), kNameBuckets, 0, 2147483647);
    row.order = LongOf(rs.Fields("fR1").Value());
    row.record = rs.Fields("fEtx").Value().toText();
    rows.push_back(std::move(row));
    rs.MoveNext();
  }
  rs.Close();
  std::stable_sort(rows.begin(), rows.end(), [](const ExportRow& a, const ExportRow& b) {
    return std::tie(a.bucket, a.order) < std::tie(b.bucket, b.order);
  });
  return rows;
}

}  // namespace

std::string ExportHeaderLine() {
  std::string line;
  for (int n = 1; n < kFieldCount; ++n) line += std::string(FieldNameTable()[size_t(n)]) + "\t";
  return line + kLineEnd;
}

std::string ExportLine(const std::vector<qve::Variant>& values) {
  std::string line;
  for (int n = 1; n < kFieldCount; ++n) {
    if (size_t(n) < values.size()) line += values[size_t(n)].toText();
    line += "\t";
  }
  return line + kLineEnd;
}

bool IsProtectedExportTarget(const std::string& path) {
  const QString target = Canonical(path);
  if (!db::CurrentDbPath.empty()) {
    std::string archive = db::CurrentDbPath;
    archive.back() = 'a';
    if (target == Canonical(db::CurrentDbPath) || target == Canonical(archive)) return true;
  }
  static const QStringList kProgramFiles = {"qve", "qva", "qvb", "qvr", "qvz"};
  return kProgramFiles.contains(QFileInfo(target).suffix(), Qt::CaseInsensitive);
}

std::optional<std::string> WriteTabDelimited(const std::string& path) {
  const QString name = qve::PathToQString(path);
  if (QFileInfo::exists(name) && !(QFile::permissions(name) & QFileDevice::WriteOwner)) {
    return "The file " + qve::ToBytes(name) + " is read-only.";
  }
  std::vector<ExportRow> rows;
  try {
    rows = RowsInNameOrder();
  } catch (const qve::dao::EngineError& e) {
    return e.description;
  }
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return qve::ToBytes(file.errorString());
  const auto write = [&file](const std::string& bytes) {
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
  };
  bool ok = write(ExportHeaderLine());
  std::vector<qve::Variant> values(kFieldCount);
  for (ExportRow& row : rows) {
    if (!ok) break;
    Record_Get::DecodeRecord(values, row.record, true);
    std::string line = ExportLine(values);
    ok = write(line);
    CRY::WipeString(line);
    for (auto& v : values) v = qve::Variant(std::string());
  }
  if (!ok) {
    const std::string why = qve::ToBytes(file.errorString());
    file.cancelWriting();
    return why;
  }
  if (!file.commit()) return qve::ToBytes(file.errorString());
  return std::nullopt;
}

}  // namespace Address
