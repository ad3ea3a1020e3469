// The calendar window's commands on appointment rows as a whole: deleting the current
// appointment, deleting or archiving the appointments up to a day, the imports of other
// calendars and the text search that fills the search window's list.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <cmath>
#include <optional>

#include "calendar/CALENDAR_Period.h"
#include "calendar/CalendarArchive.h"
#include "calendar/ImportHooks.h"
#include "calendar/frmCalendar.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/variant.h"
#include "shell/frmEnterDate.h"
#include "shell/frmMDI.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace {

constexpr int kMsgConfirmDeletion = 7;
constexpr int kMsgError = 84;
constexpr int kMsgAllUntil = 152;
constexpr int kMsgWillBeDeleted = 153;
constexpr int kMsgArchiveNotCreated = 154;
constexpr int kMsgWillBeArchived = 162;
constexpr int kMsgConfirmDeletingBefore = 163;
constexpr int32_t kMinutesPerDay = 1440;
// The calendar's place in the search order, which IsPrivateRecord reads.
constexpr int32_t kSearchIndex = 1;

std::string Text(int message) { return LanguageUS::GetText(message); }

void ShowFailure(const qve::dao::EngineError& e) {
  qve::MsgBox(Text(kMsgError) + "\r\n" + e.description, qve::vbExclamation);
}

// A day in the system's short date form, as a date without time reads.
std::string DayText(double day) { return qve::Variant::Date(std::trunc(day)).toText(); }

bool SameFile(const std::string& a, const std::string& b) {
  const QFileInfo fa(qve::PathToQString(a));
  const QFileInfo fb(qve::PathToQString(b));
  return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// Lower case of a Windows-1252 text, byte for byte (the length stays).
std::string LowerCase(const std::string& bytes) { return qve::ToBytes(qve::FromBytes(bytes).toLower()); }

// The start of a row as a date and time text; "" when fT1 deciphers to no start.
QString StartText(const qve::Variant& t1) {
  int32_t start = 0;
  if (!CALENDAR::StartOfRow(t1, start)) return QString();
  return qve::FromBytes(qve::Variant::Date(CONVERSION::MinutesToDate(start)).toText());
}

// The main window's section buttons are off while the archive runs.
void SectionButtonsEnabled(bool enabled) {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->OutlookBarEnabled(enabled);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Deleting the current appointment

void frmCalendar::mnuCalendarRCAppoDelete() {
  if (qve::MsgBox(Text(kMsgConfirmDeletion), qve::vbYesNo | qve::vbExclamation) == qve::vbYes) {
    try {
      // A series is one row: every occurrence goes with it.
      db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(CALENDAR::AppoPK) +
                               " WITH OWNERACCESS OPTION;");
      Sections::CalReload = true;
      DrawAppointments();
    } catch (const qve::dao::EngineError& e) {
      ShowFailure(e);
    }
  }
  // The right press on an all-day box selected its whole day; that selection proposes
  // nothing after the box is gone or kept.
  if (CALENDAR::AppoSelEnd == CALENDAR::AppoSelStart + kMinutesPerDay) {
    CALENDAR::AppoSelStart = 0;
    CALENDAR::AppoSelEnd = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Deleting or archiving the appointments before a date

void frmCalendar::mnuArchive() {
  {
    frmEnterDate dialog(this);
    dialog.lblDate->setText(QStringLiteral("Archive appointments prior to:"));
    dialog.ctlDate->setDate(calDate->selectedDate());
    qve::RunModal(&dialog);
  }
  if (Global::DialogResult.toDouble() == 0) return;
  // The last day cleared is the day before the chosen one.
  const double d = std::trunc(Global::DialogResult.toDouble()) - 1;
  Global::DialogResult = qve::Variant::Date(d);
  const bool archiving = Global::ArchiveDeleted;

  std::string confirmation = Text(kMsgAllUntil) + " " + DayText(d) + " " + Text(kMsgWillBeDeleted);
  if (archiving) confirmation += " " + Text(kMsgWillBeArchived);
  if (qve::MsgBox(confirmation, qve::vbOKCancel) != qve::vbOK) return;

  std::string archivePath;
  if (archiving) {
    archivePath = db::ArchiveFileName();
    if (archivePath.empty()) return;  // message 154 has been shown
    // An open file whose name ends in "a" would be its own archive.
    if (SameFile(archivePath, db::CurrentDbPath)) {
      qve::MsgBox(Text(kMsgArchiveNotCreated), qve::vbOKOnly);
      return;
    }
  } else if (qve::MsgBox(Text(kMsgConfirmDeletingBefore) + " " + DayText(d), qve::vbYesNo | qve::vbExclamation) !=
             qve::vbYes) {
    return;
  }

  setCursor(Qt::WaitCursor);
  SectionButtonsEnabled(false);
  std::optional<qve::dao::EngineError> failure;
  try {
    CALENDAR::ArchiveAppointments(d, archivePath);
  } catch (const qve::dao::EngineError& e) {
    failure = e;
  }
  if (!failure) {
    Sections::CalReload = true;
    DrawAppointments();
  }
  SectionButtonsEnabled(true);
  unsetCursor();
  if (failure) ShowFailure(*failure);
}

// ---------------------------------------------------------------------------------------
// Imports

void frmCalendar::Import(std::string& source) {
  Global::SetBusy(this, true);
  // The importers report their own results; an engine error that reaches here is shown
  // and the calendar still shows what the file holds now.
  try {
    if (source == "Palm") {
      if (const Calendar::AppointmentImport& import = Calendar::PalmDatebookImporter()) import();
    } else if (source == "Outlook") {
      if (const Calendar::AppointmentImport& import = Calendar::OutlookCalendarImporter()) import();
    }
  } catch (const qve::dao::EngineError& e) {
    ShowFailure(e);
  }
  Sections::CalReload = true;
  try {
    DrawAppointments();
  } catch (...) {
    Sections::CalReload = false;
    Global::SetBusy(this, false);
    throw;
  }
  Sections::CalReload = false;
  Global::SetBusy(this, false);
}

// ---------------------------------------------------------------------------------------
// The search

void frmCalendar::FindString(std::string& text, bool caseSensitive, QTreeWidget* LV) {
  Global::SearchAborted = 0;
  InitAppoFields();
  if (!caseSensitive) text = LowerCase(text);
  qve::dao::Recordset rs;
  try {
    rs = db::MainDatabase.OpenRecordset("SELECT * FROM tt WHERE fSec=12 WITH OWNERACCESS OPTION;",
                                        qve::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string record = CRY::CryptField(2, rs.Fields("fEtx").Value());
      std::string compared = caseSensitive ? record : LowerCase(record);
      const bool shown = Sections::ShowPrivate || !db::IsPrivateRecord(record, kSearchIndex);
      if (compared.find(text) != std::string::npos && shown) {
        auto* hit = new QTreeWidgetItem(LV);
        hit->setText(0, QStringLiteral("Calendar"));
        hit->setText(1, qve::FromBytes(Record_Get::GetField(record, CALENDAR::fldUserNumber).value));
        hit->setText(2, StartText(rs.Fields("fT1").Value()));
        hit->setData(0, Qt::UserRole, QString::number(static_cast<int64_t>(rs.Fields("fPK").Value().toDouble())));
      }
      CRY::WipeString(record);
      CRY::WipeString(compared);
      if (Global::SearchAborted == -1) {
        Global::SearchAborted = 0;
        break;
      }
    }
  } catch (const std::exception&) {
    // The search ends quietly with the hits found so far.
  }
  if (rs.IsOpen()) rs.Close();
}
