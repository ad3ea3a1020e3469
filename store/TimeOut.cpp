#include "store/TimeOut.h"

namespace TimeOut {

bool ModalBusy = false;
uint32_t LastActivity = 0;

}  // namespace TimeOut
