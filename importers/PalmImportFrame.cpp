#include "importers/PalmImportFrame.h"

#include <QFile>
#include <QString>

#include "importers/PalmReader.h"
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
