#pragma once
// Idle watch state. While ModalBusy is set (a long operation runs), the idle clock
// stands still; LastActivity is the millisecond counter at the user's last key or click.
#include <cstdint>

namespace TimeOut {

extern bool ModalBusy;
extern uint32_t LastActivity;

}  // namespace TimeOut
