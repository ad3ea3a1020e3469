// The search of the dialog "Find": the PIN gate of each ticked section, every row of the
// section read and its record deciphered, the hits listed with the texts of their
// section, and the window's events processed after every row.
#include <QCheckBox>
#include <QCoreApplication>
#include <QTreeWidget>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "shell/FindText.h"
#include "shell/Sections.h"
#include "shell/StoreAccess.h"
#include "shell/frmFind.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace {

constexpr int kMsgDue = 122;
constexpr int kMsgCompleted = 123;

// Section indexes of the search order.
constexpr int kAddress = 0;
constexpr int kCalendar = 1;
constexpr int kDiary = 2;
constexpr int kMemo = 3;
constexpr int kTodo = 4;
constexpr int kConfidential = 5;

// Record fields the hit texts show: the appointment's subject, the transaction's
// description.
constexpr uint8_t kAppointmentSubject = 8;
constexpr uint8_t kBudgetDescription = 0;
// The date code kinds of the diary's day and of the task's and transaction's dates.
constexpr int kDiarySlotKind = 1;
constexpr int kDateSlotKind = 2;
// A MinuteStamp stored by itself: its type code and 4 value bytes.
constexpr size_t kStampedValueLength = 5;

// Column indexes of table tt, in the order of its definition.
struct Columns {
  int fPK, fEtx, fR2, fR3, fF1, fF3, fT1, fT2;
};

