#include "calendar/CALENDAR_Period.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "calendar/CALENDAR_Redo.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/db.h"

namespace CALENDAR {
namespace {

using qve::dao::Recordset;

constexpr int32_t kMinutesPerDay = 1440;

// Series whose first day is not after the period's last day and whose last day is not
// before its first day, both bounds inclusive as the slot bounds are.
std::string SeriesQuery(double firstDay, double lastDay) {
  const int32_t h2 = DateToSlotCode(lastDay, 2).upper;
  const int32_t l3 = DateToSlotCode(firstDay, 3).lower;
  return "SELECT fPK, fT1, fT3 FROM tt WHERE (fSec=" + std::to_string(kAppointmentSection) + ") AND (fSub >= " +
         std::to_string(kFirstSeriesSubCode) + ") AND ((fR4 <= " + std::to_string(h2) + " AND fR2 >= " +
         std::to_string(l3) + ")) WITH OWNERACCESS OPTION;";
}

// Single appointments of the period's days, by day and within a day by order index.
std::string SinglesQuery(double firstDay, double lastDay) {
  const int32_t l1 = DateToSlotCode(firstDay, 1).lower;
  const int32_t u1 = DateToSlotCode(lastDay, 1).upper;
  const INDICES::SlotCode today = DateToSlotCode(std::trunc(firstDay), 1);
  const int64_t w = static_cast<int64_t>(today.upper) - today.lower + 1;
  return "SELECT fPK, fT1 FROM tt WHERE ((fSec=" + std::to_string(kAppointmentSection) + ") AND (fSub < " +
         std::to_string(kFirstSeriesSubCode) + ") AND (fR3 Between " + std::to_string(l1) + " And " +
         std::to_string(u1) + ")) ORDER BY Int([fR3]/" + std::to_string(w) + "), fR1 WITH OWNERACCESS OPTION;";
}

int32_t PkOf(Recordset& rs) { return static_cast<int32_t>(rs.Fields("fPK").Value().toDouble()); }

}  // namespace

bool StartOfRow(const qve::Variant& t1, int32_t& start) {
  const qve::Variant v = Record_Get::DecodeTypedValue(CRY::CryptField(2, t1));
  if (v.type() != qve::VarType::Long) return false;
  start = static_cast<int32_t>(v.toDouble());
  return true;
}

std::string RuleOfRow(const qve::Variant& t3) {
  CRY::DecryptIndexedText(t3);
  return std::string(CRY::DecipheredBytes.begin(), CRY::DecipheredBytes.end());
}

void GetAppointmentsInPeriod(double firstDay, double lastDay, std::vector<int32_t>& pk,
                             std::vector<int32_t>& start) {
  pk.assign(1, 0);
  start.assign(1, 0);
  const int32_t p0 = CONVERSION::DateToMinutes(std::trunc(firstDay));
  const int32_t p1 = CONVERSION::DateToMinutes(std::trunc(lastDay));

  Recordset series = db::MainDatabase.OpenRecordset(SeriesQuery(firstDay, lastDay), qve::dao::dbOpenSnapshot);
  for (; !series.Eof(); series.MoveNext()) {
    int32_t s = 0;
    if (!StartOfRow(series.Fields("fT1").Value(), s)) continue;
    const int32_t timeOfDay = s - kMinutesPerDay * static_cast<int32_t>(std::floor(s / double{kMinutesPerDay}));
    ExpandRedo(p0, p1, timeOfDay, RuleOfRow(series.Fields("fT3").Value()), start);
    pk.resize(start.size(), PkOf(series));
  }
  series.Close();

  Recordset singles = db::MainDatabase.OpenRecordset(SinglesQuery(firstDay, lastDay), qve::dao::dbOpenSnapshot);
  for (; !singles.Eof(); singles.MoveNext()) {
    int32_t s = 0;
    if (!StartOfRow(singles.Fields("fT1").Value(), s)) continue;
    pk.push_back(PkOf(singles));
    start.push_back(s);
  }
  singles.Close();

  SortAppoArrays(pk, start);
}

void SortAppoArrays(std::vector<int32_t>& pk, std::vector<int32_t>& start) {
  if (start.size() < 3 || pk.size() != start.size()) return;
  std::vector<size_t> order(start.size() - 1);
  std::iota(order.begin(), order.end(), size_t{1});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return start[a] < start[b]; });
  std::vector<int32_t> sortedPk(1, pk[0]);
  std::vector<int32_t> sortedStart(1, start[0]);
  for (const size_t i : order) {
    sortedPk.push_back(pk[i]);
    sortedStart.push_back(start[i]);
  }
  pk.swap(sortedPk);
  start.swap(sortedStart);
}

}  // namespace CALENDAR
