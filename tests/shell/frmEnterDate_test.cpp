// The date dialog: its range, the ticked box at every showing, and what OK, Cancel, Esc
// and the close box hand over.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "platform/modal.h"
#include "platform/variant.h"
#include "shell/frmEnterDate.h"
#include "store/GlobalShared.h"
#include "support/keyboard.h"
#include "support/test_main.h"

namespace {

enum class Way { CancelButton, EscKey, CloseBox };

}  // namespace

Q_DECLARE_METATYPE(Way)

class FrmEnterDateTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { qve::SetModalDriver(nullptr); }

  void pickerRangeIsDaySerials9185To61833() {
    QCOMPARE(qve::SerialToDate(9185), QDate(1925, 2, 22));
    QCOMPARE(qve::SerialToDate(61833), QDate(2069, 4, 15));
    frmEnterDate dialog;
    QCOMPARE(dialog.ctlDate->minimumDate(), QDate(1925, 2, 22));
    QCOMPARE(dialog.ctlDate->maximumDate(), QDate(2069, 4, 15));
    dialog.ctlDate->setDate(QDate(1925, 2, 21));
    QCOMPARE(dialog.ctlDate->date(), QDate(1925, 2, 22));
    dialog.ctlDate->setDate(QDate(2069, 4, 16));
    QCOMPARE(dialog.ctlDate->date(), QDate(2069, 4, 15));
    // The picker shows the year in full.
    QVERIFY(dialog.ctlDate->displayFormat().contains("yyyy"));
  }

  void okHandsOverTheDateAndTheBox_data() {
    QTest::addColumn<bool>("untick");
    QTest::newRow("ticked") << false;
    QTest::newRow("unticked") << true;
  }

  void okHandsOverTheDateAndTheBox() {
    QFETCH(bool, untick);
    Global::ArchiveDeleted = untick;  // the opposite of what OK must give
    QString caption;
    bool tickedAtShow = false;
    qve::SetModalDriver([&](QWidget* form) {
      auto* d = qobject_cast<frmEnterDate*>(form);
      QVERIFY(d);
      QVERIFY(ShowActive(d));
      caption = d->windowTitle();
      tickedAtShow = d->chkArchive->isChecked();
      if (untick) d->chkArchive->click();
      PressKey(d, Qt::Key_Return);
    });
    frmEnterDate dialog;
    dialog.lblDate->setText("Archive appointments prior to:");
    dialog.ctlDate->setDate(QDate(2024, 3, 1));
    qve::RunModal(&dialog);
    QVERIFY(tickedAtShow);
    QCOMPARE(caption, QStringLiteral("Quorvane"));
    QVERIFY(Global::DialogResult.isDate());
    QCOMPARE(Global::DialogResult.dateSerial(), 45352.0);  // 2024-03-01
    QCOMPARE(Global::ArchiveDeleted, !untick);
  }

  void everyShowingStartsTicked() {
    {
      frmEnterDate first;
      first.chkArchive->setChecked(false);
    }
    frmEnterDate second;
    QVERIFY(second.chkArchive->isChecked());
  }

  void cancelGivesZeroAndKeepsTheBoxChoice_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("archiveBefore");
    QTest::newRow("Cancel") << Way::CancelButton << true;
    QTest::newRow("Esc") << Way::EscKey << false;
    QTest::newRow("close box") << Way::CloseBox << true;
  }

  void cancelGivesZeroAndKeepsTheBoxChoice() {
    QFETCH(Way, way);
    QFETCH(bool, archiveBefore);
    Global::ArchiveDeleted = archiveBefore;
    Global::DialogResult = qve::Variant::Date(45000);
    qve::SetModalDriver([&](QWidget* form) {
      auto* d = qobject_cast<frmEnterDate*>(form);
      QVERIFY(ShowActive(d));
      d->chkArchive->setChecked(!archiveBefore);
      if (way == Way::CancelButton) d->cmdCancel->click();
      if (way == Way::EscKey) PressKey(d, Qt::Key_Escape);
      if (way == Way::CloseBox) d->close();
      QVERIFY(!d->isVisible());
    });
    frmEnterDate dialog;
    qve::RunModal(&dialog);
    QVERIFY(!Global::DialogResult.isDate());
    QCOMPARE(Global::DialogResult.toDouble(), 0.0);
    QCOMPARE(Global::ArchiveDeleted, archiveBefore);
  }
};

QVE_TEST_MAIN(FrmEnterDateTest)
#include "frmEnterDate_test.moc"
