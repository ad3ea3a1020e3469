// The secure input box as callers reach it through CONTROLS::InputBoxSecure: what each
// way out hands back, and the typing hook that holds the keys while the box is in front.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "platform/cp1252.h"
#include "platform/hooks.h"
#include "platform/modal.h"
#include "shell/frmInputbox.h"
#include "store/GlobalShared.h"
#include "support/keyboard.h"
#include "support/test_main.h"

namespace {

enum class Way { OkButton, EnterKey, CancelButton, EscKey, CloseBox };

// Counts the key presses of letters that reach a widget.
class LetterKeyCounter : public QObject {
 public:
  explicit LetterKeyCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key >= Qt::Key_A && key <= Qt::Key_Z) ++letters;
    }
    return false;
  }
  int letters = 0;
};

}  // namespace

Q_DECLARE_METATYPE(Way)

class FrmInputboxTest : public QObject {
  Q_OBJECT

  // Shows every input box through `work`, after making it the active window.
  void Drive(std::function<void(frmInputbox*)> work) {
    qve::SetModalDriver([work](QWidget* form) {
      auto* box = qobject_cast<frmInputbox*>(form);
      QVERIFY(box);
      QVERIFY(ShowActive(box));
      work(box);
    });
  }

  static void Leave(frmInputbox* box, Way way) {
    switch (way) {
      case Way::OkButton: box->cmdOK->click(); break;
      case Way::EnterKey: PressKey(box, Qt::Key_Return); break;
      case Way::CancelButton: box->cmdCancel->click(); break;
      case Way::EscKey: PressKey(box, Qt::Key_Escape); break;
      case Way::CloseBox: box->close(); break;
    }
  }

 private slots:
  void init() { qve::ResetKeyStates(); }
  void cleanup() { qve::SetModalDriver(nullptr); }

  void answers_data() {
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("OK gives the text") << "" << "Shopping" << Way::OkButton << "Shopping" << false;
    QTest::newRow("Enter is OK") << "" << "Shopping" << Way::EnterKey << "Shopping" << false;
    QTest::newRow("blanks are kept") << "" << "  two  " << Way::OkButton << "  two  " << false;
    QTest::newRow("the default text") << "Memo 1" << "" << Way::OkButton << "Memo 1" << false;
    QTest::newRow("typed after the default") << "Memo" << "!" << Way::OkButton << "Memo!" << false;
    QTest::newRow("empty OK") << "" << "" << Way::OkButton << "" << false;
    QTest::newRow("Cancel") << "" << "Shopping" << Way::CancelButton << "" << true;
    QTest::newRow("Esc") << "Memo" << "x" << Way::EscKey << "" << true;
    QTest::newRow("close box") << "Memo" << "x" << Way::CloseBox << "" << true;
  }

  void answers() {
    QFETCH(QString, defaultText);
    QFETCH(QString, typed);
    QFETCH(Way, way);
    QFETCH(QString, answer);
    QFETCH(bool, cancelled);
    Global::DialogCancelled = !cancelled;
    Global::DialogResult = qve::Variant("stale");
    QString prompt, title;
    Drive([&](frmInputbox* box) {
      prompt = box->lblPrompt->text();
      title = box->windowTitle();
      box->txtInput->end(false);
      TypeText(box, typed);
      Leave(box, way);
    });
    const std::string result =
        CONTROLS::InputBoxSecure("Enter subject:", "Memo", qve::ToBytes(defaultText));
    QCOMPARE(qve::FromBytes(result), answer);
    QCOMPARE(Global::DialogCancelled, cancelled);
    QCOMPARE(qve::FromBytes(Global::DialogResult.toText()), answer);
    QCOMPARE(prompt, QStringLiteral("Enter subject:"));
    QCOMPARE(title, QStringLiteral("Memo"));
  }

  void textComesBackAsWindows1252Bytes() {
    // "é" and "€" are one byte each in the store's texts.
    Drive([](frmInputbox* box) {
      box->txtInput->setText(QString::fromUtf8("caf\u00e9 \u20ac"));
      box->cmdOK->click();
    });
    QCOMPARE(CONTROLS::InputBoxSecure("", "", ""), std::string("caf\xE9 \x80"));
  }

  void keysInFrontGoThroughTheHook() {
    frmInputbox box;
    LetterKeyCounter reached(box.txtInput);
    QVERIFY(ShowActive(&box));
    QVERIFY(box.secureTyping.Handle() != 0);
    TypeText(&box, "Ab1");
    QCOMPARE(box.txtInput->text(), QStringLiteral("Ab1"));
    // The hook typed the characters; their key-downs never reached the box.
    QCOMPARE(reached.letters, 0);
    QCOMPARE(box.TimerHook->interval(), 200);
    QVERIFY(box.TimerHook->isActive());

    // Another window in front: the next tick removes the hook, and keys go their
    // normal way.
    QWidget other;
    auto* elsewhere = new QLineEdit(&other);
    LetterKeyCounter reachedElsewhere(elsewhere);
    QVERIFY(ShowActive(&other));
    elsewhere->setFocus();
    box.TimerHook_Timer();
    QCOMPARE(box.secureTyping.Handle(), qve::HHOOK(0));
    TypeText(&other, "q");
    QCOMPARE(elsewhere->text(), QStringLiteral("q"));
    QCOMPARE(reachedElsewhere.letters, 1);

    // Back in front: the activation (or the next tick) puts the hook back.
    QVERIFY(ShowActive(&box));
    box.TimerHook_Timer();
    QVERIFY(box.secureTyping.Handle() != 0);
  }

  void closingRemovesTheHook() {
    QWidget other;
    auto* elsewhere = new QLineEdit(&other);
    LetterKeyCounter reached(elsewhere);
    Drive([](frmInputbox* box) {
      QVERIFY(box->secureTyping.Handle() != 0);
      box->cmdOK->click();
      QCOMPARE(box->secureTyping.Handle(), qve::HHOOK(0));
    });
    CONTROLS::InputBoxSecure("", "", "");
    QVERIFY(ShowActive(&other));
    elsewhere->setFocus();
    TypeText(&other, "z");
    QCOMPARE(reached.letters, 1);
    QCOMPARE(elsewhere->text(), QStringLiteral("z"));
  }
};

QVE_TEST_MAIN(FrmInputboxTest)
#include "frmInputbox_test.moc"
