#include "notes/DiaryRecord.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <vector>

#include "platform/dao.h"
#include "platform/transaction.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace DiaryRecord {
namespace {

constexpr int kSlotDays = 30225;  // days of the kind-1 code from its base day

double Day(double date) { return std::floor(date); }

// Tag text of a row's fPK.
std::string PkText(const qve::Variant& pk) { return std::to_string(static_cast<int32_t>(pk.toDouble())); }

}  // namespace

double FirstDay() { return qve::DateToSerial(QDate(1986, 7, 15)); }
double LastDay() { return FirstDay() + kSlotDays - 1; }

int WeekdayFromWeekStart(double date) {
  const int iso = qve::SerialToDate(Day(date)).dayOfWeek();  // 1 Monday .. 7 Sunday
  const int first = static_cast<int>(QLocale().firstDayOfWeek());
  return (iso - first + 7) % 7 + 1;
}

double WeekStart(double date) { return Day(date) - (WeekdayFromWeekStart(date) - 1); }

std::string BuildRecord(const std::string& text, double day) {
  std::string record;
  if (!text.empty()) {
    record.push_back(0);
    record += Record_Put::EncodeField(qve::Variant(text), ftLongText);
  }
  record.push_back(1);
  record += Record_Put::EncodeField(qve::Variant::Date(Day(day)), ftDate);
  return record;
}

double LoadDiaryWeek(DiaryWeek& week, double date) {
  const double ws = WeekStart(date);
  for (DiaryPanel& p : week) p = DiaryPanel{};
  const int32_t lo = CALENDAR::DateToSlotCode(ws, kSlotKind).lower;
  const int32_t hi = CALENDAR::DateToSlotCode(ws + 6, kSlotKind).upper;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=" + std::to_string(kSection) + " And (fR2 Between " + std::to_string(lo) +
          " And " + std::to_string(hi) + ") WITH OWNERACCESS OPTION;",
      qve::dao::dbOpenSnapshot);
  std::vector<qve::Variant> values(2);
  while (!rs.Eof()) {
    const qve::Variant etx = rs.Fields("fEtx").Value();
    values.assign(2, qve::Variant(std::string()));
    Record_Get::DecodeRecord(values, etx.isBlank() ? std::string() : etx.toText(), true);
    // A row that does not decipher, or whose day lies outside the week (a slot shared
    // by days beyond the code's span), has no panel: it is skipped.
    if (!values[1].isBlank()) {
      const double day = Day(CONVERSION::MinutesToDate(CONVERSION::DateToMinutes(values[1])));
      const double k = day - ws;
      if (k >= 0 && k < kDays) {
        DiaryPanel& p = week[static_cast<size_t>(k)];
        p.Text = values[0].isBlank() ? std::string() : values[0].toText();
        p.Tag = PkText(rs.Fields("fPK").Value());
      }
    }
    for (qve::Variant& v : values) {
      if (v.isString()) CRY::WipeString(v.str());
    }
    rs.MoveNext();
  }
  rs.Close();
  return ws;
}

void SaveDiaryEntry(DiaryPanel& panel, double day) {
  day = Day(day);
  qve::dao::Transaction transaction;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  bool add = true;
  if (!panel.Tag.empty() && panel.Tag != "-1") {
    rs.FindFirst("fPK = " + panel.Tag);
    add = rs.NoMatch();
  }
  if (add) {
    rs.AddNew();
    const int32_t ae = static_cast<int32_t>(rs.Fields("AE").Value().toDouble());
    rs.Fields("AE") = qve::Variant(static_cast<int16_t>(ae | 1));
  } else {
    db::EditRowMarked(rs);
  }
  std::string record = BuildRecord(panel.Text, day);
  rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(record)));
  CRY::WipeString(record);
  rs.Fields("fSec") = qve::Variant(kSection);
  rs.Fields("fR2") = qve::Variant(CALENDAR::DateToSlotCode(day, kSlotKind).value);
  rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(Record_Put::EncodeField(qve::Variant::Date(day), ftDate))));
  db::FillDecoyFields(rs, false, true, true, true, false, true, true);
  const std::string pk = PkText(rs.Fields("fPK").Value());
  rs.Update();
  rs.Close();
  transaction.Commit();
  if (add) panel.Tag = pk;
  Sections::CalReload = true;
}

}  // namespace DiaryRecord
