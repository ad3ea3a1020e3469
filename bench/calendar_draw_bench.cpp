// Drawing a busy week of the calendar window: 300 occurrences (230 single appointments
// and 10 daily series) among 1,000 appointments of the months around it, drawn in full
// (period queries, reading, columns, boxes and their arrangement), against reading and
// deciphering the week's rows alone (the same period queries, the snapshot, the seek of
// every occurrence's row and the decoding of its record). A layout-only draw is shown
// beside them. The last line gives the ratio of the full draw to the reading, measured
// in this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "calendar/frmCalendar.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/Startvariables.h"
#include "store/db.h"

#include "bench_file.h"
#include "ratio_reporter.h"

namespace {

using qve::Variant;

constexpr int kSinglesInWeek = 230;
constexpr int kDailySeries = 10;  // 7 occurrences each in the week
constexpr int kOutside = 1000;
const QDate kBase(1997, 3, 20);
const QDate kSunday(2009, 2, 15);  // the week shown: 15 to 21 February 2009

int32_t Stamp(const QDate& d, int minutes) { return static_cast<int32_t>(kBase.daysTo(d)) * 1440 + minutes; }
int16_t DayNo(const QDate& d) { return static_cast<int16_t>(kBase.daysTo(d)); }

void Save(CALENDAR::AppointmentInput in) {
  CALENDAR::AppoIsNew = -1;
  CALENDAR::AppoPK = 0;
  CALENDAR::AppoFieldTable fields = CALENDAR::InitAppoFields();
  CALENDAR::SaveAppointment(in, fields);
}

CALENDAR::AppointmentInput Single(const QDate& day, int minutes, int length, const std::string& subject) {
  CALENDAR::AppointmentInput in;
  in.start = Stamp(day, minutes);
  in.end = in.start + length;
  in.subject = subject;
  return in;
}

struct WeekFile {
  QTemporaryDir dir;
  bool ok = false;
  std::unique_ptr<frmCalendar> window;
  int occurrences = 0;

  WeekFile() {
    if (!OpenNewBenchFile(dir)) return;
    std::mt19937 rng(20090215);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    for (int i = 0; i < kSinglesInWeek; ++i) {
      // Working hours of the week's days, a quarter to two hours long.
      const QDate day = kSunday.addDays(pick(0, 6));
      const int minutes = pick(7 * 4, 18 * 4) * 15;
      CALENDAR::AppointmentInput in = Single(day, minutes, pick(1, 8) * 15, "Appointment " + std::to_string(i));
      in.alarm = i % 3 == 0;
      in.notes = i % 4 == 0 ? "Bring the papers" : "";
      in.location = "Room " + std::to_string(i % 12);
      Save(in);

    }
    for (int i = 0; i < kOutside; ++i) {
      const QDate day = pick(0, 1) ? kSunday.addDays(7 + pick(0, 180)) : kSunday.addDays(-pick(1, 180));
      Save(Single(day, pick(0, 95) * 15, pick(1, 8) * 15, "Elsewhere " + std::to_string(i)));
    }
    for (int i = 0; i < kDailySeries; ++i) {
      const QDate first = kSunday.addDays(-pick(0, 60));
      CALENDAR::AppointmentInput in = Single(first, pick(7 * 4, 18 * 4) * 15, 30, "Daily " + std::to_string(i));
      in.redo = CALENDAR::MakeRedoString(CALENDAR::redoDaily, CALENDAR::redoNoEnd, 0, 1, DayNo(first), DayNo(QDate(2050, 1, 1)));
      in.anchorDate = qve::DateToSerial(first);
      in.seriesStart = in.anchorDate;
      in.seriesEnd = qve::DateToSerial(QDate(2050, 1, 1));
      in.redoMode = 1;
      Save(in);
    }
    Sections::ShowPrivate = true;
    Startvariables::InitialCalView = CALENDAR::kViewWeek;
    qve::clock::SetFixed(QDateTime(kSunday.addDays(3), QTime(10, 0)));
    window = std::make_unique<frmCalendar>();
    window->resize(1200, 800);
    window->show();
    QCoreApplication::processEvents();
    occurrences = window->timedBoxCount + window->allDayBoxCount;
    ok = CALENDAR::CalView == CALENDAR::kViewWeek && occurrences == kSinglesInWeek + 7 * kDailySeries;
    if (!ok) std::fprintf(stderr, "view %d, %d boxes drawn\n", int{CALENDAR::CalView}, occurrences);
  }
};

WeekFile& File() {
  static WeekFile file;
  return file;
}

bool Ready(benchmark::State& state) {
  if (File().ok) return true;
  state.SkipWithError("the week file or window was not made");
  return false;
}

void BM_DrawWeek(benchmark::State& state) {
  if (!Ready(state)) return;
  frmCalendar& w = *File().window;
  for (auto _ : state) {
    Sections::CalReload = true;
    w.DrawAppointments();
    Sections::CalReload = false;
  }
  state.counters["boxes"] = w.timedBoxCount + w.allDayBoxCount;
}
BENCHMARK(BM_DrawWeek)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadWeekRows(benchmark::State& state) {
  if (!Ready(state)) return;
  std::vector<int32_t> pk, start;
  std::vector<Variant> values(CALENDAR::kAppoFieldCount);
  for (auto _ : state) {
    CALENDAR::GetAppointmentsInPeriod(CALENDAR::PeriodFirst, CALENDAR::PeriodLast, pk, start);
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenSnapshot);
    for (size_t p = 1; p < pk.size(); ++p) {
      rs.FindFirst("fPK =" + std::to_string(pk[p]));
      if (rs.NoMatch()) continue;
      Record_Get::DecodeRecord(values, rs.Fields("fEtx").Value().str(), true);
      benchmark::DoNotOptimize(values.data());
    }
    rs.Close();
  }
  state.counters["occurrences"] = static_cast<double>(pk.size() - 1);
}
BENCHMARK(BM_ReadWeekRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayoutWeekAgain(benchmark::State& state) {
  if (!Ready(state)) return;
  frmCalendar& w = *File().window;
  Sections::CalReload = false;
  for (auto _ : state) w.DrawAppointments();
}
BENCHMARK(BM_LayoutWeekAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // weeks from Sunday
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("drawing a week of 300 occurrences / reading and deciphering its rows", "BM_DrawWeek",
                 "BM_ReadWeekRows", 1.5);
  });
  File().window.reset();
  db::MainDatabase.Close();
  return code;
}
