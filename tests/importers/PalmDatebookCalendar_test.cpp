// The Palm datebook import as the calendar's Import item runs it: the file is chosen, the
// appointments stored under the calendar's busy state, and the calendar draws them.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/ImportHooks.h"
#include "calendar/frmCalendar.h"
#include "importers/PalmDatebookImport.h"
#include "platform/clock.h"
#include "platform/filechooser.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CRY.h"
#include "store/Startvariables.h"
#include "store/TimeOut.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"
#include "support/palm_bytes.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

uint32_t Utc(int y, int mo, int d, int h, int mi) {
  return static_cast<uint32_t>(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toSecsSinceEpoch());
}

}  // namespace

class PalmDatebookCalendar_test : public QObject {
  Q_OBJECT

 private slots:
  void importFromTheCalendar() {
    const QByteArray savedTz = qgetenv("TZ");
    qputenv("TZ", "UTC");
    qve::clock::SetFixed(QDateTime(QDate(2005, 3, 16), QTime(10, 0)));
    Sections::ShowPrivate = true;
    StoreFile file;
    QVERIFY(file.created());
    file.openAsMain();
    LoadRandomKeyPool();
    MsgBoxScript messages;
    FakeStore store;
    ShellWindows shell;
    SetShell(&shell);
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
    Calendar::SetPalmDatebookImport(ImportPalm::ImportPalmDatebook);
    std::vector<int32_t> drawn;
    frmCalendar::PeriodReader = [&](double first, double last, std::vector<int32_t>& pk, std::vector<int32_t>& start) {
      CALENDAR::GetAppointmentsInPeriod(first, last, pk, start);
      drawn.assign(pk.begin() + 1, pk.end());
    };
    {
      frmMDI mdi;
      store.testOpenResult = 0;
      store.recentPath = "/data/Work.qve";
      mdi.MDIForm_Load();
      mdi.resize(1200, 900);
      mdi.show();
      Startvariables::InitialCalView = CALENDAR::kViewWeek;
      mdi.optSection(Sections::kCalendar)->click();
      frmCalendar* w = mdi.ActiveSection<frmCalendar>();
      QVERIFY(w != nullptr);

      QTemporaryDir dir;
      PalmBytes b;
      AppendHead(b, kDatebookTag, "C:\\Palm\\datebook.dat", "", {}, 2, 15);
      PalmEvent e;
      e.id = 1;
      e.start = Utc(2005, 3, 16, 14, 0);
      e.end = e.start + 3600;
      e.description = "Imported";
      AppendEvent(b, e);
      e.id = 2;
      e.start = Utc(2005, 3, 14, 9, 0);
      e.end = e.start + 1800;
      e.repeat.flag = 1;
      e.repeat.brand = 1;
      e.repeat.interval = 1;
      e.repeat.endDate = Utc(2005, 3, 18, 0, 0);
      AppendEvent(b, e);
      const QString path = dir.filePath("datebook.dat");
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(b.str().data(), static_cast<qint64>(b.size()));
      out.close();
      qve::SetNextFileName(path.toStdString());

      bool busyThen = false, mainDisabledThen = false, calendarDisabledThen = false;
      QTimer::singleShot(0, [&] {
        busyThen = TimeOut::ModalBusy;
        mainDisabledThen = !mdi.isEnabled();
        calendarDisabledThen = !w->isEnabled();
      });
      messages.expect("Palm Datebook imported successfully.");
      std::string source = "Palm";
      w->Import(source);
      QVE_VERIFY_SCRIPT(messages);
      QVERIFY(busyThen);
      QVERIFY(mainDisabledThen);
      QVERIFY(calendarDisabledThen);
      QVERIFY(!TimeOut::ModalBusy);
      QVERIFY(mdi.isEnabled());
      QVERIFY(w->isEnabled());
      QCOMPARE(RowsOfSection(12).size(), size_t{2});
      // The week shown holds the single appointment and the five days of the series.
      QCOMPARE(drawn.size(), size_t{6});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmCalendar::PeriodReader = CALENDAR::GetAppointmentsInPeriod;
    Calendar::SetPalmDatebookImport(nullptr);
    SetShell(nullptr);
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
    savedTz.isNull() ? qunsetenv("TZ") : qputenv("TZ", savedTz);
  }
};

QVE_TEST_MAIN(PalmDatebookCalendar_test)
#include "PalmDatebookCalendar_test.moc"
