#include "importers/PalmImportFrame.h"

#include <QFile>
#include <QString>

#include "importers/PalmHead.h"
#include "importers/PalmReader.h"
#include "platform/transaction.h"
#include "platform/msgbox.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/TimeOut.h"

namespace ImportPalm {

namespace {
constexpr int kMsgAborted = 9;
constexpr int kMsgImportError = 103;
constexpr int kMsgRecordsImported = 104;
}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

bool ImportFileInOneChange(const std::string& path, const std::string& expectedName, uint8_t section,
                           const std::function<void(PalmFile&, int32_t)>& importRecords) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    ShowAborted();
    return false;
  }
  PalmFile f(*bytes);
  bool accepted = false;
  try {
    // The head's categories and the records are one change of the file.
    qve::dao::Transaction transaction;
    SetComment("Importing Categories");
    const PalmHeader header = ReadPalmHeader(f, expectedName, section);
    accepted = !header.FileName.empty();
    if (accepted) {
      importRecords(f, header.RecordCount);
      transaction.Commit();
    }
  } catch (const std::exception&) {
    // Rolled back: no record of the file is stored.
    ShowImportError(0);
    return false;
  }
  if (!accepted) ShowAborted();
  return accepted;
}

void ShowAborted() { qve::MsgBox(LanguageUS::GetText(kMsgAborted), qve::vbOKOnly); }

void ShowImportError(int32_t imported) {
  qve::MsgBox(LanguageUS::GetText(kMsgImportError) + " " + std::to_string(imported) +
                  LanguageUS::GetText(kMsgRecordsImported),
              qve::vbOKOnly);
}

void ShowImported(int messageNumber) { qve::MsgBox(LanguageUS::GetText(messageNumber), qve::vbOKOnly); }

int32_t CheckedRecordCount(int32_t recordCount) {
  if (recordCount > 32767) throw PalmReadError("Overflow");
  return recordCount;
}

BusyScope::BusyScope(QWidget* form) : form_(form), owned_(!TimeOut::ModalBusy) {
  if (owned_) Global::SetBusy(form_, true);
}

BusyScope::~BusyScope() {
  if (owned_) Global::SetBusy(form_, false);
}

}  // namespace ImportPalm
