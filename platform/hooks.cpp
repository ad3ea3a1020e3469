#include "platform/hooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/clock.h"

namespace qve {
namespace {

constexpr uint32_t kUiThreadId = 1;
constexpr uint32_t kHitClient = 1;  // HTCLIENT

struct Hook {
  HHOOK handle;
  int32_t kind;
  HOOKPROC proc;
  bool removed = false;
};
using HookList = std::vector<std::shared_ptr<Hook>>;

// One hook kind being run: the hooks as they were when the event came, most recent
// first, and the position of the one running. Nested events push their own frames.
struct Frame {
  HookList hooks;
  size_t position;
};

// What the filter remembers of the keystroke it saw last, so that the later deliveries
// of the same key (ShortcutOverride, then KeyPress to the window and down the widgets)
// get the verdict of the first one.
struct Keystroke {
  bool valid = false;
  bool down = false;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
  bool autoRepeat = false;
  quint32 nativeScanCode = 0;
  quint32 nativeVirtualKey = 0;
  const QEvent* event = nullptr;
  bool sawKeyPress = false;
  bool swallow = false;
};

// The synthetic key being delivered by keybd_event.
struct Injection {
  uint32_t vk;
  uint32_t scanCode;
  bool extended;
  int qtKey;
  bool down;
};

struct MouseMessage {
  QEvent::Type type = QEvent::None;
  quint64 timestamp = 0;
  QPointF globalPosition;
};

struct State {
  HHOOK nextHandle = 0x1000;
  HookList hooks;  // in the order of installation
  std::vector<Frame> frames;
  std::array<bool, 256> held{};
  bool shiftModifier = false, controlModifier = false, altModifier = false;
  bool capsToggled = false, numToggled = false, scrollToggled = false;
  Qt::KeyboardModifiers injectedModifiers;
  std::vector<Injection> injections;
  Keystroke keystroke;
  MouseMessage lastMouse;
};

State& S() {
  static State s;
  return s;
}

HookList ChainOf(int32_t kind) {
  HookList chain;
  for (auto it = S().hooks.rbegin(); it != S().hooks.rend(); ++it) {
    if ((*it)->kind == kind && !(*it)->removed) chain.push_back(*it);
  }
  return chain;
}

// Calls the hook at or after `from` in the top frame that is still installed.
int32_t CallFrom(size_t from, int32_t code, uintptr_t wParam, intptr_t lParam) {
  for (size_t i = from; i < S().frames.back().hooks.size(); ++i) {
    const auto hook = S().frames.back().hooks[i];
    if (hook->removed) continue;
    S().frames.back().position = i;
    return hook->proc(code, wParam, lParam);
  }
  return 0;
}

int32_t RunChain(int32_t kind, int32_t code, uintptr_t wParam, intptr_t lParam) {
  HookList chain = ChainOf(kind);
  if (chain.empty()) return 0;
  S().frames.push_back({std::move(chain), 0});
  const int32_t result = CallFrom(0, code, wParam, lParam);
  S().frames.pop_back();
  return result;
}

bool IsKeyEvent(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

// The modifiers of a key event without the modifier of the key itself, which Qt reports
// differently for a ShortcutOverride and the KeyPress of the same key.
Qt::KeyboardModifiers OtherModifiers(const QKeyEvent& e) {
  Qt::KeyboardModifiers m = e.modifiers();
  switch (e.key()) {
    case Qt::Key_Shift: m &= ~Qt::ShiftModifier; break;
    case Qt::Key_Control: m &= ~Qt::ControlModifier; break;
    case Qt::Key_Alt: m &= ~Qt::AltModifier; break;
    case Qt::Key_Meta: m &= ~Qt::MetaModifier; break;
    case Qt::Key_AltGr: m &= ~Qt::GroupSwitchModifier; break;
    default: break;
  }
  return m;
}

// True when e is a later delivery of the keystroke seen last.
bool SameKeystroke(const QKeyEvent& e) {
  const Keystroke& k = S().keystroke;
  const bool down = e.type() != QEvent::KeyRelease;
  if (!k.valid || k.down != down || k.key != e.key() || k.modifiers != OtherModifiers(e) ||
      k.text != e.text() || k.autoRepeat != e.isAutoRepeat() ||
      k.nativeScanCode != e.nativeScanCode() || k.nativeVirtualKey != e.nativeVirtualKey()) {
    return false;
  }
  if (!down) return k.event == &e;
  if (e.type() == QEvent::ShortcutOverride) return !k.sawKeyPress;
  return !k.sawKeyPress || k.event == &e;
}

void UpdateModifiers(Qt::KeyboardModifiers m, uint32_t vk = 0, bool down = false) {
  S().shiftModifier = m.testFlag(Qt::ShiftModifier);
  S().controlModifier = m.testFlag(Qt::ControlModifier);
  S().altModifier = m.testFlag(Qt::AltModifier);
  // A modifier key's own event tells its state best.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) S().shiftModifier = down;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) S().controlModifier = down;
  if (vk == VK_LMENU || vk == VK_RMENU) S().altModifier = down;
  // A release missed while the focus was elsewhere must not leave a key held.
  if (!S().shiftModifier) S().held[VK_LSHIFT] = S().held[VK_RSHIFT] = false;
  if (!S().controlModifier) S().held[VK_LCONTROL] = S().held[VK_RCONTROL] = false;
  if (!S().altModifier) S().held[VK_LMENU] = S().held[VK_RMENU] = false;
}

void UpdateKeyState(uint32_t vk, bool down, bool repeat) {
  if (vk == 0 || vk > 0xFF) return;
  if (down && !repeat) {
    if (vk == VK_CAPITAL) S().capsToggled = !S().capsToggled;
    if (vk == VK_NUMLOCK) S().numToggled = !S().numToggled;
    if (vk == VK_SCROLL) S().scrollToggled = !S().scrollToggled;
  }
  S().held[vk] = down;
}

const Injection* InjectionFor(const QKeyEvent& e) {
  if (S().injections.empty()) return nullptr;
  const Injection& i = S().injections.back();
  const bool down = e.type() != QEvent::KeyRelease;
  return (i.qtKey == e.key() && i.down == down) ? &i : nullptr;
}

bool IsAltKey(uint32_t vk) { return vk == VK_LMENU || vk == VK_RMENU || vk == VK_MENU; }

// Runs the hooks for a keystroke seen for the first time; true when it is discarded.
bool RunKeyHooks(const QKeyEvent& e) {
  const bool down = e.type() != QEvent::KeyRelease;
  const Injection* injected = InjectionFor(e);
  VirtualKey key;
  if (injected) {
    key = {injected->vk, injected->scanCode, injected->extended};
  } else {
    key = VirtualKeyOf(e);
    bool caps = false;
    if (CapsLockStateOf(e, &caps)) S().capsToggled = caps;
  }
  UpdateModifiers(e.modifiers(), key.vk, down);
  const bool alt = S().altModifier || IsAltKey(key.vk);
  const bool system = (alt && !S().controlModifier) || key.vk == VK_F10;
  const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);

  KBDLLHOOKSTRUCT record{};
  record.vkCode = key.vk;
  record.scanCode = key.scanCode;
  record.flags = (key.extended ? LLKHF_EXTENDED : 0) | (injected ? LLKHF_INJECTED : 0) |
                 (alt ? LLKHF_ALTDOWN : 0) | (down ? 0 : LLKHF_UP);
  record.time = clock::TimeGetTime();
  bool swallow = RunChain(WH_KEYBOARD_LL, HC_ACTION, message, reinterpret_cast<intptr_t>(&record)) != 0;

  if (!swallow) {
    // Keystroke flags of a thread keyboard hook: repeat count, scan code, extended key,
    // Alt held, previous state, transition.
    const bool previouslyDown = !down || e.isAutoRepeat();
    const uint32_t flags = 1u | (key.scanCode << 16) | (key.extended ? 1u << 24 : 0) |
                           (alt ? 1u << 29 : 0) | (previouslyDown ? 1u << 30 : 0) | (down ? 0 : 1u << 31);
    swallow = RunChain(WH_KEYBOARD, HC_ACTION, key.vk, static_cast<intptr_t>(flags)) != 0;
  }
  UpdateKeyState(key.vk, down, e.isAutoRepeat());
  return swallow;
}

bool FilterKey(QKeyEvent* e) {
  // Windows sends no key-up for the repeats of a held key.
  if (e->type() == QEvent::KeyRelease && e->isAutoRepeat()) return false;
  if (!SameKeystroke(*e)) {
    Keystroke k;
    k.valid = true;
    k.down = e->type() != QEvent::KeyRelease;
    k.key = e->key();
    k.modifiers = OtherModifiers(*e);
    k.text = e->text();
    k.autoRepeat = e->isAutoRepeat();
    k.nativeScanCode = e->nativeScanCode();
    k.nativeVirtualKey = e->nativeVirtualKey();
    k.event = e;
    k.sawKeyPress = e->type() == QEvent::KeyPress;
    S().keystroke = k;
    // The hooks may process events and so see other keys; this keystroke is the one
    // whose later deliveries follow.
    k.swallow = RunKeyHooks(*e);
    S().keystroke = k;
  } else if (e->type() == QEvent::KeyPress) {
    S().keystroke.sawKeyPress = true;
    S().keystroke.event = e;
  }
  if (!S().keystroke.swallow) return false;
  e->accept();  // an accepted ShortcutOverride keeps shortcuts from firing
  return true;
}

uint32_t MouseMessageOf(const QMouseEvent& e) {
  const Qt::MouseButton b = e.button();
  const int base = b == Qt::RightButton ? 0x204 : b == Qt::MiddleButton ? 0x207 : 0x201;
  switch (e.type()) {
    case QEvent::MouseButtonPress: return base;
    case QEvent::MouseButtonRelease: return base + 1;
    case QEvent::MouseButtonDblClick: return base + 2;
    default: return WM_MOUSEMOVE;
  }
}

bool FilterMouse(QObject* receiver, QSinglePointEvent* e) {
  // Qt hands one mouse message to the window and then to the widget as two events.
  MouseMessage m{e->type(), e->timestamp(), e->globalPosition()};
  const MouseMessage& last = S().lastMouse;
  if (last.type == m.type && last.timestamp == m.timestamp && last.globalPosition == m.globalPosition) return false;
  S().lastMouse = m;
  UpdateModifiers(e->modifiers());
  const uint32_t message = e->type() == QEvent::Wheel ? WM_MOUSEWHEEL : MouseMessageOf(*static_cast<QMouseEvent*>(e));
  MOUSEHOOKSTRUCT record{};
  record.x = static_cast<int32_t>(e->globalPosition().x());
  record.y = static_cast<int32_t>(e->globalPosition().y());
  record.hwnd = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
  record.wHitTestCode = kHitClient;
  return RunChain(WH_MOUSE, HC_ACTION, message, reinterpret_cast<intptr_t>(&record)) != 0;
}

// The synthetic key queued by keybd_event.
class InjectEvent : public QEvent {
 public:
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  InjectEvent(uint32_t vk, uint32_t scan, uint32_t flags) : QEvent(Kind()), vk(vk), scan(scan), flags(flags) {}
  uint32_t vk, scan, flags;
};

void DeliverInjected(const InjectEvent& ie) {
  const bool down = (ie.flags & KEYEVENTF_KEYUP) == 0;
  // A modifier key's event carries the modifiers from before it, as the window system's
  // do (Qt reports them from after it).
  const Qt::KeyboardModifiers before = S().injectedModifiers;
  Qt::KeyboardModifier modifier = Qt::NoModifier;
  switch (ie.vk) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: modifier = Qt::ShiftModifier; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: modifier = Qt::ControlModifier; break;
    case VK_MENU: case VK_LMENU: case VK_RMENU: modifier = Qt::AltModifier; break;
    default: break;
  }
  if (modifier != Qt::NoModifier) S().injectedModifiers.setFlag(modifier, down);

  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;

