// The overlay text editor as a section form uses it through Global::ShowEditTextAt with
// the shell's windows installed: where it lies, what it loads, when it ticks the owner's
// recordChanged, and what OK, Esc and the keys hand back.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "platform/cp1252.h"
#include "platform/hooks.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/ShellWindows.h"
#include "shell/frmEditText.h"
#include "store/GlobalShared.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

// A section form with the hidden check box and a day box the editor covers.
struct OwnerForm {
  QWidget window;
  QCheckBox* recordChanged = new QCheckBox(&window);
  QPlainTextEdit* dayBox = new QPlainTextEdit(&window);
  OwnerForm() {
    recordChanged->setObjectName("recordChanged");
    recordChanged->hide();
    window.resize(500, 400);
    dayBox->setGeometry(20, 30, 300, 150);
  }
};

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

class FrmEditTextTest : public QObject {
  Q_OBJECT

  ShellWindows shell_;
  OwnerForm* owner_ = nullptr;
  bool stillOpenAfterWork_ = false;

  // Sets up the hand-over as the diary does, then shows the editor over the day box;
  // `work` runs with the editor shown and active.
  void Edit(const std::string& text, std::function<void(frmEditText*)> work, uint8_t buttonRow = 1,
            int dx = 0, int dy = 0) {
    Global::EditTextOwner = &owner_->window;
    Global::EditTextText = text;
    Global::EditTextMargin = "Monday, March 4, 2024";
    Global::EditTextButtonRow = buttonRow;
    owner_->recordChanged->setChecked(false);
    stillOpenAfterWork_ = false;
    qve::SetModalDriver([this, work](QWidget* form) {
      auto* editor = qobject_cast<frmEditText*>(form);
      QVERIFY(editor);
      QVERIFY(ShowActive(editor));
      work(editor);
      stillOpenAfterWork_ = editor->isVisible();
    });
    Global::ShowEditTextAt(owner_->dayBox, false, dx, dy);
  }

  bool Changed() const { return owner_->recordChanged->isChecked(); }

 private slots:
  void init() {
    qve::ResetKeyStates();
    SetShell(&shell_);
    owner_ = new OwnerForm;
    QVERIFY(ShowActive(&owner_->window));
  }

  void cleanup() {
    qve::SetModalDriver(nullptr);
    SetShell(nullptr);
    delete owner_;
    owner_ = nullptr;
  }

  void liesOverTheBox_data() {
    QTest::addColumn<int>("buttonRow");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QRect>("expected");  // in the owner window's coordinates
    QTest::newRow("with the button row") << 1 << 0 << 0 << QRect(20, 30, 300, 175);
    QTest::newRow("without it") << 0 << 0 << 0 << QRect(20, 30, 300, 150);
    QTest::newRow("shifted by twips") << 1 << 150 << -300 << QRect(30, 10, 300, 175);
  }

