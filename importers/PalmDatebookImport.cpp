#include "importers/PalmDatebookImport.h"

#include <QDate>
#include <cmath>

#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "importers/PalmHead.h"
#include "importers/PalmImportFrame.h"
#include "platform/dao.h"
#include "platform/random.h"
#include "platform/vb.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbKeys.h"

namespace ImportPalm {

namespace {

using qve::Variant;
using namespace CALENDAR;

constexpr uint8_t kSection = static_cast<uint8_t>(kAppointmentSection);
constexpr const char* kFileName = "datebook.dat";
constexpr int kMsgImported = 8;
constexpr double kUnixEpochSerial = 25569;  // 1970-01-01
constexpr int32_t kMinutesPerDay = 1440;
// Palm end dates above this (2030-03-17 17:46:40 UTC on) mean a series without end.
constexpr int32_t kLastEndDate = 1899999999;
constexpr int32_t kFillerBytes = 10;

double Serial(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
// A random whole number 0 .. n - 1.
int32_t RandomBelow(int32_t n) { return static_cast<int32_t>(qve::vb::Int(qve::Rnd() * n)); }

// A value that goes into a head byte of the rule.
uint8_t HeadByte(int64_t value) {
  if (value < 0 || value > 255) throw PalmReadError("Head byte outside 0..255");
  return static_cast<uint8_t>(value);
}

// A minute value that goes into a 4-byte field of the record.
double AsLongField(double value) {
  if (!(std::fabs(value) < 2147483647.5)) throw PalmReadError("Overflow");
  return value;
}

int MonthOf(double date) { return qve::SerialToDate(date).month(); }

// Byte 1 of the rules by weekday: which x 8 + the Sunday-based weekday.
int64_t NthWeekdayByte(const PalmRepeatBrandData& d) {
  return (int64_t{d.WeekIndex} + 1) * 8 + d.DayIndex + 1;
}

// Sets the rule of a record with a repeat rule; false for a brand the calendar has no
// kind for (the record then stays a single appointment).
bool MapRule(const PalmRepeatEvent& rp, double local, MappedAppointment& m) {
  uint8_t b2 = HeadByte(rp.Interval);
  uint8_t b1 = 0;
  const PalmRepeatBrandData& d = rp.BrandData;
  switch (rp.Brand) {
    case 1: m.kind = redoDaily; break;
    case 2:
      m.kind = redoWeekly;
      b1 = HeadByte(int64_t{d.DaysMask.empty() ? 0 : static_cast<uint8_t>(d.DaysMask[0])} * 2);
      break;
    case 3: m.kind = redoMonthlyNth; b1 = HeadByte(NthWeekdayByte(d)); break;
    case 4: m.kind = redoMonthlyDay; b1 = HeadByte(d.DayNumber); break;
    case 5:
      m.kind = redoYearlyDay;
      b1 = HeadByte(d.DayNumber);
      b2 = static_cast<uint8_t>(MonthOf(local));
      break;
    case 6:
      m.kind = redoYearlyNth;
      b1 = HeadByte(NthWeekdayByte(d));
      // A month index the rule cannot name takes the start's month.
      b2 = static_cast<uint8_t>(d.MonthIndex >= 1 && d.MonthIndex <= 12 ? d.MonthIndex : MonthOf(local));
      break;
    default: return false;
  }
  // An interval of 0 would leave the series its first day alone.
  if (m.kind != redoYearlyDay && m.kind != redoYearlyNth && b2 == 0) b2 = 1;
  m.month = (m.kind == redoYearlyDay || m.kind == redoYearlyNth) ? b2 : 0;

  uint8_t endRule = redoNoEnd;
  double end = Serial(2050, 1, 1);
  m.endless = rp.EndDate > kLastEndDate;
  if (!m.endless) {
    endRule = redoEndDate;
    end = LocalOfPalmTime(rp.EndDate);
    m.seriesEnd = end;
  }
  const int16_t first = CONVERSION::DateToDays(CONVERSION::MinutesToDate(m.start));
  m.redo = MakeRedoString(m.kind, endRule, b1, b2, first, CONVERSION::DateToDays(end));
  return true;
}

int32_t SubCode(const MappedAppointment& m) {
  if (m.redo.empty()) return RandomBelow(kFirstSeriesSubCode);
  if (m.kind == redoYearlyDay || m.kind == redoYearlyNth) return 148 + (m.month - 1) * 4 + RandomBelow(4);
  return 196 + RandomBelow(60);
}

std::string EncipheredTyped(const Variant& value, uint8_t code) {
  return CRY::CryptField(1, Variant(Record_Put::EncodeField(value, code)));
}

// Writes one appointment as a new row of rs.
void AddAppointmentRow(qve::dao::Recordset& rs, const MappedAppointment& m) {
  const bool series = !m.redo.empty();
  const int32_t S = m.start;
  const double day = CONVERSION::MinutesToDate(S);
  std::string record = BuildAppoRecord(m.fields);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);
  const int32_t r3 = DateToSlotCode(day, 1).value;
  const int32_t sub = SubCode(m);
  int32_t r4;
  int32_t r2;
  if (series) {
    r4 = DateToSlotCode(day, 2).value;
    // Without an end date the plain column shows a day near the upper date limit.
    const double end = m.endless ? Serial(1997, 3, 20) + (26324 - RandomBelow(3650) - 1) : m.seriesEnd;
    r2 = DateToSlotCode(end, 3).value;
  } else {
    r4 = DateToSlotCode(Serial(1997, 3, 20) + RandomBelow(26324), 3).value;
    r2 = DateToSlotCode(Serial(1989, 4, 28) + RandomBelow(29207), 2).value;
  }
  const int32_t minuteOfDay = S - CONVERSION::DayStartMinutes(S);

  rs.AddNew();
  rs.Fields("fEtx") = Variant(encRecord);
  rs.Fields("fSec") = Variant(kSection);
  rs.Fields("fT1") = Variant(EncipheredTyped(Variant(S), ftLong));
  rs.Fields("fT2") = Variant(EncipheredTyped(Variant(static_cast<uint8_t>(minuteOfDay / 6)), ftByte));
  rs.Fields("fT3") = Variant(CRY::CryptField(1, Variant(series ? m.redo : CRY::RandomBytes(kFillerBytes))));
  rs.Fields("fR5") = Variant(PalmRecordId);
  rs.Fields("fR3") = Variant(r3);
  rs.Fields("fR4") = Variant(r4);
  rs.Fields("fSub") = Variant(static_cast<uint8_t>(sub));
  rs.Fields("fR2") = Variant(r2);
  rs.Fields("AE") = Variant(int16_t{1});
  // Imported appointments take no place among the appointments of their day.
  rs.Fields("fR1") = Variant(INDICES::RandomLong());
  rs.Update();
}

void ImportRecords(PalmFile& f, int32_t recordCount) {
  const int32_t count = CheckedRecordCount(recordCount);
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  for (int32_t i = 1; i <= count; ++i) {
    // The record is read and mapped whole before anything of it is written.
    const PalmDatebookRecord record = ReadDatebookRecord(f);
    PalmRecordId = record.RecordID;
    AddAppointmentRow(rs, MapDatebookRecord(record, db::CurrentUser.Number));
    ShowProgress(i, count);
  }
  rs.Close();
}

}  // namespace

double LocalOfPalmTime(int32_t seconds) {
  return CONVERSION::UtcToLocal(kUnixEpochSerial + static_cast<double>(seconds) / 86400.0);
}

MappedAppointment MapDatebookRecord(const PalmDatebookRecord& r, uint8_t userNumber) {
  MappedAppointment m;
  m.fields = InitAppoFields();
  auto& v = m.fields.values;
  v[fldUserNumber] = Variant(userNumber);
  v[fldSubject] = Variant(r.Description);
  v[fldNotes] = Variant(r.Note);

  const double local = LocalOfPalmTime(r.StartTime);
  const int32_t S = CONVERSION::DateToMinutes(local);
  m.start = S;
  v[fldStart] = Variant(S);
  // A length of seconds that is not a whole number of minutes stays a fraction here; the
  // record codec stores the nearest whole minute.
  v[fldEnd] = Variant(AsLongField(r.Untimed ? S + 1440.0
                                            : S + (static_cast<double>(r.EndTime) - r.StartTime) / 60.0));
  v[fldAllDay] = Variant(static_cast<uint8_t>(r.Untimed ? 1 : 0));
  v[fldAlarmYN] = Variant(static_cast<uint8_t>(r.AlarmSet ? 1 : 0));
  static constexpr double kAlarmUnitMinutes[] = {1, 60, kMinutesPerDay};
  if (r.AlarmAdvType >= 0 && r.AlarmAdvType <= 2) {
    const double lead = static_cast<double>(r.AlarmAdvUnits) * kAlarmUnitMinutes[r.AlarmAdvType];
    v[fldAlarmTime] = Variant(static_cast<int32_t>(AsLongField(S - lead)));
  }
  if (r.Repeat.RepeatFlag != 0 && MapRule(r.Repeat, local, m)) v[fldRedoString] = Variant(m.redo);
  v[fldPrivate] = Variant(r.Private);
  return m;
}

void ImportDatebookFile(const std::string& path) {
  const auto importRecords = [](PalmFile& f, int32_t recordCount) {
    Global::GetTimeZoneOffsets();
    ImportRecords(f, recordCount);
  };
  if (ImportFileInOneChange(path, kFileName, kSection, importRecords)) ShowImported(kMsgImported);
}

void ImportPalmDatebook() {
  qve::Randomize();
  const std::string path = GetPalmFileName("Enter Palm Datebook File", "Palm datebook |*.dat", kFileName);
  if (path.empty()) return ShowAborted();
  const BusyScope busy(nullptr);
  ImportDatebookFile(path);
}

}  // namespace ImportPalm