  std::array<uint8_t, 256> keys{};
  if (S().injectedModifiers.testFlag(Qt::ShiftModifier)) keys[VK_SHIFT] = 0x80;
  if (S().injectedModifiers.testFlag(Qt::ControlModifier)) keys[VK_CONTROL] = 0x80;
  if (S().capsToggled) keys[VK_CAPITAL] = 0x01;
  uint16_t ch = 0;
  QString text;
  if (ToAscii(ie.vk, ie.scan, keys.data(), &ch, 0) == 1) text = QString(QChar(ch));
  int qtKey = QtKeyOfVirtualKey(ie.vk);
  if (ch > 0x20 && ch < 0x7F) qtKey = QChar(ch).toUpper().unicode();
  Qt::KeyboardModifiers modifiers = modifier != Qt::NoModifier ? before : S().injectedModifiers;
  if (ie.vk >= VK_NUMPAD0 && ie.vk <= VK_DIVIDE) modifiers |= Qt::KeypadModifier;

  // The window system would map a virtual key only; the Windows names come along.
  const uint32_t vkForHooks = ie.vk == VK_SHIFT ? VK_LSHIFT
                              : ie.vk == VK_CONTROL ? VK_LCONTROL
                              : ie.vk == VK_MENU ? VK_LMENU
                                                 : ie.vk;
  const uint32_t scan = ie.scan != 0 ? ie.scan : ScanCodeOf(vkForHooks);
  const bool extended = (ie.flags & KEYEVENTF_EXTENDEDKEY) != 0 || IsExtendedKey(vkForHooks);
  S().injections.push_back({vkForHooks, scan, extended, qtKey, down});
  QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text);
  QCoreApplication::sendEvent(target, &event);
  S().injections.pop_back();
}

class HookFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* receiver, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (IsKeyEvent(t)) return FilterKey(static_cast<QKeyEvent*>(e));
    switch (t) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return FilterMouse(receiver, static_cast<QSinglePointEvent*>(e));
      default:
        return false;
    }
  }

 protected:
  void customEvent(QEvent* e) override {
    if (e->type() == InjectEvent::Kind()) DeliverInjected(*static_cast<InjectEvent*>(e));
  }
};

// The filter on the application object, installed on first use.
HookFilter* Filter() {
  static QPointer<HookFilter> filter;
  if (!filter && qApp) {
    filter = new HookFilter(qApp);
    qApp->installEventFilter(filter);
  }
  return filter;
}

bool OnUiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

}  // namespace

uint32_t GetCurrentThreadId() { return OnUiThread() ? kUiThreadId : 0; }

HHOOK SetWindowsHookEx(int32_t idHook, HOOKPROC proc, uintptr_t /*hInstance*/, uint32_t threadId) {
  if (!proc || !OnUiThread() || !Filter()) return 0;
  switch (idHook) {
    case WH_KEYBOARD_LL:
      if (threadId != 0) return 0;
      break;
    case WH_KEYBOARD:
    case WH_MOUSE:
      if (threadId != 0 && threadId != kUiThreadId) return 0;
      break;
    default:
      return 0;
  }
  const HHOOK handle = ++S().nextHandle;
  S().hooks.push_back(std::make_shared<Hook>(Hook{handle, idHook, proc}));
  return handle;
}

