#include "calendar/CALENDAR_Appointment.h"

#include <QDate>
#include <cmath>
#include <vector>

#include "calendar/CALENDAR_Period.h"
#include "platform/dao.h"
#include "platform/transaction.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/vb.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace CALENDAR {

int16_t AppoIsNew = 0;
int32_t AppoPK = 0;
int32_t AppoSelStart = 0;
int32_t AppoSelEnd = 0;
uint8_t AppoSelAllDay = 0;

namespace {

using qve::Variant;
using qve::dao::Recordset;

constexpr int32_t kTop = 2147483647;
constexpr int kNoRecordFound = 31;
constexpr int32_t kMinutesPerDay = 1440;
constexpr int16_t kModeYearly = 4;
constexpr int32_t kFillerBytes = 7;

int32_t Slot(int32_t k, int32_t m) { return INDICES::ToSlotCode(k, m, 0, kTop).value; }
int32_t LongOf(const Variant& v) { return v.isBlank() ? 0 : static_cast<int32_t>(v.toDouble()); }
// A random whole number 0 .. n - 1.
int32_t RandomBelow(int32_t n) { return static_cast<int32_t>(qve::vb::Int(qve::Rnd() * n)); }
double Serial(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }

// ---- the rows of one day, in fR1 order ----

struct DayRows {
  Recordset rs;
  std::vector<int32_t> pk, start, order;
  int32_t count() const { return static_cast<int32_t>(pk.size()); }
};

DayRows OpenDay(double day) {
  const INDICES::SlotCode slot = DateToSlotCode(day, 1);
  DayRows rows;
  rows.rs = db::MainDatabase.OpenRecordset(
      "SELECT fPK, fT1, fR1, AE FROM tt WHERE (fSec=" + std::to_string(kAppointmentSection) + ") AND ([fR3] Between " +
          std::to_string(slot.lower) + " And " + std::to_string(slot.upper) + ")ORDER BY [fR1] WITH OWNERACCESS OPTION;",
      qve::dao::dbOpenDynaset);
  for (; !rows.rs.Eof(); rows.rs.MoveNext()) {
    int32_t s = 0;
    StartOfRow(rows.rs.Fields("fT1").Value(), s);
    rows.pk.push_back(LongOf(rows.rs.Fields("fPK").Value()));
    rows.start.push_back(s);
    rows.order.push_back(LongOf(rows.rs.Fields("fR1").Value()));
  }
  return rows;
}

// The rows left alone by a placement keep values of the count they were spread to,
// which after deletions need not lie below (or above) the slots of the rows placed. When
// the neighbour just outside the rewritten span [from, to] (slots from..to of m) breaks
// the order, that side of the day takes the slots of its own positions too.
void KeepOuterRowsInOrder(DayRows& rows, int32_t from, int32_t to) {
  const int32_t m = rows.count();
  if (from > 0 && rows.order[static_cast<size_t>(from - 1)] >= INDICES::ToSlotCode(from, m, 0, kTop).lower)
    INDICES::RespreadOrderIndex(rows.rs, "fR1", m, 0, from - 1, m, 0);
  if (to < m - 1 && rows.order[static_cast<size_t>(to + 1)] <= INDICES::ToSlotCode(to, m, 0, kTop).upper)
    INDICES::RespreadOrderIndex(rows.rs, "fR1", m, to + 1, m - 1, m, 0);
}

int32_t PlaceNew(DayRows& rows, int32_t at) {
  const int32_t m = rows.count();
  int32_t k = m;
  if (at < rows.start.back()) {
    k = 0;
    while (rows.start[static_cast<size_t>(k)] < at) ++k;
  }
  const int32_t result = Slot(k, m + 1);
  INDICES::RespreadOrderIndex(rows.rs, "fR1", k, 0, m - 1, m + 1, 0);
  return result;
}

int32_t PlaceExisting(DayRows& rows, int32_t pk, int32_t at) {
  const int32_t m = rows.count();
  int32_t p = 0;
  while (p < m && rows.pk[static_cast<size_t>(p)] != pk) ++p;
  if (p == m) {
    qve::MsgBox(LanguageUS::GetText(kNoRecordFound), qve::vbOKOnly);
    return 0;
  }
  const int32_t s = rows.start[static_cast<size_t>(p)];
  const int32_t current = rows.order[static_cast<size_t>(p)];
  if (at == s) return current;
  if (at < s) {
    if (p == 0) return current;
    int32_t r = 0;
    for (int32_t i = p - 1; i >= 0; --i) {
      if (rows.start[static_cast<size_t>(i)] <= at) {
        r = i + 1;
        break;
      }
    }
    INDICES::RespreadOrderIndex(rows.rs, "fR1", 0, r, p - 1, m, +1);
    KeepOuterRowsInOrder(rows, r, p);
    return Slot(r, m);
  }
  if (p == m - 1) return current;
  int32_t r = m - 1;
  for (int32_t i = p + 1; i < m; ++i) {
    if (rows.start[static_cast<size_t>(i)] >= at) {
      r = i - 1;
      break;
    }
  }
  INDICES::RespreadOrderIndex(rows.rs, "fR1", 0, p + 1, r, m, -1);
  KeepOuterRowsInOrder(rows, p, r);
  return Slot(r, m);
}

// ---- the save ----

int32_t SubCode(const AppointmentInput& in, int32_t storedStart) {
  if (in.redo.empty()) return RandomBelow(148);
  if (in.redoMode == kModeYearly) {
    const int month = in.redoAltIndex == 0 ? qve::SerialToDate(CONVERSION::MinutesToDate(storedStart)).month()
                                           : in.redoMonth;
    return 148 + 4 * (month - 1) + RandomBelow(4);
  }
  return 196 + RandomBelow(60);
}

// Sets the field and counts it when its text differs from the one held.
void SetCounted(AppoFieldTable& fields, int n, const Variant& value, int& changed) {
  Variant& held = fields.values[static_cast<size_t>(n)];
  if (held.toText() != value.toText()) ++changed;
  held = value;
}

std::string EncipheredTyped(const Variant& value, uint8_t code) {
  return CRY::CryptField(1, Variant(Record_Put::EncodeField(value, code)));
}

}  // namespace