  void liesOverTheBox() {
    QFETCH(int, buttonRow);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QRect, expected);
    QRect seen, text, esc, ok, margin;
    Edit("text", [&](frmEditText* e) {
      seen = QRect(owner_->window.mapFromGlobal(e->mapToGlobal(QPoint(0, 0))), e->size());
      text = e->txt->geometry();
      esc = e->cmdEsc->geometry();
      ok = e->cmdOK->geometry();
      margin = e->margin->geometry();
      QVERIFY(frmEditText::Shown() == e);
      QVERIFY(shell_.EditTextVisible());
      e->cmdOK->click();
    }, static_cast<uint8_t>(buttonRow), dx, dy);
    QCOMPARE(seen, expected);
    const int button = qve::TwipsToPixels(375);
    QCOMPARE(esc, QRect(0, expected.height() - button, esc.width(), button));
    QCOMPARE(ok, QRect(expected.width() - esc.width(), expected.height() - button, esc.width(), button));
    QCOMPARE(text, QRect(0, 0, expected.width(), expected.height() - button));
    QCOMPARE(margin, QRect(QPoint(0, 0), expected.size()));
    QVERIFY(!shell_.EditTextVisible());
    QCOMPARE(Global::EditTextSource.data(), static_cast<QWidget*>(owner_->dayBox));
  }

  void loadsTheTextAndTheSelection_data() {
    QTest::addColumn<int>("sourceStart");
    QTest::addColumn<int>("sourceLength");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("no selection: caret at the end") << 0 << 0 << 10 << 10;
    QTest::newRow("caret inside") << 4 << 0 << 4 << 4;
    QTest::newRow("selection") << 2 << 5 << 2 << 7;
    QTest::newRow("selection from 0") << 0 << 3 << 0 << 3;
  }

  void loadsTheTextAndTheSelection() {
    QFETCH(int, sourceStart);
    QFETCH(int, sourceLength);
    QFETCH(int, start);
    QFETCH(int, end);
    owner_->dayBox->setPlainText("other text");
    QTextCursor c = owner_->dayBox->textCursor();
    c.setPosition(sourceStart);
    c.setPosition(sourceStart + sourceLength, QTextCursor::KeepAnchor);
    owner_->dayBox->setTextCursor(c);
    QFont font("Courier New");
    owner_->dayBox->setFont(font);
    QString text, margin, family;
    int selStart = -1, selEnd = -1;
    bool focused = false;
    Edit("first\r\nline", [&](frmEditText* e) {
      text = e->txt->toPlainText();
      margin = e->margin->text();
      family = e->txt->font().family();
      selStart = e->txt->textCursor().selectionStart();
      selEnd = e->txt->textCursor().selectionEnd();
      focused = e->txt->hasFocus();
      e->cmdOK->click();
    });
    QCOMPARE(text, QStringLiteral("first\nline"));
    QCOMPARE(margin, QStringLiteral("Monday, March 4, 2024"));
    QCOMPARE(family, QFont("Courier New").family());
    QCOMPARE(selStart, start);
    QCOMPARE(selEnd, end);
    QVERIFY(focused);
    // Loading the text is no change of the user's; OK hands it back as it came.
    QVERIFY(!Changed());
    QCOMPARE(Global::EditTextText, std::string("first\r\nline"));
    QVERIFY(!Global::DialogCancelled);
  }

  void changesByTheUser_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("handedBack");
    QTest::newRow("letters and digits, then OK") << "type" << true << "Day Ab1";
    QTest::newRow("only cursor keys, then OK") << "cursor" << true << "Day";
    QTest::newRow("nothing typed, then OK") << "none" << false << "Day";
    QTest::newRow("Ctrl+Enter is OK") << "ctrlEnter" << true << "Day Ab1";
  }

  void changesByTheUser() {
    QFETCH(QString, action);
    QFETCH(bool, changed);
    QFETCH(QString, handedBack);
    Edit("Day", [&](frmEditText* e) {
      if (action == "type" || action == "ctrlEnter") TypeText(e, " Ab1");
      if (action == "cursor") {
        PressKey(e, Qt::Key_Left);
        PressKey(e, Qt::Key_Home);
      }
      if (action == "ctrlEnter") {
        PressKey(e, Qt::Key_Return, Qt::ControlModifier);
        return;
      }
      e->cmdOK->click();
    });
    QVERIFY(!stillOpenAfterWork_);
    QCOMPARE(Changed(), changed);
    QCOMPARE(qve::FromBytes(Global::EditTextText), handedBack);
    QVERIFY(!Global::DialogCancelled);
  }

  void typedKeysGoThroughTheHook() {
    LetterKeyCounter* reached = nullptr;
    qve::HHOOK held = 0;
    QString text;
    Edit("", [&](frmEditText* e) {
      held = e->secureTyping.Handle();
      reached = new LetterKeyCounter(e->txt);
      TypeText(e, "Secret");
      text = e->txt->toPlainText();
      QCOMPARE(reached->letters, 0);
      delete reached;
      e->cmdOK->click();
      QCOMPARE(e->secureTyping.Handle(), qve::HHOOK(0));
    });
    QVERIFY(held != 0);
    QCOMPARE(text, QStringLiteral("Secret"));
    // The hook's characters arrive as changes, not as keys: they count all the same.
    QVERIFY(Changed());
    QCOMPARE(Global::EditTextText, std::string("Secret"));
  }

  void ctrlShiftEnterIsNoOk() {
    bool open = false;
    Edit("a", [&](frmEditText* e) {
      PressKey(e, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
      open = e->isVisible();
      e->cmdEsc->click();
    });
    QVERIFY(open);
    QVERIFY(Global::DialogCancelled);
    QCOMPARE(Global::EditTextText, std::string("a"));
  }

  void escAsksOnlyWhenTheTextDiffers() {
    // Typed and deleted again: the same text, so no question; recordChanged is cleared.
    Edit("Day", [&](frmEditText* e) {
      TypeText(e, "xy");
      PressKey(e, Qt::Key_Backspace);
      PressKey(e, Qt::Key_Backspace);
      QVERIFY(Changed());
      MsgBoxScript script;
      PressKey(e, Qt::Key_Escape);
      QVE_VERIFY_SCRIPT(script);
    });
    QVERIFY(!stillOpenAfterWork_);
    QVERIFY(!Changed());
    QVERIFY(Global::DialogCancelled);
    QCOMPARE(Global::EditTextText, std::string("Day"));
  }

  void escAfterAChangeAsksMessageTwenty() {
    Edit("Day", [&](frmEditText* e) {
      TypeText(e, "!");
      {
        MsgBoxScript script;
        script.expect("Discard changes?", qve::vbNo);
        PressKey(e, Qt::Key_Escape);
        QVE_VERIFY_SCRIPT(script);
        QCOMPARE(script.buttons(), std::vector<int>{qve::vbYesNo});
      }
      // No: still open, nothing changed, the hook back in place.
      QVERIFY(e->isVisible());
      QVERIFY(Changed());
      QCOMPARE(e->txt->toPlainText(), QStringLiteral("Day!"));
      QVERIFY(e->secureTyping.Handle() != 0);
      MsgBoxScript script;
      script.expect("Discard changes?", qve::vbYes);
      e->cmdEsc->click();
      QVE_VERIFY_SCRIPT(script);
    });
    QVERIFY(!stillOpenAfterWork_);
    QVERIFY(!Changed());
    QVERIFY(Global::DialogCancelled);
    QCOMPARE(Global::EditTextText, std::string("Day"));
  }

  void aSecondRequestWhileOpenDoesNothing() {
    QPlainTextEdit other(&owner_->window);
    int editors = 0;
    qve::SetModalDriver([&](QWidget* form) {
      ++editors;
      auto* e = qobject_cast<frmEditText*>(form);
      QVERIFY(ShowActive(e));
      Global::ShowEditTextAt(&other, false, 0, 0);
      QCOMPARE(Global::EditTextSource.data(), static_cast<QWidget*>(owner_->dayBox));
      e->cmdOK->click();
    });
    Global::EditTextOwner = &owner_->window;
    Global::EditTextText = "";
    Global::ShowEditTextAt(owner_->dayBox, false, 0, 0);
    QCOMPARE(editors, 1);
  }
};

QVE_TEST_MAIN(FrmEditTextTest)
#include "frmEditText_test.moc"
