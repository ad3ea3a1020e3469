#pragma once
// Window hooks, key states and synthetic keys with the Windows names and structures
// (WH_KEYBOARD_LL, KBDLLHOOKSTRUCT, ...), over one application event filter: a hook sees every key
// and mouse event of the program before any widget does and may swallow it.
//
// - Low-level keyboard hooks (WH_KEYBOARD_LL) run first for every key-down and key-up,
//   with a KBDLLHOOKSTRUCT; a result other than 0 discards the key.
// - Thread keyboard hooks (WH_KEYBOARD) run next for the keys that were not discarded,
//   with the virtual key and the keystroke flags; thread mouse hooks (WH_MOUSE) run for
//   every mouse message. A result other than 0 discards the event.
// - The most recently installed hook of a kind runs first; CallNextHookEx hands the event
//   to the next one of the same kind and returns its result (0 after the last).
// A key is seen once however Qt delivers it (first as ShortcutOverride, so that Ctrl+letter
// reaches the hooks before any shortcut, then as KeyPress to the window and the widgets).
// Everything runs on the user-interface thread.
#include <cstdint>

#include "platform/keymap.h"

class QWidget;

namespace qve {

using HHOOK = uintptr_t;  // 0: no hook
using HOOKPROC = int32_t (*)(int32_t code, uintptr_t wParam, intptr_t lParam);

inline constexpr int32_t WH_KEYBOARD = 2, WH_MOUSE = 7, WH_KEYBOARD_LL = 13;
inline constexpr int32_t HC_ACTION = 0;
inline constexpr uint32_t WM_KEYDOWN = 0x100, WM_KEYUP = 0x101, WM_SYSKEYDOWN = 0x104,
                          WM_SYSKEYUP = 0x105;
inline constexpr uint32_t WM_MOUSEMOVE = 0x200, WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202,
                          WM_LBUTTONDBLCLK = 0x203, WM_RBUTTONDOWN = 0x204, WM_RBUTTONUP = 0x205,
                          WM_RBUTTONDBLCLK = 0x206, WM_MBUTTONDOWN = 0x207, WM_MBUTTONUP = 0x208,
                          WM_MBUTTONDBLCLK = 0x209, WM_MOUSEWHEEL = 0x20A;
// KBDLLHOOKSTRUCT flags.
inline constexpr uint32_t LLKHF_EXTENDED = 0x01, LLKHF_INJECTED = 0x10, LLKHF_ALTDOWN = 0x20,
                          LLKHF_UP = 0x80;
// keybd_event flags.
inline constexpr uint32_t KEYEVENTF_EXTENDEDKEY = 0x1, KEYEVENTF_KEYUP = 0x2;

// The event record of a low-level keyboard hook: five 32-bit fields, 20 bytes.
struct KBDLLHOOKSTRUCT {
  uint32_t vkCode;
  uint32_t scanCode;
  uint32_t flags;
  uint32_t time;
  uint32_t dwExtraInfo;
};
static_assert(sizeof(KBDLLHOOKSTRUCT) == 20);

// The record of a thread mouse hook (lParam points at it).
struct MOUSEHOOKSTRUCT {
  int32_t x;  // global position in pixels
  int32_t y;
  QWidget* hwnd;  // the widget under the mouse
  uint32_t wHitTestCode;
  uint32_t dwExtraInfo;
};

// The id of the user-interface thread, for the thread hooks.
uint32_t GetCurrentThreadId();

// Installs a hook; returns its handle, or 0 when the kind is unknown, the procedure is
// null, a thread hook names another thread, or there is no application object.
HHOOK SetWindowsHookEx(int32_t idHook, HOOKPROC proc, uintptr_t hInstance, uint32_t threadId);
// Removes a hook (also while it runs); false for an unknown handle.
bool UnhookWindowsHookEx(HHOOK hook);
// Hands the event being processed to the next hook of the same kind. The handle is not
// needed (as on current Windows); outside a hook procedure this returns 0.
int32_t CallNextHookEx(HHOOK hook, int32_t code, uintptr_t wParam, intptr_t lParam);

// The state of a key as the program's input has left it: negative while held, bit 1 set
// while toggled (Caps Lock, Num Lock). VK_SHIFT, VK_CONTROL and VK_MENU stand for either
// key of their pair.
int16_t GetKeyState(uint32_t vk);

// Queues a synthetic key event for the focused widget of the program, as if typed; it
// passes the hooks like a typed key (flagged LLKHF_INJECTED) and never leaves the program.
// Synthetic Shift, Ctrl and Alt keys act on the synthetic keys that follow.
void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extraInfo);

// The window the user works in: the active window of the program, or null.
QWidget* GetForegroundWindow();

// Tests: forgets the key states and the synthetic modifiers (Caps Lock off).
void ResetKeyStates();

}  // namespace qve