AppoFieldTable InitAppoFields() {
  AppoFieldTable t;
  t.names = {"UserNumber", "ctlPrivate", "ctlAppoStart", "ctlAppoEnd", "ctlAllday", "ctlAlarmYN",
             "ctlAlarmTime", "ctlRedoString", "ctlSubject", "ctlLocation", "ctlNotes"};
  t.types = {ftByte, ftBoolean, ftLong, ftLong, ftByte, ftByte, ftLong, ftText, ftText, ftText, ftLongText};
  for (Variant& v : t.values) v = Variant(std::string());
  return t;
}

std::string BuildAppoRecord(const AppoFieldTable& fields) {
  std::string record;
  for (int i = 0; i < fields.count; ++i) {
    const Variant& v = fields.values[static_cast<size_t>(i)];
    if (v.isEmpty() || (v.isString() && v.str().empty())) continue;
    record.push_back(static_cast<char>(i));
    record += Record_Put::EncodeField(v, fields.types[static_cast<size_t>(i)]);
  }
  return record;
}

int32_t GetAppoOrderIndex(double day) {
  DayRows rows = OpenDay(day);
  int32_t result;
  if (rows.count() == 0) {
    result = Slot(0, 1);
  } else if (AppoIsNew != 0) {
    result = PlaceNew(rows, AppoSelStart);
  } else {
    result = PlaceExisting(rows, AppoPK, AppoSelStart);
  }
  rows.rs.Close();
  return result;
}

