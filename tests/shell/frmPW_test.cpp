// The passphrase and PIN dialog in its three configurations, typed into as a person would
// (through its secure-typing hook), with its messages scripted.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>

#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/hooks.h"
#include "platform/maskededit.h"
#include "platform/msgbox.h"
#include "platform/winver.h"
#include "shell/frmPW.h"
#include "store/LanguageUS.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

enum class Use { Existing, New, Pin };

// The caller's settings for each use of the dialog.
void Configure(frmPW& d, Use use) {
  d.setWindowTitle(QStringLiteral("Quorvane"));
  d.lblTitle->setText(QStringLiteral("Database: PERSONALDATA.QVE"));
  d.lblTitle->setVisible(use != Use::Pin);
  const int prompt = use == Use::Existing ? 159 : use == Use::New ? 99 : 126;
  d.lblPrompt->setText(qve::FromBytes(LanguageUS::GetText(prompt)));
  d.chkPwLength->setChecked(use != Use::Pin);
  d.chkConfirm->setChecked(use == Use::New);
  d.chkCheckPWquality->setChecked(use == Use::New);
  if (use == Use::Pin) d.chkShowClear->setText(QStringLiteral("Show PIN in clear"));
}

// Counts the bursts (each gives txtBurst the focus) and the synthetic key-downs of each.
class BurstCounter : public QObject {
 public:
  explicit BurstCounter(QLineEdit* target) { target->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) keysPerBurst.push_back(0);
    return false;
  }
  std::vector<int> keysPerBurst;
};
BurstCounter* counter = nullptr;

int32_t CountInjectedKeys(int32_t code, uintptr_t message, intptr_t lParam) {
  const auto* r = reinterpret_cast<const qve::KBDLLHOOKSTRUCT*>(lParam);
  if (counter && !counter->keysPerBurst.empty() && (r->flags & qve::LLKHF_INJECTED) && message == qve::WM_KEYDOWN &&
      r->vkCode != qve::VK_LSHIFT)
    ++counter->keysPerBurst.back();
  return qve::CallNextHookEx(0, code, message, lParam);
}

int exitCalls = 0;

}  // namespace

class FrmPWTest : public QObject {
  Q_OBJECT

  std::unique_ptr<frmPW> d;

  // A new dialog, configured, shown and activated (its activation steps have run).
  void Open(Use use) {
    d = std::make_unique<frmPW>();
    Configure(*d, use);
    QVERIFY(ShowActive(d.get()));
    QVERIFY(d->txtInput->hasFocus());
  }

  void Type(const QString& text) { TypeText(d.get(), text); }

 private slots:
  void init() {
    qve::ResetKeyStates();
    qve::SetVersionForTests(std::nullopt);
    exitCalls = 0;
    frmPW::SetExitProgram([] { ++exitCalls; });
  }
  void cleanup() {
    d.reset();
    frmPW::SetExitProgram(nullptr);
    qve::SetVersionForTests(std::nullopt);
  }

  void okNeedsEightCharacters_data() {
    QTest::addColumn<int>("use");
    QTest::newRow("existing passphrase") << int(Use::Existing);
    QTest::newRow("new passphrase") << int(Use::New);
  }
  void okNeedsEightCharacters() {
    QFETCH(int, use);
    Open(static_cast<Use>(use));
    QVERIFY(!d->cmdOK->isEnabled());
    Type(QStringLiteral("Abcdef1"));
    QCOMPARE(d->txtInput->Length(), 7);
    QVERIFY(!d->cmdOK->isEnabled());
    Type(QStringLiteral("x"));
    QVERIFY(d->cmdOK->isEnabled());
    PressKey(d.get(), Qt::Key_Backspace);
    QVERIFY(!d->cmdOK->isEnabled());
  }

  void existingPassphraseClosesAtOnce() {
    MsgBoxScript script;  // no message at all, however weak the passphrase
    Open(Use::Existing);
    Type(QStringLiteral("lowercase"));
    PressKey(d.get(), Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->DialogCancelled);
    QCOMPARE(d->EnteredPassphrase, std::string("lowercase"));
    QCOMPARE(d->txtInput->Length(), 0);  // nothing left in the box
    QCOMPARE(d->txtInput->text(), QString());
    QCOMPARE(d->secureTyping.Handle(), qve::HHOOK(0));
    QVE_VERIFY_SCRIPT(script);
  }

