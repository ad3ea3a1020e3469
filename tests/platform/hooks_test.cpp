// The hook chains over the application event filter: order, CallNextHookEx, discarding,
// one call per keystroke however Qt delivers it, the key records, synthetic keys.
#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/hooks.h"
#include "support/keyboard.h"
#include "support/test_main.h"

using namespace qve;

namespace {

struct Seen {
  int hook;
  uint32_t message;
  KBDLLHOOKSTRUCT record;
};
std::vector<Seen> seen;
int32_t firstResult = 0;     // what hook 1 returns instead of calling the next
bool firstCallsNext = true;
HHOOK removeWhileRunning = 0;

int32_t Hook1(int32_t code, uintptr_t message, intptr_t lParam) {
  seen.push_back({1, static_cast<uint32_t>(message), *reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam)});
  if (removeWhileRunning) UnhookWindowsHookEx(removeWhileRunning);
  return firstCallsNext ? CallNextHookEx(0, code, message, lParam) : firstResult;
}
int32_t Hook2(int32_t code, uintptr_t message, intptr_t lParam) {
  seen.push_back({2, static_cast<uint32_t>(message), *reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam)});
  return CallNextHookEx(0, code, message, lParam);
}

std::vector<std::pair<uint32_t, uint32_t>> threadKeys;  // virtual key, flags
int32_t ThreadHook(int32_t code, uintptr_t vk, intptr_t flags) {
  threadKeys.emplace_back(static_cast<uint32_t>(vk), static_cast<uint32_t>(flags));
  return CallNextHookEx(0, code, vk, flags);
}

std::vector<uint32_t> mouseMessages;
int32_t MouseHook(int32_t code, uintptr_t message, intptr_t lParam) {
  mouseMessages.push_back(static_cast<uint32_t>(message));
  return CallNextHookEx(0, code, message, lParam);
}

int32_t DiscardKeyDowns(int32_t code, uintptr_t message, intptr_t lParam) {
  return message == WM_KEYDOWN ? 1 : CallNextHookEx(0, code, message, lParam);
}

std::vector<Seen> OfHook(int hook) {
  std::vector<Seen> r;
  for (const auto& s : seen) {
    if (s.hook == hook) r.push_back(s);
  }
  return r;
}

}  // namespace

class HooksTest : public QObject {
  Q_OBJECT

  QWidget* window = nullptr;
  QLineEdit* edit = nullptr;
  std::vector<HHOOK> installed;

  HHOOK Install(int32_t kind, HOOKPROC proc) {
    const HHOOK h = SetWindowsHookEx(kind, proc, 0, kind == WH_KEYBOARD_LL ? 0 : GetCurrentThreadId());
    installed.push_back(h);
    return h;
  }

 private slots:
  void init() {
    ResetKeyStates();
    seen.clear();
    threadKeys.clear();
    mouseMessages.clear();
    firstResult = 0;
    firstCallsNext = true;
    removeWhileRunning = 0;
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    edit = new QLineEdit(window);
    layout->addWidget(edit);
    QVERIFY(ShowActive(window));
    edit->setFocus();
  }
  void cleanup() {
    for (HHOOK h : installed) UnhookWindowsHookEx(h);
    installed.clear();
    delete window;
  }

  void installationIsChecked() {
    QCOMPARE(SetWindowsHookEx(99, Hook1, 0, 0), HHOOK(0));
    QCOMPARE(SetWindowsHookEx(WH_KEYBOARD_LL, nullptr, 0, 0), HHOOK(0));
    QCOMPARE(SetWindowsHookEx(WH_KEYBOARD_LL, Hook1, 0, 12345), HHOOK(0));
    QCOMPARE(SetWindowsHookEx(WH_MOUSE, MouseHook, 0, 12345), HHOOK(0));
    const HHOOK h = Install(WH_KEYBOARD_LL, Hook1);
    QVERIFY(h != 0);
    QVERIFY(UnhookWindowsHookEx(h));
    QVERIFY(!UnhookWindowsHookEx(h));
    QCOMPARE(CallNextHookEx(0, 0, 0, 0), 0);  // outside a hook
  }

