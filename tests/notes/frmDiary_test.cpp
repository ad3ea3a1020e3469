// The diary window on a store file: the seven-day and one-day layouts, stepping by day and
// by week with the week reloaded exactly when it changes, choosing a panel's day, the
// month view's range, and the overlay editor storing a day only when it was changed.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "notes/DiaryRecord.h"
#include "notes/frmDiary.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "support/byte_text.h"
#include "support/fake_shell.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

double D(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }

// A shell whose overlay editor runs a scripted step in place of the user.
class EditorShell : public FakeShell {
 public:
  std::function<void(QWidget*)> editor;
  void ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool showSubject) override {
    FakeShell::ShowEditTextAt(control, topLeft, showSubject);
    if (editor) editor(control);
  }
};

QCheckBox* RecordChanged() { return Global::EditTextOwner->findChild<QCheckBox*>(QStringLiteral("recordChanged")); }

// The editor's ways out, as the user takes them.
void TypeAndOk(const std::string& text) {
  RecordChanged()->setChecked(true);
  Global::EditTextText = text;
  Global::DialogCancelled = false;
}
void OkWithoutKey() { Global::DialogCancelled = false; }
void Esc() {
  RecordChanged()->setChecked(false);
  Global::DialogCancelled = true;
}

// Wednesday 2001-02-07; the week (Sunday-first) runs from 2001-02-04 to 2001-02-10.
const QDateTime kToday(QDate(2001, 2, 7), QTime(10, 0));
const QDate kWeekStart(2001, 2, 4);

// Marks the shown week so a reload shows.
void Mark(frmDiary& w) {
  w.Week[0].Text = "mark";
  w.txtInput[0]->setPlainText("mark");
}
bool Reloaded(const frmDiary& w) { return w.Week[0].Text != "mark" && w.txtInput[0]->toPlainText() != "mark"; }

}  // namespace