double SaveAppointment(const AppointmentInput& in, AppoFieldTable& fields) {
  const bool series = !in.redo.empty();
  int32_t S = in.start;
  int32_t E = in.end;
  if (series) {
    const int32_t timeOfDay = in.start - CONVERSION::DayStartMinutes(in.start);
    S = CONVERSION::DateToMinutes(std::trunc(in.anchorDate)) + timeOfDay;
    E = S + (in.end - in.start);
  }
  AppoSelStart = S;
  AppoSelEnd = E;
  const int32_t alarmTime = in.alarm ? S - in.alarmLead : S;
  const double d = CONVERSION::MinutesToDate(S);
  const int32_t r3 = DateToSlotCode(d, 1).value;

  qve::Randomize();
  const int32_t sub = SubCode(in, S);
  int32_t r2;
  int32_t r4;
  if (series) {
    r4 = DateToSlotCode(in.seriesStart, 2).value;
    // A series without an end date shows its end to the plain columns as a day near the
    // upper date limit; its rule keeps the panel's end.
    const double end = in.endRule == 0 ? Serial(1997, 3, 20) + (26324 - 1 - RandomBelow(3650)) : in.seriesEnd;
    r2 = DateToSlotCode(end, 3).value;
  } else {
    r2 = DateToSlotCode(Serial(1989, 4, 28) + RandomBelow(29207), 2).value;
    r4 = DateToSlotCode(Serial(1997, 3, 20) + RandomBelow(26324), 3).value;
  }

  int changed = AppoIsNew != 0 ? 1 : 0;
  SetCounted(fields, fldSubject, Variant(in.subject), changed);
  SetCounted(fields, fldLocation, Variant(in.location), changed);
  SetCounted(fields, fldNotes, Variant(in.notes), changed);
  SetCounted(fields, fldStart, Variant(in.start), changed);
  SetCounted(fields, fldEnd, Variant(in.end), changed);
  SetCounted(fields, fldAllDay, Variant(static_cast<uint8_t>(in.allDay ? 1 : 0)), changed);
  SetCounted(fields, fldAlarmYN, Variant(static_cast<uint8_t>(in.alarm ? 1 : 0)), changed);
  SetCounted(fields, fldAlarmTime, Variant(alarmTime), changed);
  SetCounted(fields, fldRedoString, Variant(in.redo), changed);
  SetCounted(fields, fldPrivate, Variant(in.isPrivate), changed);
  fields.values[fldUserNumber] = Variant(db::CurrentUser.Number);
  if (changed == 0) return d;

  std::string record = BuildAppoRecord(fields);
  try {
    qve::dao::Transaction transaction;
    Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    bool added = true;
    int32_t r1 = 0;
    if (AppoIsNew != 0) {
      r1 = GetAppoOrderIndex(d);
      rs.AddNew();
      rs.Fields("AE") = Variant(int16_t{1});
    } else {
      rs.FindFirst("fPK = " + std::to_string(AppoPK));
      if (!rs.NoMatch()) {
        added = false;
        db::EditRowMarked(rs);
      } else {
        rs.AddNew();
        rs.Fields("AE") = Variant(int16_t{1});
        r1 = GetAppoOrderIndex(d);
      }
    }
    const int32_t minuteOfDay = S - CONVERSION::DayStartMinutes(S);
    rs.Fields("fEtx") = Variant(CRY::CryptField(1, Variant(record)));
    rs.Fields("fSec") = Variant(static_cast<uint8_t>(kAppointmentSection));
    rs.Fields("fT1") = Variant(EncipheredTyped(Variant(S), ftLong));
    rs.Fields("fT2") = Variant(EncipheredTyped(Variant(static_cast<uint8_t>(minuteOfDay / 6)), ftByte));
    rs.Fields("fT3") = Variant(CRY::CryptField(1, Variant(series ? in.redo : CRY::RandomBytes(kFillerBytes))));
    rs.Fields("fR3") = Variant(r3);
    rs.Fields("fR4") = Variant(r4);
    rs.Fields("fSub") = Variant(static_cast<uint8_t>(sub));
    rs.Fields("fR2") = Variant(r2);
    if (added) rs.Fields("fR1") = Variant(r1);
    rs.Update();
    if (!added) {
      // The row's stored start is now AppoSelStart, so it keeps its place in its day.
      const int32_t own = GetAppoOrderIndex(d);
      rs.Edit();
      rs.Fields("fR1") = Variant(own);
      rs.Update();
    }
    rs.Close();
    transaction.Commit();
  } catch (...) {
    CRY::WipeString(record);
    throw;
  }
  CRY::WipeString(record);
  Sections::CalReload = true;
  return d;
}

}  // namespace CALENDAR
