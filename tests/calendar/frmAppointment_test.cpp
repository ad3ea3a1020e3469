// The appointment editor on a store file: the hand-over in and out, the time boxes,
// sliders and duration steps, the all-day rule, OK and Esc, opening single appointments
// and series, the missing row, and the window's controls over the model.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "calendar/AppointmentEditorModel.h"
#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Redo.h"
#include "calendar/frmAppointment.h"
#include "platform/clock.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "platform/msgbox.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/appointments.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

using CALENDAR::AppointmentEditorModel;
using CALENDAR::RecurrencePanel;
using qve::Variant;

const QDate kDay(2005, 2, 9);
double Serial(const QDate& d) { return qve::DateToSerial(d); }
std::string Text(int n) { return LanguageUS::GetText(n); }

// What the boxes show: "hh:nn-hh:nn/hh:nn" (start, end, duration).
std::string Shown(const AppointmentEditorModel& m) {
  return m.HH[0] + ":" + m.NN[0] + "-" + m.HH[1] + ":" + m.NN[1] + "/" + m.HH[2] + ":" + m.NN[2];
}

void HandOver(int16_t isNew, int32_t pk, int32_t start, int32_t end, uint8_t allDay = 0) {
  CALENDAR::AppoIsNew = isNew;
  CALENDAR::AppoPK = pk;
  CALENDAR::AppoSelStart = start;
  CALENDAR::AppoSelEnd = end;
  CALENDAR::AppoSelAllDay = allDay;
}

std::vector<Variant> StoredFields(int32_t pk) {
  std::vector<Variant> values(CALENDAR::kAppoFieldCount);
  for (const StoredRow& r : RowsOfSection(12))
    if (r.fPK == pk) Record_Get::DecodeRecord(values, r.fEtx, true);
  return values;
}

}  // namespace

class frmAppointmentTest : public QObject {
  Q_OBJECT
  std::unique_ptr<StoreFile> file_;