  void newestHookRunsFirstAndEachKeyOnce() {
    Install(WH_KEYBOARD_LL, Hook2);
    Install(WH_KEYBOARD_LL, Hook1);
    // Ctrl+C goes through ShortcutOverride and KeyPress, to the window and the widget.
    PressKey(window, Qt::Key_C, Qt::ControlModifier);
    // Ctrl down, C down, C up, Ctrl up; each seen by hook 1 and then hook 2.
    QCOMPARE(int(seen.size()), 8);
    for (size_t i = 0; i < seen.size(); i += 2) {
      QCOMPARE(seen[i].hook, 1);
      QCOMPARE(seen[i + 1].hook, 2);
    }
    const auto one = OfHook(1);
    QCOMPARE(one[0].record.vkCode, VK_LCONTROL);
    QCOMPARE(one[0].message, WM_KEYDOWN);
    QCOMPARE(one[1].record.vkCode, uint32_t('C'));
    QCOMPARE(one[1].record.scanCode, 0x2Eu);
    QCOMPARE(one[1].record.flags, 0u);
    QCOMPARE(one[2].message, WM_KEYUP);
    QCOMPARE(one[2].record.flags, LLKHF_UP);
    QCOMPARE(one[3].record.vkCode, VK_LCONTROL);
  }

  void aResultOtherThanZeroDiscardsTheKey() {
    Install(WH_KEYBOARD_LL, Hook2);
    Install(WH_KEYBOARD_LL, Hook1);
    firstCallsNext = false;
    firstResult = -1;
    TypeText(window, QStringLiteral("a"));
    QCOMPARE(edit->text(), QString());
    QVERIFY(OfHook(2).empty());  // the next hook is not called either
    firstResult = 0;
    TypeText(window, QStringLiteral("b"));
    QCOMPARE(edit->text(), QStringLiteral("b"));  // 0 without the next hook: the key goes on
    QVERIFY(OfHook(2).empty());
  }

  void ctrlLetterCanBeDiscardedBeforeAnyShortcut() {
    int triggered = 0;
    auto* action = new QAction(window);
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    window->addAction(action);
    connect(action, &QAction::triggered, [&] { ++triggered; });
    PressKey(window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(triggered, 1);
    Install(WH_KEYBOARD_LL, Hook1);
    firstCallsNext = false;
    firstResult = 1;
    PressKey(window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(triggered, 1);
  }

  void hookRemovedWhileRunningIsSkipped() {
    const HHOOK second = Install(WH_KEYBOARD_LL, Hook2);
    Install(WH_KEYBOARD_LL, Hook1);
    removeWhileRunning = second;
    TypeText(window, QStringLiteral("a"));
    QVERIFY(OfHook(2).empty());
    QCOMPARE(edit->text(), QStringLiteral("a"));
  }

  void messagesAndFlags_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("vk");
    QTest::addColumn<uint>("message");
    QTest::addColumn<uint>("flags");
    QTest::newRow("letter") << int(Qt::Key_Q) << 0 << 0x51u << WM_KEYDOWN << 0u;
    QTest::newRow("Alt letter") << int(Qt::Key_Q) << int(Qt::AltModifier) << 0x51u << WM_SYSKEYDOWN << LLKHF_ALTDOWN;
    QTest::newRow("Ctrl Alt letter") << int(Qt::Key_Q) << int(Qt::AltModifier | Qt::ControlModifier) << 0x51u
                                     << WM_KEYDOWN << LLKHF_ALTDOWN;
    QTest::newRow("shifted 2") << int(Qt::Key_At) << int(Qt::ShiftModifier) << 0x32u << WM_KEYDOWN << 0u;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 0x65u << WM_KEYDOWN << 0u;
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << 0x6Fu << WM_KEYDOWN << LLKHF_EXTENDED;
    QTest::newRow("keypad Home") << int(Qt::Key_Home) << int(Qt::KeypadModifier) << 0x24u << WM_KEYDOWN << 0u;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0x24u << WM_KEYDOWN << LLKHF_EXTENDED;
    QTest::newRow("F10") << int(Qt::Key_F10) << 0 << 0x79u << WM_SYSKEYDOWN << 0u;
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << 0x20u << WM_KEYDOWN << 0u;
    QTest::newRow("tilde") << int(Qt::Key_AsciiTilde) << int(Qt::ShiftModifier) << 0xC0u << WM_KEYDOWN << 0u;
  }
  void messagesAndFlags() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(uint, vk);
    QFETCH(uint, message);
    QFETCH(uint, flags);
    Install(WH_KEYBOARD_LL, Hook1);
    PressKey(window, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    bool found = false;
    for (const auto& s : seen) {
      if (s.record.vkCode == vk && (s.message == WM_KEYDOWN || s.message == WM_SYSKEYDOWN)) {
        QCOMPARE(s.message, message);
        QCOMPARE(s.record.flags, flags);
        found = true;
      }
    }
    QVERIFY2(found, "the key's down message was not seen");
  }

  void keyStates() {
    QCOMPARE(GetKeyState(VK_CAPITAL), int16_t(0));
    PressKey(window, Qt::Key_CapsLock);
    QCOMPARE(GetKeyState(VK_CAPITAL), int16_t(1));
    QTest::keyPress(window->windowHandle(), Qt::Key_CapsLock);
    QCOMPARE(GetKeyState(VK_CAPITAL), int16_t(-128));  // held, toggled off again
    QTest::keyRelease(window->windowHandle(), Qt::Key_CapsLock);
    QTest::keyPress(window->windowHandle(), Qt::Key_Control);
    QVERIFY(GetKeyState(VK_CONTROL) < 0);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Control);
    QVERIFY(GetKeyState(VK_CONTROL) >= 0);
  }

