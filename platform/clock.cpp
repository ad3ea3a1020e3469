#include "platform/clock.h"

#include <QElapsedTimer>
#include <optional>

#include "platform/variant.h"

namespace qve::clock {
namespace {

struct State {
  std::optional<QDateTime> fixedNow;
  std::optional<uint32_t> fixedMs;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

QDateTime CurrentDateTime() {
  if (S().fixedNow) return *S().fixedNow;
  return QDateTime::currentDateTime();
}

double Now() {
  QDateTime dt = CurrentDateTime();
  dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
  return DateTimeToSerial(dt);
}

double Timer() { return CurrentDateTime().time().msecsSinceStartOfDay() / 1000.0; }

uint32_t TimeGetTime() {
  if (S().fixedMs) return *S().fixedMs;
  static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
  return static_cast<uint32_t>(timer.elapsed());
}

void SetFixed(const QDateTime& now) {
  if (now.isValid()) S().fixedNow = now; else S().fixedNow.reset();
}
void SetMilliseconds(uint32_t ms) { S().fixedMs = ms; }
void AdvanceMilliseconds(uint32_t ms) {
  S().fixedMs = TimeGetTime() + ms;  // wraps like the real counter
  if (S().fixedNow) S().fixedNow = S().fixedNow->addMSecs(ms);
}
void UseRealClock() { S() = State{}; }

}  // namespace qve::clock