 private slots:
  void init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    file_ = std::make_unique<StoreFile>();
    QVERIFY(file_->created());
    LoadRandomKeyPool();
    file_->openAsMain();
    db::CurrentUser.Number = 1;
    Sections::CalReload = false;
    Global::SkipEvents = false;
    Global::DialogResult = Variant("untouched");
    HandOver(-1, 0, 0, 0);
  }
  void cleanup() {
    file_.reset();
    qve::clock::UseRealClock();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  void newAppointmentStartsAtNineOnThePickersDay() {
    AppointmentEditorModel m;
    QVERIFY(m.Activate(Serial(kDay)));
    QCOMPARE(m.AppoTimes[0], StampOf(kDay, 9));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay, 9, 30));
    QCOMPARE(Shown(m), std::string("09:00-09:30/00:30"));
    QCOMPARE(m.SliderHH, (std::array<int, 2>{9, 9}));
    QCOMPARE(m.SliderNN, (std::array<int, 2>{0, 6}));
    QCOMPARE(m.DateValue, Serial(kDay));
    QVERIFY(m.DateEnabled);
    QVERIFY(!m.AllDay);
    QCOMPARE(m.Panel.RedoMode, int16_t{0});
  }

  void newAppointmentWithoutPickerTakesTheHalfHour() {
    qve::clock::SetFixed(QDateTime(kDay, QTime(23, 47)));
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    QCOMPARE(m.AppoTimes[0], StampOf(kDay, 23, 30));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay.addDays(1)));  // not past midnight
    QCOMPARE(Shown(m), std::string("23:30-24:00/00:30"));
  }

  void wholeDaySelectionTicksAllDay() {
    HandOver(-1, 0, StampOf(kDay), StampOf(kDay.addDays(1)), 1);
    AppointmentEditorModel m;
    QVERIFY(m.Activate(Serial(kDay)));
    QVERIFY(m.AllDay);
    QVERIFY(!m.TimeFrameVisible);
    QCOMPARE(m.AppoTimes[0], StampOf(kDay));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay) + 1440);
    QVERIFY(m.AlarmListAllDay);
  }

  void timeBoxesKeepTheirBounds_data() {
    QTest::addColumn<bool>("hour");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("shown");
    QTest::newRow("start hour 30") << true << 0 << "30" << "23" << "23:00-23:00/00:00";
    QTest::newRow("start minute 75") << false << 0 << "75" << "55" << "10:55-11:00/00:05";
    QTest::newRow("start minute 17") << false << 0 << "17" << "17" << "10:15-11:00/00:45";
    QTest::newRow("end hour 30") << true << 1 << "30" << "24" << "10:00-24:00/14:00";
    QTest::newRow("end hour below 0") << true << 1 << "-3" << "00" << "10:00-10:00/00:00";
    QTest::newRow("duration hours 30") << true << 2 << "30" << "30" << "10:00-24:00/14:00";
    QTest::newRow("duration minutes 75") << false << 2 << "75" << "55" << "10:00-11:55/01:55";
  }
  void timeBoxesKeepTheirBounds() {
    QFETCH(bool, hour);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    HandOver(-1, 0, StampOf(kDay, 10), StampOf(kDay, 11));
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    std::string text = typed.toStdString();
    QVERIFY(hour ? m.ValidateHH(box, text) : m.ValidateNN(box, text));
    QCOMPARE(QString::fromStdString(text), kept);
    QCOMPARE(QString::fromStdString(Shown(m)), shown);
    QCOMPARE(CALENDAR::AppoSelStart, StampOf(kDay, 10));
  }

  void aTextThatIsNoNumberKeepsTheFocus() {
    HandOver(-1, 0, StampOf(kDay, 10), StampOf(kDay, 11));
    frmAppointment form(0);
    form.show();
    form.Form_Activate();
    form.ctlHH[0]->setFocus();
    form.ctlHH[0]->setText("1x");
    QVERIFY(!form.ValidateTimeBox(form.ctlHH[0]));
    QCOMPARE(form.model.AppoTimes[0], StampOf(kDay, 10));
    form.ctlHH[0]->setText("30");
    QVERIFY(form.ValidateTimeBox(form.ctlHH[0]));
    QCOMPARE(form.ctlHH[0]->text(), QString("23"));
    QCOMPARE(form.SliderHH0->value(), 23);
    form.ctlNN[1]->setText("75");
    QVERIFY(form.ValidateTimeBox(form.ctlNN[1]));
    QCOMPARE(form.ctlNN[1]->text(), QString("55"));
    QCOMPARE(form.model.AppoTimes[1], StampOf(kDay, 23, 55));
  }

  void slidersReachMidnight() {
    HandOver(-1, 0, StampOf(kDay, 10), StampOf(kDay, 12));
    frmAppointment form(0);
    form.show();
    form.Form_Activate();
    // The start slider to 23 with a length of 02:00 ends at 24:00.
    form.SliderHH0->setValue(23);
    QCOMPARE(QString::fromStdString(Shown(form.model)), QString("23:00-24:00/01:00"));
    QCOMPARE(form.model.AppoTimes[1], StampOf(kDay.addDays(1)));
    QCOMPARE(form.SliderHH1->value(), 24);
    // The end slider at 24 with a minute above 0 is 24:00 as well.
    AppointmentEditorModel m;
    HandOver(-1, 0, StampOf(kDay, 10), StampOf(kDay, 11));
    QVERIFY(m.Activate(0));
    m.SliderHH = {10, 24};
    m.SliderNN = {0, 6};
    m.TimesFromSliders(1);
    QCOMPARE(m.AppoTimes[1], StampOf(kDay.addDays(1)));
    QCOMPARE(Shown(m), std::string("10:00-24:00/14:00"));
    QCOMPARE(m.SliderNN[1], 0);
  }

  void durationStepsStopAtMidnightAndAtTheStart() {
    HandOver(-1, 0, StampOf(kDay, 23, 40), StampOf(kDay, 23, 50));
    frmAppointment form(0);
    form.show();
    form.Form_Activate();
    QCOMPARE(form.tmrDuration->interval(), 180);
    form.cmdDuration_MouseDown(1);
    QVERIFY(form.tmrDuration->isActive());
    QCOMPARE(form.ctlNN[1]->text(), QString("55"));
    for (int i = 0; i < 4; ++i) form.tmrDuration_Timer();
    QCOMPARE(form.ctlHH[1]->text(), QString("24"));
    QCOMPARE(form.model.AppoTimes[1], StampOf(kDay.addDays(1)));
    form.cmdDuration_MouseUp();
    QVERIFY(!form.tmrDuration->isActive());

    // Down to a start that lies off the 5-minute marks.
    HandOver(-1, 0, StampOf(kDay, 10, 3), StampOf(kDay, 10, 22));
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    m.DurationButton = 0;
    m.StepDuration();
    QCOMPARE(m.AppoTimes[1], StampOf(kDay, 10, 15));
    for (int i = 0; i < 5; ++i) m.StepDuration();
    QCOMPARE(m.AppoTimes[1], StampOf(kDay, 10, 3));
    QCOMPARE(Shown(m), std::string("10:03-10:03/00:00"));
  }

  void allDayGivesBackTheTimesOnTheNewDate() {
    HandOver(-1, 0, StampOf(kDay, 10), StampOf(kDay, 11, 30));
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    m.ctlAllday_Click(true);
    QCOMPARE(m.AppoTimes[0], StampOf(kDay));
    m.ctlAllday_Click(false);
    QCOMPARE(m.AppoTimes[0], StampOf(kDay, 10));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay, 11, 30));

    m.ctlAllday_Click(true);
    m.SetDate(Serial(kDay.addDays(2)));
    m.ctlAllday_Click(false);
    QCOMPARE(m.AppoTimes[0], StampOf(kDay.addDays(2), 10));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay.addDays(2), 11, 30));

    // A date change keeps the length; a time typed afterwards stays on the new date.
    m.SetDate(Serial(kDay.addDays(-1)));
    QCOMPARE(m.AppoTimes[0], StampOf(kDay.addDays(-1), 10));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay.addDays(-1), 11, 30));
    std::string text = "14";
    QVERIFY(m.ValidateHH(1, text));
    QCOMPARE(m.AppoTimes[1], StampOf(kDay.addDays(-1), 14, 30));
  }

  void okFromMidnightToMidnightSavesAnAllDayAppointment() {
    HandOver(-1, 0, StampOf(kDay, 10), StampOf(kDay, 11));
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    std::string t = "0";
    QVERIFY(m.ValidateHH(0, t));
    t = "24";
    QVERIFY(m.ValidateHH(1, t));
    m.Subject = "Holiday";
    QVERIFY(m.cmdOK_Click());
    QVERIFY(m.AllDay);
    QVERIFY(!m.TimeFrameVisible);
    QCOMPARE(Global::DialogResult.toDouble(), Serial(kDay));
    QVERIFY(Sections::CalReload);
    const std::vector<StoredRow> rows = RowsOfSection(12);
    QCOMPARE(rows.size(), size_t{1});
    const std::vector<Variant> f = StoredFields(rows[0].fPK);
    QCOMPARE(f[CALENDAR::fldAllDay].toText(), std::string("1"));
    QCOMPARE(f[CALENDAR::fldStart].toText(), std::to_string(StampOf(kDay)));
    QCOMPARE(f[CALENDAR::fldEnd].toText(), std::to_string(StampOf(kDay) + 1440));
    QCOMPARE(f[CALENDAR::fldSubject].toText(), std::string("Holiday"));
  }

  void openingWithoutChangesWritesNothing() {
    CALENDAR::AppointmentInput in = SingleInput(StampOf(kDay, 10), StampOf(kDay, 11), "Dentist");
    in.isPrivate = true;
    in.alarm = true;
    in.alarmLead = 15;
    const int32_t pk = SaveNewAppointment(in);
    Sections::CalReload = false;
    const std::string before = RowsOfSection(12)[0].fEtx;

    HandOver(0, pk, StampOf(kDay, 8), StampOf(kDay, 9));  // the calendar's selection is replaced
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    QCOMPARE(m.AppoTimes[0], StampOf(kDay, 10));
    QCOMPARE(m.Subject, std::string("Dentist"));
    QVERIFY(m.Private);
    QVERIFY(m.Alarm);
    QCOMPARE(m.AlarmIndex, 3);
    QVERIFY(m.cmdOK_Click());
    QVERIFY(!Sections::CalReload);
    QCOMPARE(RowsOfSection(12)[0].fEtx, before);
    QCOMPARE(Global::DialogResult.toDouble(), Serial(kDay) + 10.0 / 24);
  }

  // A stored alarm whose lead no list entry carries survives an OK.
  void anAlarmOfAnotherLeadIsKept() {
    CALENDAR::AppointmentInput in = SingleInput(StampOf(kDay, 10), StampOf(kDay, 11), "Imported");
    in.alarm = true;
    in.alarmLead = 7;
    const int32_t pk = SaveNewAppointment(in);
    HandOver(0, pk, 0, 0);
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    QCOMPARE(m.AlarmLead(), 7);
    m.Subject = "Imported, edited";
    QVERIFY(m.cmdOK_Click());
    const std::vector<Variant> f = StoredFields(pk);
    QCOMPARE(f[CALENDAR::fldAlarmTime].toText(), std::to_string(StampOf(kDay, 9, 53)));
  }

  void escClearsTheReloadAndTheResult() {
    Sections::CalReload = true;
    frmAppointment form(Serial(kDay));
    form.show();
    form.Form_Activate();
    form.cmdEsc_Click();
    QCOMPARE(form.result(), int{QDialog::Rejected});
    QVERIFY(!Sections::CalReload);
    QVERIFY(Global::DialogResult.isString());
    QCOMPARE(Global::DialogResult.str(), std::string());
    QVERIFY(RowsOfSection(12).empty());
  }

  void theTitleBarsCloseTouchesNothing() {
    Sections::CalReload = true;
    frmAppointment form(Serial(kDay));
    form.show();
    form.Form_Activate();
    QVERIFY(form.secureTyping.Handle() != 0);
    form.close();
    QVERIFY(Sections::CalReload);
    QCOMPARE(Global::DialogResult.str(), std::string("untouched"));
    QCOMPARE(form.secureTyping.Handle(), qve::HHOOK{0});
  }

  void openingASeriesShowsTheOccurrence() {
    const std::string rule = CALENDAR::MakeRedoString(1, 1, 16, 1, DayNumberOf(kDay), DayNumberOf(QDate(2005, 3, 9)));
    const int32_t pk = SaveNewAppointment(
        SeriesInput(StampOf(kDay, 10), StampOf(kDay, 11, 15), rule, kDay, QDate(2005, 3, 9), 1, RecurrencePanel::modeWeekly));
    const QDate occurrence(2005, 2, 23);
    HandOver(0, pk, StampOf(occurrence, 10), 0);
    frmAppointment form(0);
    form.show();
    form.Form_Activate();
    const AppointmentEditorModel& m = form.model;
    QCOMPARE(m.AppoTimes[0], StampOf(occurrence, 10));
    QCOMPARE(m.AppoTimes[1], StampOf(occurrence, 11, 15));
    QVERIFY(!m.DateEnabled);
    QVERIFY(!form.ctlDate->isEnabled());
    QCOMPARE(m.Panel.RedoMode, int16_t{RecurrencePanel::modeWeekly});
    QCOMPARE(m.Panel.SeriesCount, 5);
    QVERIFY(form.Redo[1]->isChecked());
    QVERIFY(form.RedoWD[2]->isChecked());
    QCOMPARE(form.occ->text(), QString("5"));
    QCOMPARE(form.height(), qve::TwipsToPixels(RecurrencePanel::kHeightWithRule));
    QVERIFY(form.RedoEndFrame->isVisibleTo(&form));
    QVERIFY(form.RedoFrW->isVisibleTo(&form));
    QVERIFY(!form.RedoAltFrame->isVisibleTo(&form));
  }

  // Decision: No to message 11 closes the editor as Cancel; Yes treats it as new.
  void aVanishedRowAsksMessage11() {
    {
      MsgBoxScript script;
      script.expect(Text(11), qve::vbNo);
      HandOver(0, 424242, StampOf(kDay, 10), StampOf(kDay, 11));
      Sections::CalReload = true;
      frmAppointment form(0);
      form.show();
      form.Form_Activate();
      QVE_VERIFY_SCRIPT(script);
      QVERIFY(!form.isVisible());
      QCOMPARE(form.result(), int{QDialog::Rejected});
      QCOMPARE(Global::DialogResult.str(), std::string());
      QVERIFY(!Sections::CalReload);
    }
    MsgBoxScript script;
    script.expect(Text(11), qve::vbYes);
    HandOver(0, 424242, StampOf(kDay, 10), StampOf(kDay, 11));
    AppointmentEditorModel m;
    QVERIFY(m.Activate(0));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(CALENDAR::AppoIsNew, int16_t{-1});
    QCOMPARE(m.AppoTimes[0], StampOf(kDay, 10));
    m.Subject = "Again";
    QVERIFY(m.cmdOK_Click());
    QCOMPARE(RowsOfSection(12).size(), size_t{1});
  }

  void weeklyWithoutAWeekdayStaysOpen() {
    frmAppointment form(Serial(kDay));
    form.show();
    form.Form_Activate();
    form.Redo[1]->setChecked(true);
    QCOMPARE(form.model.Panel.RedoMode, int16_t{RecurrencePanel::modeWeekly});
    QCOMPARE(form.height(), qve::TwipsToPixels(RecurrencePanel::kHeightWithRule));
    form.model.Panel.RedoWeekdays.fill(0);
    MsgBoxScript script;
    script.expect(Text(10));
    form.cmdOK_Click();
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(form.isVisible());
    QVERIFY(RowsOfSection(12).empty());
    form.Redo[0]->setChecked(true);
    QCOMPARE(form.height(), qve::TwipsToPixels(RecurrencePanel::kHeightWithoutRule));
    QVERIFY(!form.RedoEndFrame->isVisibleTo(&form));
  }

  void aWeeklySeriesSavedThroughTheWindow() {
    frmAppointment form(Serial(kDay));
    form.show();
    form.Form_Activate();
    form.Redo[1]->setChecked(true);
    QCOMPARE(form.occ->text(), QString("5"));
    form.occ->setText("3");
    QCOMPARE(form.ctlDateEndRedo->date(), QDate(2005, 2, 23));
    form.RedoWD[4]->click();  // Friday as well
    QCOMPARE(form.ctlDateEndRedo->date(), QDate(2005, 2, 16));
    form.cmdOK_Click();
    QCOMPARE(form.result(), int{QDialog::Accepted});
    const std::vector<StoredRow> rows = RowsOfSection(12);
    QCOMPARE(rows.size(), size_t{1});
    const std::string rule = StoredFields(rows[0].fPK)[CALENDAR::fldRedoString].toText();
    QCOMPARE(rule, CALENDAR::MakeRedoString(1, 1, 16 + 64, 1, DayNumberOf(kDay), DayNumberOf(QDate(2005, 2, 16))));
  }

  void theFramesOfEachForm() {
    frmAppointment form(Serial(QDate(2005, 1, 20)));
    form.show();
    form.Form_Activate();
    form.Redo[2]->setChecked(true);
    QVERIFY(form.RedoAltFrame->isVisibleTo(&form));
    QVERIFY(form.RedoFrD0->isVisibleTo(&form) && form.RedoFrD1->isVisibleTo(&form));
    QVERIFY(form.QQ[0]->isEnabled());
    form.RedoAlt[1]->setChecked(true);
    QVERIFY(!form.QQ[0]->isEnabled());
    QCOMPARE(form.model.Panel.PanelKind, int16_t{3});

    form.Redo[3]->setChecked(true);
    QCOMPARE(form.lblRedoM0->text().simplified(), QString("day 20 every month(s)"));
    QVERIFY(form.RedoFrM0->isEnabled() && !form.RedoFrM1->isEnabled());
    QVERIFY(!form.RedoFrD0->isVisibleTo(&form));
    QVERIFY(form.RedoFrM0->x() == form.RedoFrM1->x() && form.RedoFrM0->y() < form.RedoFrM1->y());
    form.RedoAlt[1]->setChecked(true);
    QVERIFY(!form.RedoFrM0->isEnabled() && form.RedoFrM1->isEnabled());
    QCOMPARE(form.cboRedoWhen[0]->currentText(), QString("third"));
    QCOMPARE(form.cboRedoWeekday[0]->currentText(), QString("Thursday"));
    QVERIFY(form.ctlDateStartRedo->isEnabled());

    form.Redo[4]->setChecked(true);
    QCOMPARE(form.lblRedoY0->text(), QString(" Every  January  20"));
    QVERIFY(!form.ctlDateStartRedo->isEnabled());
    QCOMPARE(form.cboRedoMonth1->currentText(), QString("January"));
    QCOMPARE(form.RedoWD[0]->text(), QString("M"));  // the week from Monday
    // No caption of the panel runs past the window's edge.
    for (QWidget* w : form.findChildren<QWidget*>())
      if (w->isVisibleTo(&form)) QVERIFY2(w->mapTo(&form, QPoint(w->width(), 0)).x() <= form.width(), qPrintable(w->objectName()));
  }

  // Typed keys: the hook writes letters and digits into the focused box itself; the keys
  // it leaves alone reach the count box's filter.
  void typingUnderTheHook() {
    frmAppointment form(Serial(kDay));
    QVERIFY(ShowActive(&form));
    form.Form_Activate();
    QVERIFY(form.secureTyping.Handle() != 0);
    TypeText(&form, "Dentist 2");
    QCOMPARE(form.ctlSubject->toPlainText(), QString("Dentist 2"));

    form.Redo[2]->setChecked(true);  // daily
    form.occ->setFocus();
    form.occ->selectAll();
    TypeText(&form, "12");
    QCOMPARE(form.occ->text(), QString("12"));
    QCOMPARE(form.model.Panel.SeriesCount, 12);
    QCOMPARE(form.ctlDateEndRedo->date(), QDate(2005, 2, 20));

    MsgBoxScript script;
    script.expect(Text(12));
    form.occ->selectAll();
    PressKey(&form, Qt::Key_Backspace);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(form.occ->text(), QString("1"));
    QCOMPARE(form.model.Panel.SeriesCount, 1);
    PressKey(&form, Qt::Key_0, Qt::KeypadModifier);  // the keypad passes the hook: "1" then "0"
    QCOMPARE(form.occ->text(), QString("10"));
    QCOMPARE(form.model.Panel.SeriesCount, 10);
  }

  // Not a check: with QVE_SCREENSHOTS set, pictures of the editor for a person to look at.
  void screenshots() {
    const QByteArray dir = qgetenv("QVE_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("QVE_SCREENSHOTS not set");
    frmAppointment form(Serial(kDay));
    form.show();
    form.Form_Activate();
    form.grab().save(QString::fromUtf8(dir) + "/appointment-none.png");
    form.Redo[1]->setChecked(true);
    form.grab().save(QString::fromUtf8(dir) + "/appointment-weekly.png");
    form.Redo[3]->setChecked(true);
    form.RedoAlt[1]->setChecked(true);
    form.grab().save(QString::fromUtf8(dir) + "/appointment-monthly.png");
    form.Redo[4]->setChecked(true);
    form.grab().save(QString::fromUtf8(dir) + "/appointment-yearly.png");
    form.Redo[2]->setChecked(true);
    form.grab().save(QString::fromUtf8(dir) + "/appointment-daily.png");
  }
};

QVE_TEST_MAIN(frmAppointmentTest)
#include "frmAppointment_test.moc"
