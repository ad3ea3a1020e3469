#include "shell/LowLevelKeys.h"

#include <QWidget>
#include <array>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/textcontrol.h"
#include "shell/ControlClipboard.h"

namespace LowLevelKeys {
namespace {

using namespace qve;

// State kept between calls of the hook procedures.
struct State {
  uint32_t lastVirtualKey = 0;
  bool shiftHeld = false;
  bool capsOn = false;
  bool upper = false;
};

State& S() {
  static State s;
  return s;
}

bool IsKeyboardMessage(uintptr_t message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

bool IsClipboardKey(uint32_t vk) { return vk == 'X' || vk == 'C' || vk == 'V'; }

// Writes the character into the focused control of the active window; a control
// without text (a button, a check box) takes nothing.
void TypeIntoFocusedControl(const std::string& character) {
  textcontrol::ReplaceSelection(textcontrol::FocusedControl(), FromBytes(character));
}

}  // namespace

bool IsTypedKey(uint32_t vk) {
  return (vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A) || (vk >= 0xBA && vk <= 0xC0) ||
         (vk >= 0xDB && vk <= 0xDE) || vk == 0xE2;
}

bool CapsLockOn() {
  const int16_t state = GetKeyState(VK_CAPITAL);
  return state == 1 || state == -127;
}

std::string VirtualKeyToChar(uint32_t vk, bool upper) {
  std::array<uint8_t, 256> keyState{};
  if (upper) keyState[VK_SHIFT] = 0x80;
  uint16_t buffer = 0;
  ToAscii(vk, 0, keyState.data(), &buffer, 0);
  return std::string(1, static_cast<char>(buffer & 0xFF));
}

int32_t SecureKeyboardProc(int32_t code, uintptr_t message, intptr_t event) {
  bool swallow = false;
  bool arm = false;
  int32_t result = 0;
  State& s = S();
  if (code == HC_ACTION && IsKeyboardMessage(message)) {
    KBDLLHOOKSTRUCT record;
    std::memcpy(&record, reinterpret_cast<const void*>(event), sizeof record);
    s.lastVirtualKey = record.vkCode;
    if (s.lastVirtualKey == VK_LSHIFT || s.lastVirtualKey == VK_RSHIFT) s.shiftHeld = message == WM_KEYDOWN;
    s.capsOn = CapsLockOn();
    s.upper = s.shiftHeld != s.capsOn;
    swallow = IsTypedKey(s.lastVirtualKey);
  }
  if (GetKeyState(VK_CONTROL) < 0 && IsClipboardKey(s.lastVirtualKey) && message == WM_KEYDOWN) {
    swallow = false;
    arm = true;
    ControlClipboard::StartClipboardTimer();
  }
  if (!swallow) {
    result = CallNextHookEx(0, code, message, event);
    if (arm) ControlClipboard::StartClipboardTimer();
  } else if (message == WM_KEYDOWN) {
    // The key-down is discarded; the character goes into the control directly.
    result = -1;
    TypeIntoFocusedControl(VirtualKeyToChar(s.lastVirtualKey, s.upper));
  }
  // Other messages of a typed key (key-up, or with Alt held) go on to the window
  // without the later hooks: so Alt+letter mnemonics keep working.
  return result;
}

int32_t CopyWatchKeyboardProc(int32_t code, uintptr_t message, intptr_t event) {
  bool arm = false;
  if (code == HC_ACTION && IsKeyboardMessage(message)) {
    KBDLLHOOKSTRUCT record;
    std::memcpy(&record, reinterpret_cast<const void*>(event), sizeof record);
    arm = GetKeyState(VK_CONTROL) < 0 && (record.vkCode == 'X' || record.vkCode == 'C');
  }
  const int32_t result = CallNextHookEx(0, code, message, event);
  if (arm) ControlClipboard::StartClipboardTimer();
  return result;
}

SecureTyping::SecureTyping(QWidget* window, HOOKPROC procedure) : window_(window), procedure_(procedure) {
  TimerHook.setInterval(kHookTimerMs);
  QObject::connect(&TimerHook, &QTimer::timeout, this, &SecureTyping::TimerHook_Timer);
  TimerHook.start();
}

SecureTyping::~SecureTyping() { Remove(); }

void SecureTyping::Install() {
  if (handle_ == 0) handle_ = SetWindowsHookEx(WH_KEYBOARD_LL, procedure_, 0, 0);
}

void SecureTyping::Remove() {
  if (handle_ != 0) UnhookWindowsHookEx(handle_);
  handle_ = 0;
}

void SecureTyping::TimerHook_Timer() {
  if (GetForegroundWindow() == window_) Install();
  else Remove();
}

}  // namespace LowLevelKeys
