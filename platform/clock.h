#pragma once
// The clock: the current date and time as an OLE serial (Now), seconds since midnight
// (Timer), and a 32-bit millisecond counter that wraps after about 49.7 days
// (timeGetTime). Tests pin it.
#include <QDateTime>
#include <cstdint>

namespace qve::clock {

double Now();
QDateTime CurrentDateTime();
double Timer();
uint32_t TimeGetTime();

// Tests: a fixed current time and counter; SetFixed(QDateTime()) returns to the real clock.
void SetFixed(const QDateTime& now);
void SetMilliseconds(uint32_t ms);
void AdvanceMilliseconds(uint32_t ms);  // moves both the counter and a fixed time
void UseRealClock();

}  // namespace qve::clock