  void threadHookGetsKeystrokeFlags() {
    Install(WH_KEYBOARD, ThreadHook);
    PressKey(window, Qt::Key_A);
    QCOMPARE(int(threadKeys.size()), 2);
    QCOMPARE(threadKeys[0].first, 0x41u);
    QCOMPARE(threadKeys[0].second, 1u | (0x1Eu << 16));
    QCOMPARE(threadKeys[1].second, 1u | (0x1Eu << 16) | (1u << 30) | (1u << 31));
  }

  void threadHookIsNotCalledForADiscardedKeyDown() {
    Install(WH_KEYBOARD, ThreadHook);
    Install(WH_KEYBOARD_LL, DiscardKeyDowns);
    PressKey(window, Qt::Key_A);
    QCOMPARE(int(threadKeys.size()), 1);  // the key-up only
    QVERIFY(threadKeys[0].second & (1u << 31));
  }

  void mouseHookOncePerMessage() {
    Install(WH_MOUSE, MouseHook);
    // Through the window, as the window system delivers them.
    QWindow* handle = window->windowHandle();
    QTest::mouseMove(handle, edit->mapTo(window, QPoint(4, 4)));
    QTest::mouseClick(handle, Qt::LeftButton, {}, edit->mapTo(window, QPoint(4, 4)));
    QCOMPARE(mouseMessages, (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  }

  void syntheticKeysReachTheFocusedWidgetThroughTheHooks() {
    Install(WH_KEYBOARD_LL, Hook1);
    keybd_event(static_cast<uint8_t>(VK_SHIFT), 0, 0, 0);
    keybd_event('H', 0, 0, 0);
    keybd_event('H', 0, KEYEVENTF_KEYUP, 0);
    keybd_event(static_cast<uint8_t>(VK_SHIFT), 0, KEYEVENTF_KEYUP, 0);
    keybd_event(0xBD, 0, 0, 0);
    keybd_event(0xBD, 0, KEYEVENTF_KEYUP, 0);
    QCOMPARE(edit->text(), QString());  // queued, not yet delivered
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QStringLiteral("H-"));
    QCOMPARE(int(seen.size()), 6);
    QCOMPARE(seen[0].record.vkCode, VK_LSHIFT);
    QCOMPARE(seen[1].record.vkCode, uint32_t('H'));
    for (const auto& s : seen) QVERIFY(s.record.flags & LLKHF_INJECTED);
    QVERIFY(GetKeyState(VK_SHIFT) >= 0);
  }

  void foregroundWindowIsTheActiveWindow() {
    QCOMPARE(GetForegroundWindow(), window);
    QWidget other;
    QVERIFY(ShowActive(&other));
    QCOMPARE(GetForegroundWindow(), &other);
  }
};

QVE_TEST_MAIN(HooksTest)
#include "hooks_test.moc"