bool UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = S().hooks;
  const auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const auto& h) { return h->handle == hook; });
  if (it == hooks.end()) return false;
  (*it)->removed = true;  // a chain being run skips it from now on
  hooks.erase(it);
  return true;
}

int32_t CallNextHookEx(HHOOK /*hook*/, int32_t code, uintptr_t wParam, intptr_t lParam) {
  if (S().frames.empty()) return 0;
  const size_t position = S().frames.back().position;
  const int32_t result = CallFrom(position + 1, code, wParam, lParam);
  S().frames.back().position = position;
  return result;
}

int16_t GetKeyState(uint32_t vk) {
  Filter();
  const auto& s = S();
  bool down = false;
  bool toggled = false;
  switch (vk) {
    case VK_SHIFT: down = s.shiftModifier || s.held[VK_LSHIFT] || s.held[VK_RSHIFT]; break;
    case VK_CONTROL: down = s.controlModifier || s.held[VK_LCONTROL] || s.held[VK_RCONTROL]; break;
    case VK_MENU: down = s.altModifier || s.held[VK_LMENU] || s.held[VK_RMENU]; break;
    default: down = vk < 256 && s.held[vk]; break;
  }
  if (vk == VK_CAPITAL) toggled = s.capsToggled;
  if (vk == VK_NUMLOCK) toggled = s.numToggled;
  if (vk == VK_SCROLL) toggled = s.scrollToggled;
  return static_cast<int16_t>((down ? 0xFF80 : 0) | (toggled ? 1 : 0));
}

void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t /*extraInfo*/) {
  if (HookFilter* f = Filter()) QCoreApplication::postEvent(f, new InjectEvent(vk, scan, flags));
}

QWidget* GetForegroundWindow() { return QApplication::activeWindow(); }

void ResetKeyStates() {
  Filter();
  auto& s = S();
  s.held.fill(false);
  s.shiftModifier = s.controlModifier = s.altModifier = false;
  s.capsToggled = s.numToggled = s.scrollToggled = false;
  s.injectedModifiers = {};
  s.keystroke = {};
  s.lastMouse = {};
}

}  // namespace qve
