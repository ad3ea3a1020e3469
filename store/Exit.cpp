#include "store/Exit.h"

#include "platform/process.h"

namespace Global {

void ExitProgram() { qve::EndProgram(0); }

}  // namespace Global
