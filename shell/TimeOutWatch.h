#pragma once
// The idle watch: two thread hooks stamp TimeOut::LastActivity at every mouse and keyboard
// message of the program, and the main window's timerTimeout asks IdleCountdown once a
// second for the status panel's text and whether the idle limit has been reached.
// The state (LastActivity, ModalBusy) lives in store/TimeOut.h.
#include <cstdint>
#include <string>

namespace TimeOut {

inline constexpr int kTimeoutTickMs = 1000;

// Installs the two thread hooks and stamps LastActivity (the main window's load).
void StartIdleWatch();
// Removes both hooks (the main window's query-unload and the exit routine).
void StopIdleWatch();

int32_t MouseHookProc(int32_t code, uintptr_t wParam, intptr_t lParam);
int32_t KeyboardHookProc(int32_t code, uintptr_t wParam, intptr_t lParam);

// Milliseconds since LastActivity, across a wrap of the 32-bit counter; 0 while ModalBusy
// is set (the clock stands still).
uint32_t IdleMilliseconds();

// One tick of the idle countdown for an idle limit of idleMinutes (0 = never).
struct IdleCountdown {
  bool show = false;          // write text into the "autoshutoff" panel
  std::string text;           // "Idle Countdown:  " and mm:ss left
  bool limitReached = false;  // close the main window
};
IdleCountdown IdleCountdownTick(int32_t idleMinutes);

}  // namespace TimeOut
