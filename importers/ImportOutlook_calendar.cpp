// The import of Outlook's calendar items as appointments.
#include <QDate>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "calendar/CALENDAR_Redo.h"
#include "importers/ImportOutlook.h"
#include "importers/ImportProgress.h"
#include "importers/Queries.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/outlook.h"
#include "platform/random.h"
#include "platform/transaction.h"
#include "platform/vb.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbKeys.h"

namespace ImportOutlook {

namespace {

using qve::Variant;
using namespace CALENDAR;
namespace ol = qve::outlook;

constexpr uint8_t kSection = 12;
constexpr int kMsgNotInstalled = 128;
constexpr int kMsgImportError = 155;
constexpr int32_t kMinutesPerDay = 1440;
constexpr int32_t kFillerBytes = 10;
constexpr int32_t kSingleSubCodes = 148;
constexpr int32_t kYearlySubBase = 148;
constexpr int32_t kOtherSeriesSubBase = 196;

double Serial(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
// A series' last day is held to this date; a series without end carries it too.
double LastSeriesDay() { return Serial(2050, 1, 1); }

int32_t RandomBelow(int32_t n) { return static_cast<int32_t>(qve::vb::Int(qve::Rnd() * n)); }
int32_t FloorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }
int32_t DayStart(int32_t stamp) { return FloorDiv(stamp, kMinutesPerDay) * kMinutesPerDay; }

// A property that cannot be read gives nothing.
template <typename Source>
std::optional<Variant> Read(Source& source, const char* name) {
  try {
    Variant v = source.Property(name);
    if (v.isEmpty()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
int32_t Number(const std::optional<Variant>& v) {
  return v ? static_cast<int32_t>(qve::vb::RoundHalfEven(v->toDouble())) : 0;
}
// The minute of the day of a time value.
int32_t MinuteOfDay(const Variant& time) { return CONVERSION::TimeOfDayMinutes(time) % kMinutesPerDay; }

// What every row of an item holds alike.
struct ItemValues {
  int32_t S = 0, E = 0;  // Start and End as MinuteStamps
  std::optional<Variant> sensitivity, allDay, subject, location, body;
  std::optional<int32_t> reminder;
};

// The series of a recurring item.
struct Series {
  std::string rule;
  uint8_t kind = 0;
  uint8_t endRule = 0;
  uint8_t month = 0;
  double firstDay = 0;
  double lastDay = 0;
  int32_t start = 0;  // the first occurrence's start and end (MinuteStamps)
  int32_t end = 0;
};

// The Sunday-based number (1..7) of the first weekday that a mask names; 0 for none.
uint8_t WeekdayOfMask(int32_t mask) {
  for (uint8_t w = 1; w <= 7; ++w) {
    if (mask & (1 << (w - 1))) return w;
  }
  return 0;
}

uint8_t ToByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The series of the item's recurrence pattern; nothing when the item does not recur or
// its pattern cannot be told, so that it is imported as it first occurs.
std::optional<Series> ReadSeries(ol::Item& item, const ItemValues& iv) {
  if (Number(Read(item, "RecurrenceState")) == 0) return std::nullopt;
  std::shared_ptr<ol::RecurrencePattern> p;
  try {
    p = item.GetRecurrencePattern();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const std::optional<Variant> type = Read(*p, "RecurrenceType");
  if (!type) return std::nullopt;
  Series s;
  // A pattern date or time that cannot be read is the first occurrence's own.
  const std::optional<Variant> first = Read(*p, "PatternStartDate");
  s.firstDay = first ? std::floor(first->toDouble()) : std::floor(CONVERSION::MinutesToDate(iv.S));
  const std::optional<Variant> startTime = Read(*p, "StartTime");
  const std::optional<Variant> endTime = Read(*p, "EndTime");
  const int32_t from = startTime ? MinuteOfDay(*startTime) : iv.S - DayStart(iv.S);
  const int32_t to = endTime ? MinuteOfDay(*endTime) : iv.E - DayStart(iv.E);
  int32_t length = to - from;
  // An occurrence that ends before it starts runs past midnight; an all-day one whose
  // times are both midnight lasts the whole day.
  if (length < 0 || (length == 0 && iv.allDay && iv.allDay->toBool())) length += kMinutesPerDay;
  s.start = CONVERSION::DateToMinutes(s.firstDay) + from;
  s.end = s.start + length;

  const uint8_t interval = ToByte(Number(Read(*p, "Interval")));
  const int32_t mask = Number(Read(*p, "DayOfWeekMask"));
  const uint8_t dayOfMonth = ToByte(Number(Read(*p, "DayOfMonth")));
  const uint8_t nth = ToByte(Number(Read(*p, "Instance")) * 8 + WeekdayOfMask(mask));
  int32_t month = Number(Read(*p, "MonthOfYear"));
  if (month < 1 || month > 12) month = qve::SerialToDate(s.firstDay).month();
  s.month = static_cast<uint8_t>(month);
  uint8_t b1 = 0;
  uint8_t b2 = interval;
  switch (Number(type)) {
    case 0: s.kind = redoDaily; break;
    case 1: s.kind = redoWeekly; b1 = ToByte((mask & 127) * 2); break;
    case 2: s.kind = redoMonthlyDay; b1 = dayOfMonth; break;
    case 3: s.kind = redoMonthlyNth; b1 = nth; break;
    case 5: s.kind = redoYearlyDay; b1 = dayOfMonth; b2 = s.month; break;
    case 6: s.kind = redoYearlyNth; b1 = nth; b2 = s.month; break;
    default: return std::nullopt;
  }
  const std::optional<Variant> noEnd = Read(*p, "NoEndDate");
  if (noEnd && noEnd->toBool()) {
    s.endRule = redoNoEnd;
  } else {
    s.endRule = Number(Read(*p, "Occurrences")) <= 19 ? redoAfterCount : redoEndDate;
  }
  const std::optional<Variant> last = Read(*p, "PatternEndDate");
  s.lastDay = std::min(last ? std::floor(last->toDouble()) : 0.0, LastSeriesDay());
  s.rule = MakeRedoString(s.kind, s.endRule, b1, b2, CONVERSION::DateToDays(s.firstDay),
                          CONVERSION::DateToDays(s.lastDay));
  return s;
}

std::string EncipheredTyped(const Variant& v, uint8_t code) {
  return CRY::CryptField(1, Variant(Record_Put::EncodeField(v, code)));
}

// Adds one appointment row. `fields` holds the record's values; for a series, its rule.
void AddAppointmentRow(qve::dao::Recordset& rs, const AppoFieldTable& fields, const Series* series,
                       int32_t importId) {
  std::string record = BuildAppoRecord(fields);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);
  const int32_t start = static_cast<int32_t>(fields.values[fldStart].toDouble());
  const auto minuteSixth = static_cast<uint8_t>((start - DayStart(start)) / 6);
  const double base3 = Serial(1997, 3, 20);
  int32_t r2, r4, sub;
  std::string t3;
  if (series != nullptr) {
    t3 = series->rule;
    r4 = DateToSlotCode(series->firstDay, 2).value;
    const double end = series->endRule == redoNoEnd ? base3 + (26324 - RandomBelow(3650) - 1) : series->lastDay;
    r2 = DateToSlotCode(end, 3).value;
    const bool yearly = series->kind == redoYearlyDay || series->kind == redoYearlyNth;
    sub = yearly ? kYearlySubBase + (series->month - 1) * 4 + RandomBelow(4) : kOtherSeriesSubBase + RandomBelow(60);
  } else {
    t3 = CRY::RandomBytes(kFillerBytes);
    r4 = DateToSlotCode(base3 + RandomBelow(26324), 3).value;
    r2 = DateToSlotCode(Serial(1989, 4, 28) + RandomBelow(29207), 2).value;
    sub = RandomBelow(kSingleSubCodes);
  }
  const std::string encT3 = CRY::CryptField(1, Variant(t3));
  CRY::WipeString(t3);
  qve::dao::Transaction row;
  rs.AddNew();
  try {
    rs.Fields("fEtx") = Variant(encRecord);
    rs.Fields("fSec") = Variant(kSection);
    rs.Fields("fT1") = Variant(EncipheredTyped(Variant(start), ftLong));
    rs.Fields("fT2") = Variant(EncipheredTyped(Variant(minuteSixth), ftByte));
    rs.Fields("fT3") = Variant(encT3);
    rs.Fields("fR5") = Variant(importId);
    rs.Fields("fR3") = Variant(DateToSlotCode(CONVERSION::MinutesToDate(start), 1).value);
    rs.Fields("fR4") = Variant(r4);
    rs.Fields("fSub") = Variant(static_cast<uint8_t>(sub));
    rs.Fields("fR2") = Variant(r2);
    rs.Fields("AE") = Variant(int16_t{1});
    rs.Fields("fR1") = Variant(INDICES::RandomLong());
    rs.Update();
  } catch (...) {
    try {
      rs.CancelUpdate();
    } catch (const std::exception&) {
    }
    throw;
  }
  row.Commit();
}

// The values of one row from s to e; `alarm` is false for the pieces after the first.
void FillRow(AppoFieldTable& f, const ItemValues& iv, int32_t s, int32_t e, bool alarm) {
  for (Variant& v : f.values) v = Variant(std::string());
  const auto set = [&](int field, const Variant& v) {
    if (field < f.count) f.values[static_cast<size_t>(field)] = v;
  };
  set(fldUserNumber, Variant(db::CurrentUser.Number));
  if (iv.sensitivity) set(fldPrivate, Variant(iv.sensitivity->toDouble() != 0));
  set(fldStart, Variant(s));
  set(fldEnd, Variant(e));
  if (iv.allDay) set(fldAllDay, Variant(static_cast<uint8_t>(iv.allDay->toBool() ? 1 : 0)));
  if (!alarm) {
    set(fldAlarmYN, Variant(uint8_t{0}));
    set(fldAlarmTime, Variant(s));
  } else if (iv.reminder) {
    set(fldAlarmYN, Variant(static_cast<uint8_t>(*iv.reminder > 0 ? 1 : 0)));
    set(fldAlarmTime, Variant(s - *iv.reminder));
  }
  if (iv.subject) set(fldSubject, Variant(iv.subject->toText()));
  if (iv.location) set(fldLocation, Variant(iv.location->toText()));
  if (iv.body) set(fldNotes, Variant(iv.body->toText()));
}

// Reads item j and stores its rows; a row that cannot be stored is left out, an item
// whose Start or End cannot be read is skipped whole.
void ImportItem(ol::ItemCollection& items, int32_t j, int32_t m, qve::dao::Recordset& rs, AppoFieldTable& fields) {
  std::shared_ptr<ol::Item> item;
  ItemValues iv;
  try {
    item = items.Item(j);
    const Variant start = item->Property("Start");
    const Variant end = item->Property("End");
    if (!start.isDate() || !end.isDate()) return;
    iv.S = CONVERSION::DateToMinutes(start);
    iv.E = CONVERSION::DateToMinutes(end);
  } catch (const std::exception&) {
    return;
  }
  iv.sensitivity = Read(*item, "Sensitivity");
  iv.allDay = Read(*item, "AllDayEvent");
  if (const auto r = Read(*item, "ReminderMinutesBeforeStart")) iv.reminder = Number(r);
  iv.subject = Read(*item, "Subject");
  iv.location = Read(*item, "Location");
  iv.body = Read(*item, "Body");

  const auto store = [&](const Series* series) {
    try {
      AddAppointmentRow(rs, fields, series, j);
    } catch (const std::exception&) {
    }
    Importers::ShowProgress(j, m);
  };
  if (const std::optional<Series> series = ReadSeries(*item, iv)) {
    // A series is one row whatever its length: its rule repeats the first occurrence.
    FillRow(fields, iv, series->start, series->end, true);
    if (iv.reminder && fldAlarmTime < fields.count) fields.values[fldAlarmTime] = Variant(iv.S - *iv.reminder);
    if (fldRedoString < fields.count) fields.values[fldRedoString] = Variant(series->rule);
    store(&*series);
    return;
  }
  bool first = true;
  for (const Piece& piece : SplitIntoDays(iv.S, iv.E)) {
    FillRow(fields, iv, piece.start, piece.end, first);
    store(nullptr);
    first = false;
  }
}

}  // namespace

std::vector<Piece> SplitIntoDays(int32_t S, int32_t E) {
  std::vector<Piece> pieces;
  int32_t s = S;
  int32_t e = std::min(E, DayStart(s) + kMinutesPerDay);
  pieces.push_back({s, e});
  while (e < E) {
    s = e;  // the midnight that ended the previous piece
    e = std::min(E, s + kMinutesPerDay);
    pieces.push_back({s, e});
  }
  return pieces;
}

bool ImportOutlookCalendar(const AppoFieldTable& fieldTable) {
  AppoFieldTable fields = fieldTable;
  bool installed = false;
  try {
    installed = Queries::isOutlookInstalled();
  } catch (const std::exception&) {
    qve::MsgBox(LanguageUS::GetText(kMsgImportError), qve::vbOKOnly);
    return false;
  }
  if (!installed) {
    qve::MsgBox(LanguageUS::GetText(kMsgNotInstalled), qve::vbOKOnly);
    return true;
  }
  try {
    std::shared_ptr<ol::Application> app = ol::CreateObject("Outlook.Application");
    std::shared_ptr<ol::Folder> folder = app->GetNamespace("MAPI")->GetDefaultFolder(ol::olFolderCalendar);
    qve::dao::Transaction transaction;
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    std::shared_ptr<ol::ItemCollection> items = folder->Items();
    const int32_t m = items->Count();
    for (int32_t j = 1; j <= m; ++j) ImportItem(*items, j, m, rs, fields);
    items.reset();
    folder.reset();
    app.reset();
    rs.Close();
    transaction.Commit();
  } catch (const std::exception&) {
    qve::MsgBox(LanguageUS::GetText(kMsgImportError), qve::vbOKOnly);
    return false;
  }
  return true;
}

}  // namespace ImportOutlook
