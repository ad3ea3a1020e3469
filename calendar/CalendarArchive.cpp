#include "calendar/CalendarArchive.h"

#include <cmath>

#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "platform/dao.h"
#include "platform/transaction.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/db.h"

namespace CALENDAR {
namespace {

using qve::dao::Recordset;

const std::string kTable = "tt";

std::string Number(int64_t n) { return std::to_string(n); }

// Single appointments of the day or before: their fR3 holds the kind-1 code of their day.
std::string SinglesCriteria(double lastDay) {
  const int32_t bound1 = DateToSlotCode(std::trunc(lastDay), 1).upper;
  return "(fSec=" + Number(kAppointmentSection) + ") And (fSub < " + Number(kFirstSeriesSubCode) + ") And (fR3 <= " +
         Number(bound1) + ")";
}

std::string SeriesCriteria(int32_t pk) {
  return "(fPK=" + Number(pk) + ") And (fSec=" + Number(kAppointmentSection) + ") And (fSub >= " +
         Number(kFirstSeriesSubCode) + ")";
}

int32_t Delete(const std::string& criteria) {
  db::MainDatabase.Execute("DELETE * FROM tt WHERE " + criteria + " WITH OWNERACCESS OPTION;");
  return db::MainDatabase.RecordsAffected();
}

}  // namespace

std::vector<int32_t> EndedSeriesKeys(double lastDay) {
  const int32_t last = CONVERSION::DateToDays(std::trunc(lastDay));
  std::vector<int32_t> keys;
  Recordset rs = db::MainDatabase.OpenRecordset("SELECT fPK, fT3 FROM tt WHERE (fSec=" + Number(kAppointmentSection) +
                                                    ") AND (fSub >= " + Number(kFirstSeriesSubCode) +
                                                    ") WITH OWNERACCESS OPTION;",
                                                qve::dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    int32_t end = 0;
    if (RedoLastDay(RuleOfRow(rs.Fields("fT3").Value()), end) && end <= last) {
      keys.push_back(static_cast<int32_t>(rs.Fields("fPK").Value().toDouble()));
    }
  }
  rs.Close();
  return keys;
}

ArchiveCounts ArchiveAppointments(double lastDay, const std::string& archivePath) {
  const bool archiving = !archivePath.empty();
  const std::string singles = SinglesCriteria(lastDay);
  qve::dao::Transaction transaction;
  const std::vector<int32_t> series = EndedSeriesKeys(lastDay);
  int64_t copied = 0;
  if (archiving) {
    copied += db::MainDatabase.CopyRowsTo(archivePath, kTable, singles);
    for (const int32_t pk : series) copied += db::MainDatabase.CopyRowsTo(archivePath, kTable, SeriesCriteria(pk));
  }
  ArchiveCounts counts;
  counts.singles = Delete(singles);
  for (const int32_t pk : series) counts.series += Delete(SeriesCriteria(pk));
  const int64_t deleted = int64_t{counts.singles} + counts.series;
  if (archiving && copied != deleted) {
    // Rows were lost or doubled on the way: nothing of it is kept.
    throw qve::dao::EngineError(qve::dao::errInvalidOperation,
                                "The archive received " + Number(copied) + " appointments where " + Number(deleted) +
                                    " were to be removed; nothing was changed.");
  }
  transaction.Commit();
  return counts;
}

}  // namespace CALENDAR
