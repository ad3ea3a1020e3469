// The Edit menu's Copy, Cut and Paste on the focused box, and the clipboard wipe timer,
// through the main window's menu items.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "platform/maskededit.h"
#include "shell/ControlClipboard.h"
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
    mdi->timerClipboard->stop();  // one timer for the whole program
  }
  void cleanup() { mdi.reset(); }

  void copyPutsTheSelectionAndStartsTheWipe() {
    QVERIFY(!mdi->timerClipboard->isActive());
    mdi->mnuEditCopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("World"));
    QCOMPARE(box->text(), QString("Hello World"));
    QVERIFY(mdi->timerClipboard->isActive());
  }

  void copyWithoutSelectionLeavesTheClipboardEmpty() {
    box->deselect();
    mdi->mnuEditCopy->trigger();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
  }

  void cutRemovesTheSelection() {
    mdi->mnuEditCut->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("World"));
    QCOMPARE(box->text(), QString("Hello "));
    QVERIFY(mdi->timerClipboard->isActive());
  }

  void pasteReplacesTheSelectionAndLeavesTheTimer() {
    mdi->mnuEditPaste->trigger();
    QCOMPARE(box->text(), QString("Hello earlier text"));
    QVERIFY(!mdi->timerClipboard->isActive());
  }

  // A passphrase entry gives nothing away.
  void maskedEntryIsNotCopied() {
    auto* secret = new qve::MaskedLineEdit(mdi->pBox);
    mdi->pBox->layout()->addWidget(secret);
    secret->ReplaceSelection("hidden words");
    secret->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(secret));
    secret->selectAll();
    mdi->mnuEditCopy->trigger();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    mdi->mnuEditCut->trigger();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
  }

  // A locked, copyable entry (a password shown masked) gives its selected part to Copy,
  // which arms the wipe; its shown text stays the mask and keys do not change it.
  void copyableMaskedEntryCopiesItsSelection() {
    auto* secret = new qve::MaskedLineEdit(mdi->pBox);
    mdi->pBox->layout()->addWidget(secret);
    secret->ReplaceSelection("pass word");
    secret->SetEntryCopyable(true);
    secret->setReadOnly(true);
    secret->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(secret));
    secret->setSelection(2, 4);
    mdi->mnuEditCopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("ss w"));
    QVERIFY(mdi->timerClipboard->isActive());
    QCOMPARE(secret->text(), QString("?????????"));
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete}) QTest::keyClick(secret, k);
    QTest::keyClick(secret, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(secret->EntryBytes() == std::string("pass word"));
    mdi->mnuEditPaste->trigger();
    QVERIFY(secret->EntryBytes() == std::string("pass word"));
  }

  void wipeTickEmptiesTheClipboardAndStops() {
    mdi->mnuEditCopy->trigger();
    mdi->timerClipboard_Timer();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QVERIFY(!mdi->timerClipboard->isActive());
  }
};

QVE_TEST_MAIN(frmMDI_edit_test)
#include "frmMDI_edit_test.moc"
