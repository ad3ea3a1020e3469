#pragma once
// Secure typing: while a protected window is the foreground window, a low-level keyboard
// hook takes the printable keys of the main key block (letters, digits, punctuation) out
// of the input and writes their characters into the focused control itself, so no
// key-down of such a key reaches a window. Ctrl+C, Ctrl+X and Ctrl+V pass on and start
// the clipboard wipe; Alt mnemonics, the space bar, the keypad and the editing keys pass.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <string>

#include "platform/hooks.h"

class QWidget;

namespace LowLevelKeys {

inline constexpr int kHookTimerMs = 200;

// The low-level keyboard procedure of secure typing.
int32_t SecureKeyboardProc(int32_t code, uintptr_t message, intptr_t event);
// A low-level keyboard procedure that only watches for Ctrl+C and Ctrl+X and starts the
// clipboard wipe; every key goes on.
int32_t CopyWatchKeyboardProc(int32_t code, uintptr_t message, intptr_t event);

// The one-character text (Windows-1252) the keyboard layout gives for the key, shifted
// when upper is true; a character of code 0 when it gives none. Ctrl, Alt and Caps Lock
// take no part (Caps Lock reaches the procedure through upper).
std::string VirtualKeyToChar(uint32_t vk, bool upper);
// True when Caps Lock is toggled on.
bool CapsLockOn();
// True for the keys secure typing types itself.
bool IsTypedKey(uint32_t vk);

// The hook of one protected window, kept by the rule every such window follows: it is
// installed while the window is the foreground window (checked every 200 ms by
// TimerHook, which runs from construction, i.e. from the window's load) and removed
// otherwise, before the window hides or opens a dialog of its own, and when it goes.
class SecureTyping : public QObject {
 public:
  explicit SecureTyping(QWidget* window, qve::HOOKPROC procedure = SecureKeyboardProc);
  ~SecureTyping() override;  // removes the hook

  // Installs the hook when none is held (the window's activation; after a nested dialog).
  void Install();
  // Removes the hook when one is held.
  void Remove();
  // Tick of TimerHook: keeps the hook exactly while the window is in front.
  void TimerHook_Timer();

  qve::HHOOK Handle() const { return handle_; }

  QTimer TimerHook;

 private:
  QWidget* window_;
  qve::HOOKPROC procedure_;
  qve::HHOOK handle_ = 0;
};

}  // namespace LowLevelKeys
