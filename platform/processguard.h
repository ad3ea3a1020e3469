#pragma once
// Process-wide protections set at start-up: no core file may carry the key pool out of a
// crash, and the signals a desktop sends when it logs out end the program through its
// own exit routine (which closes the open file and wipes the secrets) instead of at once.
#include <functional>

namespace qve {

// Turns core dumps off for the process (RLIMIT_CORE 0, not dumpable). False when the
// system refused either step.
bool DisableCoreDumps();

// SIGTERM and SIGHUP no longer end the process; each one runs `onSignal` from the Qt
// event loop (a QCoreApplication must exist). Installing again replaces the routine.
void RouteTerminationSignals(std::function<void()> onSignal);

}  // namespace qve
