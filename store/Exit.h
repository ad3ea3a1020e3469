#pragma once
// The end of the program. Every fatal error of the store ends here.
namespace Global {

// Ends the program through the process-exit layer. For now it only ends the process;
// closing an open file, stopping the idle watch, wiping the clipboard and unloading the
// main window come with the session routines. In tests the process goes on and the call
// returns, so every caller returns right after it.
void ExitProgram();

}  // namespace Global