  void weakPassphrase_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("weak");
    QTest::newRow("small letters") << "abcdefgh" << true;
    QTest::newRow("both cases, nothing else") << "ABCDefgh" << true;
    QTest::newRow("small letters and digits") << "abcd1234" << true;
    QTest::newRow("capitals and digits") << "ABCD1234" << true;
    QTest::newRow("spaces count neither way") << "Abcd efgh" << true;
    QTest::newRow("capital, small, digit") << "Abcd1234" << false;
    QTest::newRow("capital, small, punctuation") << "Abcd!xyz" << false;
    QTest::newRow("capital, small, other character") << QString::fromUtf8("Abcd\xc3\xa9xyz") << false;
  }
  void weakPassphrase() {
    QFETCH(QString, entry);
    QFETCH(bool, weak);
    QCOMPARE(frmPW::IsWeakPassphrase(qve::ToBytes(entry)), weak);
  }

  void weakNewPassphraseAsks() {
    MsgBoxScript script;
    script.expect("Weak passphrase:", qve::vbNo).expect("Weak passphrase:", qve::vbYes);
    Open(Use::New);
    Type(QStringLiteral("abcdefgh"));
    d->cmdOK->click();
    QVERIFY(d->isVisible());
    QCOMPARE(d->txtInput->Length(), 0);  // No empties the box
    QVERIFY(d->txtInput->hasFocus());
    QCOMPARE(d->lblPrompt->text(), QStringLiteral("New Passphrase (minimum 8 characters):"));
    Type(QStringLiteral("abcdefgh"));
    d->cmdOK->click();
    QCOMPARE(d->lblPrompt->text(), QStringLiteral("Confirm passphrase:"));
    QCOMPARE(d->txtInput->Length(), 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons().back(), int(qve::vbYesNo));
  }

  void noSecureTypingWhileAMessageIsUp() {
    Open(Use::New);
    Type(QStringLiteral("abcdefgh"));
    qve::HHOOK duringMessage = 1;
    qve::SetMsgBoxHandler([&](const std::string&, int, const std::string&) {
      duringMessage = d->secureTyping.Handle();
      return int(qve::vbNo);
    });
    d->cmdOK->click();
    qve::SetMsgBoxHandler(nullptr);
    QCOMPARE(duringMessage, qve::HHOOK(0));
    QVERIFY(d->secureTyping.Handle() != 0);
  }

  void newPassphraseTypedTwice() {
    MsgBoxScript script;
    Open(Use::New);
    Type(QStringLiteral("Tr0ub4dor&3"));
    d->cmdOK->click();
    QCOMPARE(d->lblPrompt->text(), QStringLiteral("Confirm passphrase:"));
    QVERIFY(!d->cmdOK->isEnabled());
    Type(QStringLiteral("Tr0ub4dor&3"));
    d->cmdOK->click();
    QVERIFY(!d->isVisible());
    QVERIFY(!d->DialogCancelled);
    QCOMPARE(d->EnteredPassphrase, std::string("Tr0ub4dor&3"));
    QVE_VERIFY_SCRIPT(script);
  }

  void mismatchRetryStartsOver() {
    MsgBoxScript script;
    script.expect("Error!", qve::vbRetry);
    Open(Use::New);
    Type(QStringLiteral("Passw0rd1"));
    d->cmdOK->click();
    Type(QStringLiteral("Passw0rd2"));
    d->cmdOK->click();
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons().back(), int(qve::vbRetryCancel));
    QVERIFY(d->isVisible());
    QVERIFY(!d->cmdOK->isEnabled());
    QCOMPARE(d->lblPrompt->text(), QStringLiteral("Confirm passphrase:"));  // keeps what it shows
    QCOMPARE(d->txtInput->Length(), 9);
    // Both entries were dropped: the next two form a new pair.
    d->txtInput->selectAll();
    Type(QStringLiteral("NewPass99"));
    d->cmdOK->click();
    Type(QStringLiteral("NewPass99"));
    d->cmdOK->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(d->EnteredPassphrase, std::string("NewPass99"));
    QCOMPARE(exitCalls, 0);
  }

  void mismatchCancelEndsTheProgram() {
    MsgBoxScript script;
    script.expect("Error!", qve::vbCancel);
    Open(Use::New);
    Type(QStringLiteral("Passw0rd1"));
    d->cmdOK->click();
    Type(QStringLiteral("Passw0rdX"));
    d->cmdOK->click();
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!d->isVisible());
    QCOMPARE(exitCalls, 1);
    QVERIFY(d->EnteredPassphrase.empty());
    QVERIFY(!d->DialogCancelled);
  }

  void emptyPinCountsAsCancel() {
    MsgBoxScript script;
    Open(Use::Pin);
    QVERIFY(!d->lblTitle->isVisible());
    QCOMPARE(d->chkShowClear->text(), QStringLiteral("Show PIN in clear"));
    QVERIFY(d->cmdOK->isEnabled());  // no length rule
    d->cmdOK->click();
    QVERIFY(!d->isVisible());
    QVERIFY(d->DialogCancelled);
    QVERIFY(d->EnteredPassphrase.empty());
    QVE_VERIFY_SCRIPT(script);
  }

  void shortPinIsAccepted() {
    Open(Use::Pin);
    Type(QStringLiteral("4711"));
    d->cmdOK->click();
    QVERIFY(!d->DialogCancelled);
    QCOMPARE(d->EnteredPassphrase, std::string("4711"));
  }

  void cancelEscAndCloseBox_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void cancelEscAndCloseBox() {
    QFETCH(int, how);
    Open(Use::Existing);
    Type(QStringLiteral("something long"));
    if (how == 0) d->cmdCancel->click();
    else if (how == 1) PressKey(d.get(), Qt::Key_Escape);
    else d->close();
    QVERIFY(!d->isVisible());
    QVERIFY(d->DialogCancelled);
    QVERIFY(d->EnteredPassphrase.empty());
    QCOMPARE(d->txtInput->Length(), 0);
  }

  void maskAndShowInClear() {
    Open(Use::Existing);
    Type(QStringLiteral("Secr3t!"));
    QCOMPARE(d->txtInput->text(), QStringLiteral("???????"));
    QCOMPARE(d->txtInput->displayText(), QStringLiteral("???????"));
    d->chkShowClear->click();
    QCOMPARE(d->txtInput->text(), QStringLiteral("Secr3t!"));
    QVERIFY(d->txtInput->hasFocus());
    d->chkShowClear->click();
    QCOMPARE(d->txtInput->text(), QStringLiteral("???????"));
    QVERIFY(d->txtInput->hasFocus());
  }

  void keysTypedWhileInFrontGoThroughTheHook() {
    Open(Use::Existing);
    QVERIFY(d->secureTyping.Handle() != 0);
    QWidget other;
    QVERIFY(ShowActive(&other));
    d->TimerHook_Timer();
    QCOMPARE(d->secureTyping.Handle(), qve::HHOOK(0));
    QVERIFY(ShowActive(d.get()));
    d->TimerHook_Timer();
    QVERIFY(d->secureTyping.Handle() != 0);
    QCOMPARE(d->TimerHook->interval(), 200);
    QVERIFY(d->TimerHook->isActive());
  }

  void burstsAtActivationAndClosing() {
    d = std::make_unique<frmPW>();
    Configure(*d, Use::Existing);
    BurstCounter bursts(d->txtBurst);
    counter = &bursts;
    const qve::HHOOK h = qve::SetWindowsHookEx(qve::WH_KEYBOARD_LL, CountInjectedKeys, 0, 0);
    QVERIFY(ShowActive(d.get()));
    // Five bursts, and one more for the change when the box is emptied (before the
    // system code is known).
    QCOMPARE(int(bursts.keysPerBurst.size()), 6);
    for (int keys : bursts.keysPerBurst) QVERIFY2(keys >= 2 && keys <= 9, qPrintable(QString::number(keys)));
    QCOMPARE(d->txtInput->Length(), 0);
    QCOMPARE(d->txtBurst->text(), QString());
    QVERIFY(!d->txtBurst->isEnabled());

    bursts.keysPerBurst.clear();
    d->cmdCancel->click();
    QCOMPARE(int(bursts.keysPerBurst.size()), 5);
    for (int keys : bursts.keysPerBurst) QVERIFY(keys >= 2 && keys <= 9);
    qve::UnhookWindowsHookEx(h);
    counter = nullptr;
  }

  void burstKeysNeverLeaveTheDialog() {
    Open(Use::Existing);
    QWidget other;
    auto* box = new QLineEdit(&other);
    QVERIFY(ShowActive(&other));
    box->setFocus();
    for (int i = 0; i < 5; ++i) d->Burst();
    QCoreApplication::processEvents();
    QCOMPARE(box->text(), QString());
    QVERIFY(!d->txtBurst->isEnabled());
  }

  // The entry is kept as Windows-1252 bytes: a character the code page lacks is refused
  // as it is typed, and the line under the box says which characters can be used, so two
  // passphrases never open the same file through one collapsed "?".
  void charactersOutsideTheCodePageAreRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("noticeShown");
    QTest::newRow("Japanese") << QStringLiteral("日本語のパスワード") << QByteArray() << true;
    QTest::newRow("Chinese") << QStringLiteral("中文中文中文中文中") << QByteArray() << true;
    QTest::newRow("Cyrillic amid Latin") << QStringLiteral("Pass дмитрий 1") << QByteArray("Pass  1") << true;
    QTest::newRow("emoji") << QStringLiteral("emoji😀Pass#1") << QByteArray("emojiPass#1") << true;
    QTest::newRow("a question mark") << QStringLiteral("Who?Me?1") << QByteArray("Who?Me?1") << false;
    QTest::newRow("Western European") << QStringLiteral("Grüße€œ‰ÿ") << QByteArray("Gr\xfc\xdf" "e\x80\x9c\x89\xff")
                                      << false;
  }
  void charactersOutsideTheCodePageAreRefused() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, entry);
    QFETCH(bool, noticeShown);
    Open(Use::New);
    const int heightBefore = d->height();
    // US keys for plain ASCII, one key event for each other character, as a keyboard
    // layout or an input method hands them over.
    for (const char32_t c : typed.toUcs4()) {
      const QString character = QString::fromUcs4(&c, 1);
      if (c < 0x80) {
        Type(character);
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
      QApplication::sendEvent(d->txtInput, &press);
    }
    std::string bytes(qve::View(d->txtInput->EntryBytes()));
    QCOMPARE(QByteArray::fromStdString(bytes), entry);
    QCOMPARE(d->lblCharacters->isVisible(), noticeShown);
    if (noticeShown) {
      QCOMPARE(d->lblCharacters->text(), QString::fromLatin1(frmPW::kCharactersNotice));
      // The notice has a line of its own: nothing below the box is covered.
      QVERIFY(d->height() > heightBefore);
      QVERIFY(d->lblCharacters->geometry().bottom() < d->chkShowClear->geometry().top());
      QVERIFY(d->lblCharacters->geometry().top() > d->txtInput->geometry().bottom());
    }
  }

  void pasteWithACharacterOutsideTheCodePageIsRefused() {
    Open(Use::Existing);
    Type(QStringLiteral("Abc"));
    qve::clipboard::SetText(QStringLiteral("secret日本"));
    PressKey(d.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(d->txtInput->Length(), 3);  // nothing of the paste, not even its first part
    QVERIFY(d->lblCharacters->isVisible());
    qve::clipboard::SetText(QStringLiteral("secret"));
    PressKey(d.get(), Qt::Key_V, Qt::ControlModifier);
    std::string bytes(qve::View(d->txtInput->EntryBytes()));
    QCOMPARE(bytes, std::string("Abcsecret"));
    qve::clipboard::Clear();
  }

  // The line edit lays out its whole text on every change, so the box shows only a window
  // of a long entry: each key then costs the same however long the entry is. Editing
  // keys still act on the entry, across the window's edges.
  void longEntryShowsAWindowOfIt() {
    Open(Use::Existing);
    qve::MaskedLineEdit* box = d->txtInput;
    const int window = qve::MaskedLineEdit::kShownCharacters;
    box->ReplaceSelection(QString(5000, QLatin1Char('a')));  // as a paste would
    QCOMPARE(box->Length(), 5000);
    QVERIFY(box->text().size() <= window);
    QCOMPARE(box->text(), QString(window, QLatin1Char('?')));
    Type(QStringLiteral("B"));
    QCOMPARE(box->EntryCursor(), 5001);
    QVERIFY(box->text().size() <= window);
    PressKey(d.get(), Qt::Key_Home);
    Type(QStringLiteral("C"));
    PressKey(d.get(), Qt::Key_End);
    PressKey(d.get(), Qt::Key_Backspace);
    std::string entry(qve::View(box->EntryBytes()));
    QCOMPARE(entry, "C" + std::string(5000, 'a'));
    // Right, one key at a time, past the window's end; Delete and Backspace there.
    PressKey(d.get(), Qt::Key_Home);
    for (int i = 0; i < window + 50; ++i) PressKey(d.get(), Qt::Key_Right);
    QCOMPARE(box->EntryCursor(), window + 50);
    Type(QStringLiteral("D"));
    PressKey(d.get(), Qt::Key_Delete);
    for (int i = 0; i < window; ++i) PressKey(d.get(), Qt::Key_Left);
    PressKey(d.get(), Qt::Key_Backspace);
    entry = std::string(qve::View(box->EntryBytes()));
    QCOMPARE(entry.size(), size_t(5000));
    QCOMPARE(entry.substr(0, 1), std::string("C"));
    QCOMPARE(entry.find('D'), size_t(window + 49));
    QCOMPARE(box->EntryCursor(), 50);
    // Shown in clear, the window holds the entry's own characters around the caret.
    d->chkShowClear->setChecked(true);
    QCOMPARE(box->text().size(), window);
    QCOMPARE(box->text().left(box->cursorPosition()).right(1), QStringLiteral("a"));
    // Selecting all (a double click) takes the whole entry, not only the window.
    QTest::mouseDClick(box, Qt::LeftButton);
    Type(QStringLiteral("E"));
    entry = std::string(qve::View(box->EntryBytes()));
    QCOMPARE(entry, std::string("E"));
    QCOMPARE(box->text(), QStringLiteral("E"));
  }

  void burstAfterEachChangeOnOlderSystems_data() {
    QTest::addColumn<uint>("platform");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("burstsForThreeKeys");
    QTest::newRow("Windows 95") << 1u << 4u << 0u << 1 << 3;
    QTest::newRow("Windows 98") << 1u << 4u << 10u << 2 << 3;
    QTest::newRow("Windows ME") << 1u << 4u << 90u << 3 << 3;
    QTest::newRow("NT 3") << 2u << 3u << 51u << 4 << 3;
    QTest::newRow("NT 4") << 2u << 4u << 0u << 5 << 3;
    QTest::newRow("Windows 2000") << 2u << 5u << 0u << 6 << 0;
    QTest::newRow("Windows XP") << 2u << 5u << 1u << 7 << 0;
    QTest::newRow("Vista and later") << 2u << 6u << 0u << 0 << 3;
    QTest::newRow("this system") << 0u << 6u << 1u << 0 << 3;
  }
  void burstAfterEachChangeOnOlderSystems() {
    QFETCH(uint, platform);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(int, code);
    QFETCH(int, burstsForThreeKeys);
    qve::OsVersionInfo v;
    v.platformId = platform;
    v.majorVersion = major;
    v.minorVersion = minor;
    qve::SetVersionForTests(v);
    Open(Use::Existing);
    QCOMPARE(int(d->SystemCode()), code);
    BurstCounter bursts(d->txtBurst);
    Type(QStringLiteral("a1c"));
    QCOMPARE(int(bursts.keysPerBurst.size()), burstsForThreeKeys);
    QCOMPARE(d->txtInput->Length(), 3);
    std::string entry(qve::View(d->txtInput->EntryBytes()));
    QCOMPARE(entry, std::string("a1c"));
    // The caret stays where it was across a burst.
    d->txtInput->setCursorPosition(1);
    Type(QStringLiteral("Z"));
    QCOMPARE(d->txtInput->cursorPosition(), 2);
    entry = std::string(qve::View(d->txtInput->EntryBytes()));
    QCOMPARE(entry, std::string("aZ1c"));
  }
};

QVE_TEST_MAIN(FrmPWTest)
#include "frmPW_test.moc"