int ColumnIndex(qve::dao::Recordset& rs, const char* name) {
  for (int i = 0; i < rs.FieldCount(); ++i) {
    if (QString::fromStdString(rs.Fields(i).Name()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

Columns ColumnsOf(qve::dao::Recordset& rs) {
  return {ColumnIndex(rs, "fPK"), ColumnIndex(rs, "fEtx"), ColumnIndex(rs, "fR2"), ColumnIndex(rs, "fR3"),
          ColumnIndex(rs, "fF1"), ColumnIndex(rs, "fF3"), ColumnIndex(rs, "fT1"), ColumnIndex(rs, "fT2")};
}

// A column's value as text deciphered.
std::string Deciphered(qve::dao::Recordset& rs, int column) { return CRY::CryptField(2, rs.Fields(column).Value()); }

// The date of a DateSlotCode column.
double SlotDate(qve::dao::Recordset& rs, int column, int kind) {
  return CALENDAR::SlotCodeToDate(static_cast<int32_t>(rs.Fields(column).Value().toDouble()), kind);
}

// The start of an appointment: fT1 deciphered holds its type code and the 4 bytes of a
// MinuteStamp; any other length gives no date.
bool AppointmentStart(qve::dao::Recordset& rs, int column, double* start) {
  const std::string value = Deciphered(rs, column);
  if (value.size() != kStampedValueLength) return false;
  const qve::Variant stamp = Record_Get::DecodeValue(value.substr(1), static_cast<uint8_t>(value[0]));
  if (!stamp.isNumeric()) return false;
  *start = CONVERSION::MinutesToDate(static_cast<int32_t>(stamp.toDouble()));
  return true;
}

QString DateText(double date) { return qve::FromBytes(qve::FormatGeneralDate(date)); }

// Message text of the message table.
QString Message(int n) { return qve::FromBytes(LanguageUS::GetText(n)); }

// Adds the hit row of section i with the texts of its section.
void AddHit(QTreeWidget* list, int i, qve::dao::Recordset& rs, const Columns& c, const std::string& record) {
  auto* row = new QTreeWidgetItem;
  row->setText(0, frmFind::SectionCaption(i));
  row->setData(0, Qt::UserRole, QString::number(static_cast<int32_t>(rs.Fields(c.fPK).Value().toDouble())));
  QString item;
  QString spec;
  // A date shown in "Item" or "Spec" is kept with its text as a date value, for Go To.
  auto dateColumn = [row](int column, double date) {
    row->setData(column, Qt::UserRole, date);
    return DateText(date);
  };
  double start = 0;
  switch (i) {
    case kAddress:
      item = qve::FromBytes(Deciphered(rs, c.fT1));
      spec = qve::FromBytes(Deciphered(rs, c.fT2));
      break;
    case kCalendar:
      item = qve::FromBytes(Record_Get::GetField(record, kAppointmentSubject).value);
      if (AppointmentStart(rs, c.fT1, &start)) spec = dateColumn(2, start);
      break;
    case kDiary:
      item = dateColumn(1, SlotDate(rs, c.fR2, kDiarySlotKind));
      break;
    case kMemo:
    case kConfidential:
      item = qve::FromBytes(Deciphered(rs, c.fT1));
      break;
    case kTodo:
      item = qve::FromBytes(Deciphered(rs, c.fT1));
      if (rs.Fields(c.fF3).Value().toBool()) {
        spec = Message(kMsgCompleted);
      } else if (rs.Fields(c.fF1).Value().toBool()) {
        // Only a task with a due date (fF1) has one in fR3: without it, fR3 holds the
        // code of date value 0, which is no due date at all.
        spec = Message(kMsgDue) + " " + dateColumn(2, SlotDate(rs, c.fR3, kDateSlotKind));
      }
      break;
    default:  // the budgets
      item = qve::FromBytes(Record_Get::GetField(record, kBudgetDescription).value);
      spec = dateColumn(2, SlotDate(rs, c.fR3, kDateSlotKind));
      break;
  }
  row->setText(1, item);
  row->setText(2, spec);
  list->addTopLevelItem(row);
}

}  // namespace

std::string frmFind::SectionQuery(int i) {
  // Only the columns read: reading the others would cost time at every row.
  return "SELECT fPK, fEtx, fR2, fR3, fF1, fF3, fT1, fT2 FROM tt WHERE fSec=" + std::to_string(SectionCode(i)) +
         " WITH OWNERACCESS OPTION;";
}

void frmFind::SearchSections(const std::string& text) {
  Global::SearchAborted = 0;
  const FindText find(text, chkCaseSensitive->isChecked());
  for (int i = 0; i < kSectionCount; ++i) {
    if (!PinApp[static_cast<size_t>(i)]->isChecked()) continue;
    if (!PassPinGate(i)) continue;
    if (!SearchSection(i, find)) return;
  }
}

bool frmFind::PassPinGate(int i) {
  StoreAccess* store = Store();
  const int32_t bit = int32_t{1} << i;
  if ((store->PinSections() & bit) == 0) return true;
  if (!store->PinEveryAccess() && (Sections::UnlockedSections & bit) != 0) return true;
  if (store->AskPIN() > 1) return false;  // wrong (message 125 shown) or cancelled
  Sections::UnlockedSections |= bit;
  return true;
}

bool frmFind::SearchSection(int i, const FindText& find) {
  qve::dao::Recordset rs;
  try {
    rs = db::MainDatabase.OpenRecordset(SectionQuery(i), qve::dao::dbOpenSnapshot);
    const Columns columns = ColumnsOf(rs);
    while (!rs.Eof()) {
      std::string record = Deciphered(rs, columns.fEtx);
      if (find.In(record) && (Sections::ShowPrivate || !db::IsPrivateRecord(record, i))) AddHit(LV, i, rs, columns, record);
      CRY::WipeString(record);
      if (YieldAfterRow()) {
        Global::SearchAborted = 0;
        rs.Close();
        return false;
      }
      // The file may have been closed while events ran (the idle countdown): stop then.
      if (!db::MainDatabase.IsOpen()) return false;
      rs.MoveNext();
    }
    rs.Close();
  } catch (const qve::dao::EngineError& e) {
    // A failing file ends the search; the hits so far stay.
    qve::MsgBox(e.description.empty() ? "Error " + std::to_string(e.number) : e.description, qve::vbExclamation);
    return false;
  }
  return true;
}

bool frmFind::YieldAfterRow() {
  QCoreApplication::processEvents();
  return Global::SearchAborted != 0;
}
