#include "shell/TimeOutWatch.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/hooks.h"
#include "platform/vb.h"
#include "store/TimeOut.h"

namespace TimeOut {
namespace {

struct Hooks {
  qve::HHOOK mouse = 0;
  qve::HHOOK keyboard = 0;
};

Hooks& H() {
  static Hooks h;
  return h;
}

// Format(n, "00"): at least two digits, a minus sign before them.
std::string TwoDigits(int64_t n) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, n < 0 ? "-%02lld" : "%02lld", static_cast<long long>(n < 0 ? -n : n));
  return buffer;
}

}  // namespace

void StartIdleWatch() {
  const uint32_t thread = qve::GetCurrentThreadId();
  if (H().mouse == 0) H().mouse = qve::SetWindowsHookEx(qve::WH_MOUSE, MouseHookProc, 0, thread);
  if (H().keyboard == 0) H().keyboard = qve::SetWindowsHookEx(qve::WH_KEYBOARD, KeyboardHookProc, 0, thread);
  LastActivity = qve::clock::TimeGetTime();
}

void StopIdleWatch() {
  if (H().mouse != 0) qve::UnhookWindowsHookEx(H().mouse);
  if (H().keyboard != 0) qve::UnhookWindowsHookEx(H().keyboard);
  H() = {};
}

int32_t MouseHookProc(int32_t code, uintptr_t wParam, intptr_t lParam) {
  LastActivity = qve::clock::TimeGetTime();
  return qve::CallNextHookEx(H().mouse, code, wParam, lParam);
}

int32_t KeyboardHookProc(int32_t code, uintptr_t wParam, intptr_t lParam) {
  LastActivity = qve::clock::TimeGetTime();
  return qve::CallNextHookEx(H().keyboard, code, wParam, lParam);
}

uint32_t IdleMilliseconds() {
  if (ModalBusy) LastActivity = qve::clock::TimeGetTime();
  // Unsigned difference: right across a wrap of the counter.
  return qve::clock::TimeGetTime() - LastActivity;
}

IdleCountdown IdleCountdownTick(int32_t idleMinutes) {
  IdleCountdown tick;
  if (idleMinutes == 0) return tick;
  const int64_t left = int64_t(idleMinutes) * 60 - int64_t(IdleMilliseconds() / 1000);
  tick.show = true;
  tick.text = "Idle Countdown:  " + TwoDigits(qve::vb::IntDiv(double(left), 60)) + ":" +
              TwoDigits(qve::vb::Mod(double(left), 60));
  tick.limitReached = int64_t(IdleMilliseconds()) >= int64_t(idleMinutes) * 60000;
  return tick;
}

}  // namespace TimeOut
