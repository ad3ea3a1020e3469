// Secure typing, the idle countdown and the clipboard wipe, driven through real key and
// mouse events of offscreen windows.
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "platform/clock.h"
#include "platform/hooks.h"
#include "platform/maskededit.h"
#include "shell/ControlClipboard.h"
#include "shell/LowLevelKeys.h"
#include "shell/TimeOutWatch.h"
#include "store/TimeOut.h"
#include "support/keyboard.h"
#include "support/test_main.h"

namespace {

// A line edit that records the key presses its own handler receives.
class SpyEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  QList<int> pressed;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    pressed << e->key();
    QLineEdit::keyPressEvent(e);
  }
};

// A protected window: a box, a masked box and an "&OK" button, with its secure-typing hook.
class ProtectedWindow : public QDialog {
 public:
  ProtectedWindow() : box(new SpyEdit(this)), masked(new qve::MaskedLineEdit(this)),
                      ok(new QPushButton(QStringLiteral("&OK"), this)), typing(this) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(masked);
    layout->addWidget(ok);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { ++clicks; });
  }
  SpyEdit* box;
  qve::MaskedLineEdit* masked;
  QPushButton* ok;
  LowLevelKeys::SecureTyping typing;
  int clicks = 0;
};

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }
bool ClipboardHas(bool (QMimeData::*has)() const) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && (data->*has)();
}

}  // namespace

class LowLevelKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProtectedWindow> w;

  // Presses Caps Lock when its state differs from `on`.
  static void SetCapsLock(QWidget* window, bool on) {
    if (LowLevelKeys::CapsLockOn() != on) PressKey(window, Qt::Key_CapsLock);
  }

 private slots:
  void init() {
    qve::ResetKeyStates();
    ControlClipboard::timerClipboard()->stop();
    QGuiApplication::clipboard()->clear();
    w = std::make_unique<ProtectedWindow>();
    QVERIFY(ShowActive(w.get()));
    w->box->setFocus();
    w->typing.TimerHook_Timer();
    QVERIFY(w->typing.Handle() != 0);
  }
  void cleanup() {
    if (w) SetCapsLock(w.get(), false);
    w.reset();
    ControlClipboard::RemoveEditKeys();
    qve::clock::UseRealClock();
    TimeOut::ModalBusy = false;
  }

  // --- secure typing -------------------------------------------------------------------

  void typedLetterLandsInTheBoxUnseenByIt() {
    TypeText(w.get(), QStringLiteral("ab"));
    QCOMPARE(w->box->text(), QStringLiteral("ab"));
    QVERIFY2(!w->box->pressed.contains(Qt::Key_A) && !w->box->pressed.contains(Qt::Key_B),
             "the box's own key handler saw a typed key");
    QCOMPARE(w->box->cursorPosition(), 2);
  }

  void shiftCapsAndPunctuation_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a") << int(Qt::Key_A) << false << false << "a";
    QTest::newRow("Shift a") << int(Qt::Key_A) << true << false << "A";
    QTest::newRow("Caps a") << int(Qt::Key_A) << false << true << "A";
    QTest::newRow("Shift Caps a") << int(Qt::Key_A) << true << true << "a";
    QTest::newRow("1") << int(Qt::Key_1) << false << false << "1";
    QTest::newRow("Shift 1") << int(Qt::Key_Exclam) << true << false << "!";
    QTest::newRow("Caps 1 gives the shifted symbol") << int(Qt::Key_1) << false << true << "!";
    QTest::newRow("Shift Caps 1") << int(Qt::Key_Exclam) << true << true << "1";
    QTest::newRow("Caps 9") << int(Qt::Key_9) << false << true << "(";
    QTest::newRow(";") << int(Qt::Key_Semicolon) << false << false << ";";
    QTest::newRow("Shift ;") << int(Qt::Key_Colon) << true << false << ":";
    QTest::newRow("=") << int(Qt::Key_Equal) << false << false << "=";
    QTest::newRow("Shift =") << int(Qt::Key_Plus) << true << false << "+";
    QTest::newRow(",") << int(Qt::Key_Comma) << false << false << ",";
    QTest::newRow("Caps ,") << int(Qt::Key_Comma) << false << true << "<";
    QTest::newRow("-") << int(Qt::Key_Minus) << false << false << "-";
    QTest::newRow("Shift -") << int(Qt::Key_Underscore) << true << false << "_";
    QTest::newRow(".") << int(Qt::Key_Period) << false << false << ".";
    QTest::newRow("/") << int(Qt::Key_Slash) << false << false << "/";
    QTest::newRow("Shift /") << int(Qt::Key_Question) << true << false << "?";
    QTest::newRow("`") << int(Qt::Key_QuoteLeft) << false << false << "`";
    QTest::newRow("Shift `") << int(Qt::Key_AsciiTilde) << true << false << "~";
    QTest::newRow("[") << int(Qt::Key_BracketLeft) << false << false << "[";
    QTest::newRow("Shift ]") << int(Qt::Key_BraceRight) << true << false << "}";
    QTest::newRow("backslash") << int(Qt::Key_Backslash) << false << false << "\\";
    QTest::newRow("Shift backslash") << int(Qt::Key_Bar) << true << false << "|";
    QTest::newRow("'") << int(Qt::Key_Apostrophe) << false << false << "'";
    QTest::newRow("Shift '") << int(Qt::Key_QuoteDbl) << true << false << "\"";
  }
  void shiftCapsAndPunctuation() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(bool, caps);
    QFETCH(QString, typed);
    SetCapsLock(w.get(), caps);
    PressKey(w.get(), static_cast<Qt::Key>(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(w->box->text(), typed);
    QVERIFY(!w->box->pressed.contains(key));
  }

  void virtualKeyToCharFollowsOnlyUpper() {
    QCOMPARE(LowLevelKeys::VirtualKeyToChar('Q', false), std::string("q"));
    QCOMPARE(LowLevelKeys::VirtualKeyToChar('Q', true), std::string("Q"));
    QCOMPARE(LowLevelKeys::VirtualKeyToChar(0xBF, true), std::string("?"));
    QCOMPARE(LowLevelKeys::VirtualKeyToChar(0xE2, false), std::string("\\"));
    QCOMPARE(LowLevelKeys::VirtualKeyToChar(qve::VK_F1, false), std::string(1, '\0'));
  }

  void ctrlLetterOverASelectionTypesTheSmallLetter() {
    w->box->setText(QStringLiteral("hello"));
    w->box->setSelection(1, 3);  // "ell"
    PressKey(w.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w->box->text(), QStringLiteral("hao"));
    QCOMPARE(w->box->cursorPosition(), 2);
    QVERIFY(!w->box->hasSelectedText());
  }

  void keysThatPassOn_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << "ab c";
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "ab7c";
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "ab+c";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "ac";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "ab";
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << "abc";
    QTest::newRow("home") << int(Qt::Key_Home) << 0 << "abc";
  }
  void keysThatPassOn() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    w->box->setText(QStringLiteral("abc"));
    w->box->setCursorPosition(2);
    PressKey(w.get(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(w->box->pressed.contains(key), "the key did not reach the box");
    QCOMPARE(w->box->text(), text);
  }

  void altMnemonicReachesTheWindow() {
    PressKey(w.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(w->clicks, 1);
    QCOMPARE(w->box->text(), QString());
  }

  void typedKeyOnAButtonIsDiscarded() {
    w->ok->setFocus();
    TypeText(w.get(), QStringLiteral("x"));
    QCOMPARE(w->box->text(), QString());
    QCOMPARE(w->clicks, 0);
  }

  void typedKeyIntoAMaskedEntry() {
    w->masked->setFocus();
    TypeText(w.get(), QStringLiteral("Pw1"));
    QCOMPARE(w->masked->Length(), 3);
    QCOMPARE(w->masked->text(), QStringLiteral("???"));
    std::string bytes(qve::View(w->masked->EntryBytes()));
    QCOMPARE(bytes, std::string("Pw1"));
  }

  void clipboardKeysPassAndStartTheWipe_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "abc";
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << "";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "xyz";
  }
  void clipboardKeysPassAndStartTheWipe() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    w->box->setText(QStringLiteral("abc"));
    w->box->selectAll();
    PressKey(w.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    QVERIFY(w->box->pressed.contains(key));
    QCOMPARE(w->box->text(), text);
    QVERIFY(ControlClipboard::timerClipboard()->isActive());
  }

  void hookOnlyWhileTheWindowIsInFront() {
    QWidget other;
    QVERIFY(ShowActive(&other));
    w->typing.TimerHook_Timer();
    QCOMPARE(w->typing.Handle(), qve::HHOOK(0));
    // Ordinary input meanwhile: the box's own handler gets the key.
    QTest::keyClick(w->box, Qt::Key_A);
    QVERIFY(w->box->pressed.contains(Qt::Key_A));

    QVERIFY(ShowActive(w.get()));
    w->typing.TimerHook_Timer();
    QVERIFY(w->typing.Handle() != 0);
    w->box->setFocus();
    w->box->pressed.clear();
    TypeText(w.get(), QStringLiteral("b"));
    QCOMPARE(w->box->text(), QStringLiteral("ab"));
    QVERIFY(w->box->pressed.isEmpty());
  }

  void hookGoneAfterTheWindowCloses() {
    const qve::HHOOK handle = w->typing.Handle();
    w.reset();
    QVERIFY(!qve::UnhookWindowsHookEx(handle));  // no longer installed
    QWidget plain;
    auto* box = new SpyEdit(&plain);
    QVERIFY(ShowActive(&plain));
    box->setFocus();
    TypeText(&plain, QStringLiteral("q"));
    QVERIFY(box->pressed.contains(Qt::Key_Q));
    QCOMPARE(box->text(), QStringLiteral("q"));
  }

  void timerTickFollowsTheRule() {
    // The 200 ms timer runs from the start and installs only in front.
    QCOMPARE(w->typing.TimerHook.interval(), LowLevelKeys::kHookTimerMs);
    QVERIFY(w->typing.TimerHook.isActive());
    w->typing.Remove();
    w->typing.TimerHook_Timer();
    QVERIFY(w->typing.Handle() != 0);
    const qve::HHOOK held = w->typing.Handle();
    w->typing.TimerHook_Timer();
    QCOMPARE(w->typing.Handle(), held);  // no second hook
  }

  void copyWatchOnlyWatches() {
    w->typing.Remove();
    LowLevelKeys::SecureTyping watch(w.get(), LowLevelKeys::CopyWatchKeyboardProc);
    watch.Install();
    w->box->setText(QStringLiteral("abc"));
    w->box->selectAll();
    PressKey(w.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(ControlClipboard::timerClipboard()->isActive());
    TypeText(w.get(), QStringLiteral("z"));
    QVERIFY(w->box->pressed.contains(Qt::Key_Z));
    QCOMPARE(w->box->text(), QStringLiteral("z"));
  }

  // --- idle countdown ------------------------------------------------------------------

  void idleCountdown_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("idle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("limit");
    QTest::newRow("first tick") << 5 << 1000u << 0u << "Idle Countdown:  05:00" << false;
    QTest::newRow("just under a second") << 5 << 1000u << 999u << "Idle Countdown:  05:00" << false;
    QTest::newRow("299 s left") << 5 << 1000u << 1000u << "Idle Countdown:  04:59" << false;
    QTest::newRow("last second") << 5 << 1000u << 299999u << "Idle Countdown:  00:01" << false;
    QTest::newRow("limit") << 5 << 1000u << 300000u << "Idle Countdown:  00:00" << true;
    QTest::newRow("late tick") << 1 << 1000u << 65000u << "Idle Countdown:  00:-05" << true;
    QTest::newRow("15 minutes") << 15 << 1000u << 61000u << "Idle Countdown:  13:59" << false;
    QTest::newRow("across the wrap") << 5 << 0xFFFFF000u << 8191u << "Idle Countdown:  04:52" << false;
    QTest::newRow("across the sign") << 5 << 0x7FFFFFF0u << 120000u << "Idle Countdown:  03:00" << false;
  }
  void idleCountdown() {
    QFETCH(int, minutes);
    QFETCH(uint, start);
    QFETCH(uint, idle);
    QFETCH(QString, text);
    QFETCH(bool, limit);
    qve::clock::SetMilliseconds(start);
    TimeOut::LastActivity = start;
    qve::clock::AdvanceMilliseconds(idle);
    const TimeOut::IdleCountdown tick = TimeOut::IdleCountdownTick(minutes);
    QVERIFY(tick.show);
    QCOMPARE(QString::fromStdString(tick.text), text);
    QCOMPARE(tick.limitReached, limit);
  }

  void idleMinutesZeroNeverCounts() {
    qve::clock::SetMilliseconds(1000);
    TimeOut::LastActivity = 1000;
    qve::clock::AdvanceMilliseconds(86400000);
    const TimeOut::IdleCountdown tick = TimeOut::IdleCountdownTick(0);
    QVERIFY(!tick.show);
    QVERIFY(tick.text.empty());
    QVERIFY(!tick.limitReached);
  }

  void noCountdownWhileModalBusy() {
    qve::clock::SetMilliseconds(1000);
    TimeOut::LastActivity = 1000;
    TimeOut::ModalBusy = true;
    qve::clock::AdvanceMilliseconds(600000);
    const TimeOut::IdleCountdown tick = TimeOut::IdleCountdownTick(5);
    QCOMPARE(QString::fromStdString(tick.text), QStringLiteral("Idle Countdown:  05:00"));
    QVERIFY(!tick.limitReached);
    QCOMPARE(TimeOut::LastActivity, 601000u);
  }

  void inputStampsTheLastActivity() {
    qve::clock::SetMilliseconds(5000);
    TimeOut::StartIdleWatch();
    QCOMPARE(TimeOut::LastActivity, 5000u);
    qve::clock::AdvanceMilliseconds(7000);
    QTest::mouseMove(w->windowHandle(), w->box->mapTo(w.get(), QPoint(5, 5)));
    QCOMPARE(TimeOut::LastActivity, 12000u);
    qve::clock::AdvanceMilliseconds(3000);
    // A typed key's key-down is swallowed by secure typing; its key-up still counts.
    TypeText(w.get(), QStringLiteral("k"));
    QCOMPARE(TimeOut::LastActivity, 15000u);
    QCOMPARE(QString::fromStdString(TimeOut::IdleCountdownTick(5).text), QStringLiteral("Idle Countdown:  05:00"));

    TimeOut::StopIdleWatch();
    qve::clock::AdvanceMilliseconds(3000);
    PressKey(w.get(), Qt::Key_Left);
    QCOMPARE(TimeOut::LastActivity, 15000u);
  }

  // --- clipboard wipe ------------------------------------------------------------------

  void ctrlCArmsTheWipeAndTheWipeEmptiesTheClipboard() {
    w->typing.Remove();  // a window without secure typing: only the edit keys
    ControlClipboard::InstallEditKeys();
    w->box->setText(QStringLiteral("s3cret"));
    w->box->selectAll();
    PressKey(w.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("s3cret"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    QTimer* timer = ControlClipboard::timerClipboard();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 30000);

    ControlClipboard::timerClipboard_Timer();
    QVERIFY(!ClipboardHas(&QMimeData::hasText));
    QCOMPARE(ClipboardText(), QString());
    QVERIFY(!timer->isActive());
  }

  void textCopiedBySomeoneElseSurvives() {
    ControlClipboard::InstallEditKeys();
    w->box->setText(QStringLiteral("mine"));
    w->box->selectAll();
    PressKey(w.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("mine"));
    QGuiApplication::clipboard()->setText(QStringLiteral("theirs"));
    ControlClipboard::timerClipboard_Timer();
    QCOMPARE(ClipboardText(), QStringLiteral("theirs"));
    QVERIFY(!ControlClipboard::timerClipboard()->isActive());
  }

  void textThereBeforeTheProgramSurvivesTheFirstWipe() {
    QGuiApplication::clipboard()->setText(QStringLiteral("from before"));
    ControlClipboard::StartClipboardTimer();
    ControlClipboard::timerClipboard_Timer();
    QCOMPARE(ClipboardText(), QStringLiteral("from before"));
  }

  void pictureIsLeftAlone() {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    ControlClipboard::ClearClipboard();
    QVERIFY(ClipboardHas(&QMimeData::hasImage));
  }

  void copyWorksFromAPasswordBox() {
    ControlClipboard::InstallEditKeys();
    w->box->setEchoMode(QLineEdit::Password);
    w->box->setText(QStringLiteral("pin1234"));
    w->box->setSelection(3, 4);
    PressKey(w.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("1234"));
  }

  void maskedEntryOffersNothingToCopy() {
    ControlClipboard::InstallEditKeys();
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    w->masked->setFocus();
    TypeText(w.get(), QStringLiteral("hidden"));
    w->masked->selectAll();
    PressKey(w.get(), Qt::Key_C, Qt::ControlModifier);
    PressKey(w.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("untouched"));
    QCOMPARE(w->masked->Length(), 6);
  }

  void cutAndPasteThroughTheEditKeys() {
    w->typing.Remove();  // the secure-typing hook would start the timer on Ctrl+V
    ControlClipboard::InstallEditKeys();
    w->box->setText(QStringLiteral("one two"));
    w->box->setSelection(0, 4);
    PressKey(w.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("one "));
    QCOMPARE(w->box->text(), QStringLiteral("two"));
    ControlClipboard::timerClipboard()->stop();
    w->box->setCursorPosition(3);
    PressKey(w.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->box->text(), QStringLiteral("twoone "));
    QVERIFY(!ControlClipboard::timerClipboard()->isActive());  // paste leaves the timer alone
  }

  void copyRestartsTheCountButTheHookPathDoesNot() {
    w->box->setText(QStringLiteral("abc"));
    w->box->selectAll();
    QTimer* timer = ControlClipboard::timerClipboard();
    ControlClipboard::StartClipboardTimer();
    QTest::qWait(80);
    const int afterWait = timer->remainingTime();
    ControlClipboard::StartClipboardTimer();
    QVERIFY(timer->remainingTime() <= afterWait);
    ControlClipboard::CopySelection();
    QVERIFY(timer->remainingTime() > afterWait);
  }
};

QVE_TEST_MAIN(LowLevelKeysTest)
#include "LowLevelKeys_test.moc"
