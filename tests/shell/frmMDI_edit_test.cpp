// The Edit menu's Copy, Cut and Paste on the focused box, and the clipboard wipe timer.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "shell/frmMDI.h"
#include "support/test_main.h"

class frmMDI_edit_test : public QObject {
  Q_OBJECT

  std::unique_ptr<frmMDI> mdi;
  QLineEdit* box = nullptr;

 private slots:
  void init() {
    mdi = std::make_unique<frmMDI>();
    box = new QLineEdit(mdi->pBox);
    mdi->pBox->layout()->addWidget(box);
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(mdi.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    box->setText("Hello World");
    box->setSelection(6, 5);
    QApplication::clipboard()->setText("earlier text");
  }
  void cleanup() { mdi.reset(); }

  void copyPutsTheSelectionAndStartsTheWipe() {
    QVERIFY(!mdi->timerClipboard->isActive());
    mdi->mnuEditCopy_Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("World"));
    QCOMPARE(box->text(), QString("Hello World"));
    QVERIFY(mdi->timerClipboard->isActive());
  }

  void copyWithoutSelectionLeavesTheClipboardEmpty() {
    box->deselect();
    mdi->mnuEditCopy_Click();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
  }

  void cutRemovesTheSelection() {
    mdi->mnuEditCut_Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("World"));
    QCOMPARE(box->text(), QString("Hello "));
    QVERIFY(mdi->timerClipboard->isActive());
  }

  void pasteReplacesTheSelectionAndLeavesTheTimer() {
    mdi->mnuEditPaste_Click();
    QCOMPARE(box->text(), QString("Hello earlier text"));
    QVERIFY(!mdi->timerClipboard->isActive());
  }

  // A hidden entry (a passphrase box) gives nothing away.
  void passwordBoxIsNotCopied() {
    box->setEchoMode(QLineEdit::Password);
    box->selectAll();
    mdi->mnuEditCopy_Click();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    mdi->mnuEditCut_Click();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
  }

  void wipeTickEmptiesTheClipboardAndStops() {
    mdi->mnuEditCopy_Click();
    mdi->timerClipboard_Timer();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QVERIFY(!mdi->timerClipboard->isActive());
  }
};

QVE_TEST_MAIN(frmMDI_edit_test)
#include "frmMDI_edit_test.moc"
