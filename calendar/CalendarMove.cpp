#include "calendar/CalendarMove.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Appointment.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace CalendarMouse {

namespace {

using CALENDAR::AppoField;
using qve::Variant;
using qve::dao::Recordset;

// A decoded field's whole number; 0 for an empty one.
int32_t LongOf(const Variant& v) {
  const std::string text = v.toText();
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

bool IsEmpty(const Variant& v) { return v.isBlank(); }

std::string EncipheredTyped(const Variant& value, uint8_t code) {
  return CRY::CryptField(1, Variant(Record_Put::EncodeField(value, code)));
}

// The field values of the row's record, numbered 0 to 10.
CALENDAR::AppoFieldTable Decoded(const Variant& fEtx) {
  CALENDAR::AppoFieldTable t = CALENDAR::InitAppoFields();
  std::vector<Variant> values(CALENDAR::kAppoFieldCount);
  std::string text = fEtx.toText();
  Record_Get::DecodeRecord(values, text, true);
  CRY::WipeString(text);
  for (int i = 0; i < CALENDAR::kAppoFieldCount; ++i) t.values[static_cast<size_t>(i)] = values[static_cast<size_t>(i)];
  return t;
}

// Sets the new times into the field values; the stored start and end as written.
Written NewTimes(CALENDAR::AppoFieldTable& t, Mode mode, int32_t moveStart, int32_t moveEnd) {
  Variant& start = t.values[CALENDAR::fldStart];
  Variant& end = t.values[CALENDAR::fldEnd];
  Variant& alarm = t.values[CALENDAR::fldAlarmTime];
  const int32_t oldStart = LongOf(start);
  const int32_t oldEnd = LongOf(end);
  Written w;
  w.found = true;
  if (mode == kMove) {
    MovedRange(oldStart, oldEnd, LongOf(t.values[CALENDAR::fldAllDay]) == 1, moveStart, w.start, w.end);
    // The reminder keeps its lead on the start.
    if (!IsEmpty(alarm)) alarm = Variant(LongOf(alarm) + (w.start - oldStart));
  } else {
    w.start = oldStart;
    w.end = ResizedEnd(oldStart, moveStart, moveEnd);
  }
  start = Variant(w.start);
  end = Variant(w.end);
  return w;
}

}  // namespace

Written UpdateAppointment(int32_t fPK, Mode mode, int32_t moveStart, int32_t moveEnd) {
  Written w;
  Sections::CalReload = true;
  if (mode != kMove && mode != kResize) return w;
  auto& wsp = qve::dao::DBEngine().Workspaces(0);
  wsp.BeginTrans();
  std::string record;
  try {
    Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    rs.FindFirst("fPK = " + std::to_string(fPK));
    if (rs.NoMatch()) {
      rs.Close();
      wsp.CommitTrans();
      return w;
    }
    CALENDAR::AppoFieldTable t = Decoded(rs.Fields("fEtx").Value());
    w = NewTimes(t, mode, moveStart, moveEnd);
    record = CALENDAR::BuildAppoRecord(t);
    db::EditRowMarked(rs);
    if (mode == kMove) {
      const int32_t minuteOfDay = w.start - MidnightOf(w.start);
      rs.Fields("fT1") = Variant(EncipheredTyped(Variant(w.start), ftLong));
      rs.Fields("fT2") = Variant(EncipheredTyped(Variant(static_cast<uint8_t>(minuteOfDay / 6)), ftByte));
      rs.Fields("fR3") = Variant(CALENDAR::DateToSlotCode(CONVERSION::MinutesToDate(w.start), 1).value);
    }
    rs.Fields("fEtx") = Variant(CRY::CryptField(1, Variant(record)));
    rs.Update();
    if (mode == kMove) {
      // The row's stored start is the selection's start, so it keeps its order index
      // among the rows of its day, as a save in the editor does.
      CALENDAR::AppoIsNew = 0;
      CALENDAR::AppoPK = fPK;
      CALENDAR::AppoSelStart = w.start;
      const int32_t own = CALENDAR::GetAppoOrderIndex(CONVERSION::MinutesToDate(w.start));
      rs.FindFirst("fPK = " + std::to_string(fPK));
      rs.Edit();
      rs.Fields("fR1") = Variant(own);
      rs.Update();
    }
    rs.Close();
    wsp.CommitTrans();
  } catch (...) {
    CRY::WipeString(record);
    try {
      wsp.Rollback();
    } catch (const std::exception&) {
    }
    throw;
  }
  CRY::WipeString(record);
  return w;
}

}  // namespace CalendarMouse
