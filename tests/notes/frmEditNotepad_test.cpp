// The memo editor as the memo section opens it: the discard question, change tracking,
// Ctrl+Enter, the length limit of its boxes, the secure-typing hook and its category
// button.
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "notes/frmEditNotepad.h"
#include "notes/frmNotepad.h"
#include "platform/msgbox.h"
#include "shell/frmEditCategories.h"
#include "shell/frmInputbox.h"
#include "store/GlobalShared.h"
#include "support/byte_text.h"
#include "support/keyboard.h"
#include "support/memo_window.h"
#include "support/test_main.h"

using namespace memo_window;

class frmEditNotepad_test : public QObject {
  Q_OBJECT

  Fixture f;

 private slots:
  void init() { f.Setup(); }
  void cleanup() { f.TearDown(); }

  // Esc asks "Discard changes?" after any change, even one undone; No stays in the editor.
  void escAsksAfterAChange() {
    frmNotepad w;
    MsgBoxScript& messages = *f.messages;
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) { e->cmdEsc_Click(); });  // nothing changed: no question
    w.cmdEdit_Click();
    modals.editor([&](frmEditNotepad* e) {
      e->ctlSubject->setText("x");
      e->ctlSubject->setText("apple");
      messages.expect("Discard changes?", qve::vbNo);
      e->cmdEsc_Click();
      QVERIFY(e->isVisible());
      QCOMPARE(e->ctlSubject->text(), QString("apple"));
      messages.expect("Discard changes?", qve::vbYes);
      e->cmdEsc_Click();
      QVERIFY(!e->isVisible());
      QVERIFY(Global::DialogCancelled);
      QVERIFY(!w.recordChanged->isChecked());
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QVE_VERIFY_SCRIPT(messages);
    QCOMPARE(messages.buttons(), std::vector<int>({qve::vbYesNo, qve::vbYesNo}));
    QCOMPARE(LongOf(RowOf(f.apple).AE), 1);
  }

  // Every kind of change ticks recordChanged; Ctrl+Enter is OK, Enter breaks the line.
  void editorChangeTracking() {
    frmNotepad w;
    ModalScript modals;
    modals.editor([&](frmEditNotepad* e) {
      QVERIFY(!w.recordChanged->isChecked());
      e->ctlPrivate->click();
      QVERIFY(w.recordChanged->isChecked());
      w.recordChanged->setChecked(false);
      e->ctlCategory->setCurrentIndex(e->ctlCategory->findText("Work"));
      QVERIFY(w.recordChanged->isChecked());
      w.recordChanged->setChecked(false);
      e->ctlNote->setFocus();
      e->ctlNote->moveCursor(QTextCursor::End);
      QTest::keyClick(e->ctlNote, Qt::Key_Return);
      QVERIFY(w.recordChanged->isChecked());
      QVERIFY(e->isVisible());
      QTest::keyClick(e->ctlNote, Qt::Key_Return, Qt::ControlModifier);
      QVERIFY(!e->isVisible());
      QVERIFY(!Global::DialogCancelled);
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    const MemoRecord::MemoState& m = w.MemoState;
    QVERIFY(m.Private);
    QCOMPARE(m.Category, int16_t(kWork));
    QCOMPARE(m.Body, std::string("green\r\n"));
  }

  // The boxes take at most the 65000 characters a record field holds (a line break
  // counts two).
  void editorTextLimit() {
    frmNotepad w;
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) {
      e->ctlSubject->setText(QString(70000, 's'));
      QCOMPARE(e->ctlSubject->text().size(), 65000);
      e->ctlNote->setPlainText(QString(64998, 'n') + "\nxyz");
      QCOMPARE(e->Note().size(), size_t(65000));
      QCOMPARE(e->ctlNote->toPlainText(), QString(64998, 'n') + "\n");
      e->cmdOK_Click();
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(w.MemoState.Body.size(), size_t(65000));
  }

  // The hook is held while the editor is active, removed around the category editor and
  // on every way out.
  void editorHook() {
    frmNotepad w;
    ModalScript modals;
    modals.editor([&](frmEditNotepad* e) {
      QVERIFY(e->TimerHook->isActive());
      QCOMPARE(e->TimerHook->interval(), 200);
      QVERIFY(ShowActive(e));
      QVERIFY(e->secureTyping.Handle() != 0);
      // Another window in front: the next tick removes the hook; back in front, it returns.
      QWidget other;
      QVERIFY(ShowActive(&other));
      e->TimerHook_Timer();
      QCOMPARE(e->secureTyping.Handle(), qve::HHOOK(0));
      QVERIFY(ShowActive(e));
      e->TimerHook_Timer();
      QVERIFY(e->secureTyping.Handle() != 0);
      modals.then([e](QWidget* form) {
        QVERIFY(qobject_cast<frmEditCategories*>(form) != nullptr);
        QCOMPARE(e->secureTyping.Handle(), qve::HHOOK(0));
        QCOMPARE(Global::CategorySection, int32_t(14));
        qobject_cast<frmEditCategories*>(form)->cmdEsc_Click();
      });
      e->cmdEditCat_Click();
      QVERIFY(e->secureTyping.Handle() != 0);
      e->cmdOK_Click();
      QCOMPARE(e->secureTyping.Handle(), qve::HHOOK(0));
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
  }

  // The editor's category button: without a new category the memo goes to "Unfiled",
  // which counts as a change; a new one is chosen, and the window's boxes show it.
  void editorCategoryButton() {
    frmNotepad w;
    ModalScript modals;
    modals.editor([&](frmEditNotepad* e) {
      modals.then([](QWidget* form) { qobject_cast<frmEditCategories*>(form)->cmdOK_Click(); });
      e->cmdEditCat_Click();
      QCOMPARE(e->ctlCategory->currentText(), QString("Unfiled"));
      QVERIFY(w.recordChanged->isChecked());
      modals.then([&modals](QWidget* form) {
        auto* editor = qobject_cast<frmEditCategories*>(form);
        modals.name("Garden");
        editor->cmdNew_Click();
        editor->cmdOK_Click();
      });
      e->cmdEditCat_Click();
      QCOMPARE(e->ctlCategory->currentText(), QString("Garden"));
      e->cmdOK_Click();
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QVERIFY(w.cboCategories->findText("Garden") > 0);
    QVERIFY(w.cboCategory->findText("Garden") >= 0);
    // The filter lost its choice and the reload chose "All".
    QCOMPARE(w.cboCategories->currentText(), QString("All"));
    QCOMPARE(w.cboCategory->currentText(), QString("Garden"));
    QVERIFY(Shows(w, "apple"));
  }
};

QVE_TEST_MAIN(frmEditNotepad_test)
#include "frmEditNotepad_test.moc"