class frmDiary_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  EditorShell shell_;

  std::unique_ptr<frmDiary> Open(int view = 1) {
    Startvariables::InitialDiaryView = static_cast<uint8_t>(view);
    auto w = std::make_unique<frmDiary>();
    w->resize(1200, 840);
    w->show();
    return w;
  }

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    qve::clock::SetFixed(kToday);
    SetShell(&shell_);
    shell_.editTextCalls.clear();
    shell_.editor = nullptr;
    Global::SkipEvents = false;
  }
  void cleanup() {
    SetShell(nullptr);
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
    Startvariables::InitialDiaryView = 1;
  }

  // The window opens on today's week, the panels filled from the rows.
  void loadShowsTodaysWeek() {
    DiaryRecord::DiaryPanel p{Cp("Zoë\r\nline 2"), "-1"};
    DiaryRecord::SaveDiaryEntry(p, D(2001, 2, 9));
    auto w = Open();
    QCOMPARE(w->windowTitle(), QString("DIARY"));
    QCOMPARE(w->CalDate(), kToday.date());
    QCOMPARE(*w->DiaryWeekStart, kWeekStart);
    QCOMPARE(w->txtInput[5]->toPlainText(), QString::fromUtf8("Zoë\nline 2"));
    QCOMPARE(w->txtInputTag(5), p.Tag);
    QCOMPARE(w->txtInputTag(4), std::string("-1"));
    QVERIFY(w->diaPeriod[1]->isChecked());
    QCOMPARE(w->calDate->minimumDate(), QDate(1986, 7, 15));
    QCOMPARE(w->calDate->maximumDate(), QDate(1986, 7, 15).addDays(30224));
  }

  // Seven panels in three rows of two and the seventh in the third column; the chosen
  // day's caption in blue, the others grey; the text box 8 px in and below the caption.
  void sevenDayLayout() {
    auto w = Open(1);
    for (int i = 0; i < 7; ++i) {
      QVERIFY(w->txtMargin[i]->isVisible());
      QCOMPARE(w->txtMargin[i]->text(), QLocale().toString(kWeekStart.addDays(i), QLocale::LongFormat));
      const QRect m = w->txtMargin[i]->geometry();
      const QRect t = w->txtInput[i]->geometry();
      QCOMPARE(t.x(), m.x() + 8);
      QCOMPARE(t.y(), m.y() + 18);
      const QColor caption = w->txtMargin[i]->palette().color(QPalette::WindowText);
      QCOMPARE(caption == QColor(0, 0, 255), i == 3);
    }
    // Columns overlap by one pixel; panel 6 stands in the third row of the third column.
    QCOMPARE(w->txtMargin[1]->x(), w->txtMargin[0]->x() + w->txtMargin[0]->width() - 1);
    QCOMPARE(w->txtMargin[2]->y(), w->txtMargin[0]->y() + w->txtMargin[0]->height() - 1);
    QCOMPARE(w->txtMargin[6]->y(), w->txtMargin[4]->y());
    QCOMPARE(w->txtMargin[6]->x(), w->txtMargin[1]->x() + w->txtMargin[1]->width() - 1);
    // The month view sits at the top of the third column, clear of the panels.
    QVERIFY(w->calDate->x() >= w->txtMargin[6]->x());
    QVERIFY(w->calDate->geometry().bottom() < w->txtMargin[6]->y() + 200);
  }

  // Only the chosen day's panel, with 30 px (450 twips) around its text box.
  void oneDayLayout() {
    auto w = Open(1);
    QTest::mouseClick(w->diaPeriod[0], Qt::LeftButton);
    QVERIFY(w->diaPeriod[0]->isChecked());
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(w->txtMargin[i]->isVisible(), i == 3);
      QCOMPARE(w->txtInput[i]->isVisible(), i == 3);
    }
    const QRect m = w->txtMargin[3]->geometry();
    const QRect t = w->txtInput[3]->geometry();
    QCOMPARE(t.x() - m.x(), 30);
    QCOMPARE(t.y() - m.y(), 30);
    QCOMPARE(m.right() - t.right(), 30);
    QCOMPARE(m.bottom() - t.bottom(), 30);
    QCOMPARE(m.x(), 120);  // 1800 twips
  }

  void stepping_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("7, up a week") << 1 << QDate(2001, 2, 7) << true << QDate(2001, 2, 14) << true;
    QTest::newRow("7, down a week") << 1 << QDate(2001, 2, 4) << false << QDate(2001, 1, 28) << true;
    QTest::newRow("1, up within the week") << 0 << QDate(2001, 2, 7) << true << QDate(2001, 2, 8) << false;
    QTest::newRow("1, up from the last day") << 0 << QDate(2001, 2, 10) << true << QDate(2001, 2, 11) << true;
    QTest::newRow("1, down from the first day") << 0 << QDate(2001, 2, 4) << false << QDate(2001, 2, 3) << true;
    QTest::newRow("1, down within the week") << 0 << QDate(2001, 2, 9) << false << QDate(2001, 2, 8) << false;
  }
  void stepping() {
    QFETCH(int, view);
    QFETCH(QDate, from);
    QFETCH(bool, up);
    QFETCH(QDate, to);
    QFETCH(bool, reloads);
    auto w = Open(view);
    w->SetCalDate(from);
    w->calDate_Click();
    Mark(*w);
    QTest::mouseClick(up ? w->diaMoveDayUp : w->diaMoveDayDown, Qt::LeftButton);
    QCOMPARE(w->CalDate(), to);
    QCOMPARE(Reloaded(*w), reloads);
    const int panel = DiaryRecord::WeekdayFromWeekStart(qve::DateToSerial(to)) - 1;
    QCOMPARE(w->txtMargin[panel]->text(), QLocale().toString(to, QLocale::LongFormat));
    if (view == 0) QVERIFY(w->txtMargin[panel]->isVisible());
  }

  // A click on the month view runs the same handling: another week is loaded.
  void monthViewChoosesTheWeek() {
    DiaryRecord::DiaryPanel p{"later", "-1"};
    DiaryRecord::SaveDiaryEntry(p, D(2001, 3, 1));  // a Thursday
    auto w = Open();
    w->calDate->setSelectedDate(QDate(2001, 3, 2));
    QCOMPARE(*w->DiaryWeekStart, QDate(2001, 2, 25));
    QCOMPARE(w->txtInput[4]->toPlainText(), QString("later"));
    QCOMPARE(w->txtMargin[5]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  }

  // A click on another panel of the week moves the month view there without a reload;
  // its caption turns blue and the others grey.
  void clickOnPanelChoosesItsDay() {
    auto w = Open();
    Mark(*w);
    QTest::mouseClick(w->txtMargin[5], Qt::LeftButton);
    QCOMPARE(w->CalDate(), QDate(2001, 2, 9));
    QVERIFY(!Reloaded(*w));
    QCOMPARE(w->txtMargin[5]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(w->txtMargin[3]->palette().color(QPalette::WindowText) != QColor(0, 0, 255));
    QVERIFY(shell_.editTextCalls.empty());
  }

  void editor_data() {
    QTest::addColumn<int>("way");  // 0 Esc, 1 OK without a key, 2 a key and OK, unchanged, 3 changed
    QTest::addColumn<bool>("stored");
    QTest::newRow("Esc") << 0 << false;
    QTest::newRow("OK without a key") << 1 << false;
    QTest::newRow("a key, OK, same text") << 2 << true;
    QTest::newRow("a key, OK, new text") << 3 << true;
  }
  void editor() {
    QFETCH(int, way);
    QFETCH(bool, stored);
    auto w = Open();
    QPlainTextEdit* box = w->txtInput[2];
    bool disabledWhileOpen = false;
    shell_.editor = [&](QWidget* control) {
      QCOMPARE(control, static_cast<QWidget*>(box));
      disabledWhileOpen = !box->isEnabled();
      QCOMPARE(Global::EditTextOwner.data(), static_cast<QWidget*>(w.get()));
      QCOMPARE(Global::EditTextMargin, qve::ToBytes(QLocale().toString(QDate(2001, 2, 6), QLocale::LongFormat)));
      QCOMPARE(Global::EditTextText, std::string());
      QCOMPARE(int(Global::EditTextButtonRow), 1);
      QVERIFY(!RecordChanged()->isChecked());
      if (way == 0) Esc();
      if (way == 1) OkWithoutKey();
      if (way == 2) TypeAndOk("");
      if (way == 3) TypeAndOk("Dentist\r\n9:00");
    };
    // The press chooses the panel's day, the release opens the editor over its box.
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QCOMPARE(w->CalDate(), QDate(2001, 2, 6));
    QCOMPARE(shell_.editTextCalls.size(), size_t(1));
    QCOMPARE(shell_.editTextCalls[0].topLeft, box->pos());  // no offsets: the shell places it
    QVERIFY(!shell_.editTextCalls[0].showSubject);
    QVERIFY(disabledWhileOpen);
    QVERIFY(box->isEnabled());
    const std::vector<StoredRow> rows = RowsOfSection(13);
    QCOMPARE(rows.size(), size_t(stored ? 1 : 0));
    QCOMPARE(w->txtInputTag(2), stored ? std::to_string(rows[0].fPK) : std::string("-1"));
    if (way == 3) {
      QCOMPARE(box->toPlainText(), QString("Dentist\n9:00"));
      QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(DiaryRecord::BuildRecord("Dentist\r\n9:00", D(2001, 2, 6))));
    }
  }

  // Changing a new day again while its week stays shown edits the same row.
  void secondEditStoresTheSameRow() {
    auto w = Open(0);
    QPlainTextEdit* box = w->txtInput[3];
    shell_.editor = [](QWidget*) { TypeAndOk("first"); };
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    shell_.editor = [](QWidget*) {
      QCOMPARE(Global::EditTextText, std::string("first"));
      TypeAndOk("second");
    };
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    const std::vector<StoredRow> rows = RowsOfSection(13);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(LongOf(rows[0].AE), 3);
    QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(DiaryRecord::BuildRecord("second", D(2001, 2, 7))));
  }

  // Keys typed into a panel's box by focus alone change nothing, stored or shown.
  void typingIntoAPanelStoresNothing() {
    auto w = Open();
    QPlainTextEdit* box = w->txtInput[1];
    box->setFocus();
    QTest::keyClicks(box, "abc");
    QCOMPARE(box->toPlainText(), QString());
    QVERIFY(RowsOfSection(13).empty());
    QVERIFY(shell_.editTextCalls.empty());
  }
  // Every caption fits its panel in both layouts (the longest long dates of a week in
  // September). With QVE_SHOT_DIR set the two layouts are saved there as pictures.
  void captionsFitBothLayouts() {
    qve::clock::SetFixed(QDateTime(QDate(2001, 9, 26), QTime(9, 0)));
    DiaryRecord::DiaryPanel p{"Dentist at 9:00\r\nThen the office.", "-1"};
    DiaryRecord::SaveDiaryEntry(p, D(2001, 9, 26));
    auto w = Open(1);
    const QByteArray dir = qgetenv("QVE_SHOT_DIR");
    for (int view : {1, 0}) {
      if (view == 0) QTest::mouseClick(w->diaPeriod[0], Qt::LeftButton);
      for (QLabel* m : w->txtMargin) {
        if (!m->isVisible()) continue;
        QVERIFY2(m->fontMetrics().horizontalAdvance(m->text()) < m->width() - 4, qPrintable(m->text()));
      }
      if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + (view == 1 ? "/diary-7.png" : "/diary-1.png"));
    }
  }
};

QVE_TEST_MAIN(frmDiary_test)
#include "frmDiary_test.moc"
