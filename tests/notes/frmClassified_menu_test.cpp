// The confidential pane's boxes and the main window's box menu: a click selects the
// token under the caret, a right click opens the menu for it, and Copy of a masked field
// puts its clear text on the clipboard, which is wiped when the interval has run, while
// the box itself never holds the clear text.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "shell/ControlClipboard.h"
#include "shell/HookListview.h"
#include "shell/frmMDI.h"
#include "store/GlobalShared.h"
#include "support/classified_window.h"
#include "support/keyboard.h"
#include "support/test_main.h"

using namespace classified_window;

class frmClassified_menu_test : public QObject {
  Q_OBJECT

  Fixture f;
  std::unique_ptr<frmMDI> mdi;
  std::unique_ptr<frmClassified> w;

  QByteArray Kept() const { return QByteArray::fromStdString(Global::DialogResult.toText()); }

 private slots:
  void init() {
    f.Setup();
    Seed(1, {"Shop", "www.shop.example, backup", "me@shop.example", "hunter 2", ""});
    mdi = std::make_unique<frmMDI>();
    mdi->timerClipboard->stop();
    QApplication::clipboard()->setText("earlier text");
    Global::DialogResult = qve::Variant();
    w = std::make_unique<frmClassified>();
    QVERIFY(ShowActive(w.get()));
    w->cat_Click(1);
    mdi->mnuAddressBoxRC->hide();
  }
  void cleanup() {
    w.reset();
    mdi.reset();
    f.TearDown();
  }

  void copyOfMaskedField() {
    qve::MaskedLineEdit* box = w->MaskedBox(3);
    QCOMPARE(box->text(), QString("????????"));
    box->setCursorPosition(1);
    w->txtCtl_MouseDown(3, Qt::RightButton);
    QVERIFY(mdi->mnuAddressBoxRC->isVisible());
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(box));
    // The token around the caret, read from the entry; the box still shows the mask.
    QCOMPARE(Kept(), QByteArray("hunter 2"));
    QCOMPARE(box->selectedText(), QString("????????"));
    QCOMPARE(box->text(), QString("????????"));
    QVERIFY(mdi->mnuAddressBoxRCStripped->isVisible());  // a blank in other text
    mdi->mnuAddressBoxRC->hide();

    mdi->mnuAddressBoxRCcopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("hunter 2"));
    QVERIFY(mdi->timerClipboard->isActive());
    QCOMPARE(mdi->timerClipboard->interval(), ControlClipboard::kClipboardWipeMs);
    // The interval has run: the clipboard is wiped.
    mdi->timerClipboard->stop();
    ControlClipboard::timerClipboard_Timer();
    QCOMPARE(QApplication::clipboard()->text(), QString());
  }

  // The menu offers what the token is; an empty box opens none.
  void menuFitsTheToken_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<bool>("mail");
    QTest::addColumn<bool>("web");
    QTest::newRow("web address") << 1 << 3 << QByteArray("www.shop.example") << false << true;
    QTest::newRow("after the comma") << 1 << 20 << QByteArray("backup") << false << false;
    QTest::newRow("mail address") << 2 << 0 << QByteArray("me@shop.example") << true << false;
  }
  void menuFitsTheToken() {
    QFETCH(int, index);
    QFETCH(int, caret);
    QFETCH(QByteArray, kept);
    QFETCH(bool, mail);
    QFETCH(bool, web);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w->Box(index))) {
      QTextCursor c = plain->textCursor();
      c.setPosition(caret);
      plain->setTextCursor(c);
    } else {
      w->MaskedBox(index)->setCursorPosition(caret);
    }
    w->txtCtl_MouseDown(index, Qt::RightButton);
    QVERIFY(mdi->mnuAddressBoxRC->isVisible());
    QCOMPARE(Kept(), kept);
    QCOMPARE(mdi->mnuAddressBoxRCSendMail->isVisible(), mail);
    QCOMPARE(mdi->mnuAddressBoxRCwww->isVisible(), web);
    mdi->mnuAddressBoxRC->hide();
  }

  void emptyBoxOpensNoMenu() {
    Global::DialogResult = qve::Variant("before");
    w->txtCtl_MouseDown(4, Qt::RightButton);  // field 4: not used, empty
    w->txtCtl_MouseDown(5, Qt::RightButton);  // the notes: empty
    QVERIFY(!mdi->mnuAddressBoxRC->isVisible());
    QCOMPARE(Kept(), QByteArray("before"));
    // Only the box pressed last is subclassed; opening the editor gives it back.
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(w->txtNotes));
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) { e->cmdEsc_Click(); }));
    w->cmdEdit_Click();
    VERIFY_MODALS(script);
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(nullptr));
  }

  // A left click selects the token under the caret, as the menu would act on it.
  void clickSelectsToken() {
    auto* box = qobject_cast<QPlainTextEdit*>(w->Box(1));
    QTextCursor c = box->textCursor();
    c.setPosition(5);
    box->setTextCursor(c);
    w->txtCtl_Click(1);
    QCOMPARE(box->textCursor().selectedText(), QString("www.shop.example"));
  }
};

QVE_TEST_MAIN(frmClassified_menu_test)
#include "frmClassified_menu_test.moc"
