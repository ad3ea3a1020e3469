#pragma once
// Closing the open database file and ending the program, and the "Stand By" pause that
// follows a wrong passphrase or PIN.
namespace Global {

// About two seconds on the main window's "Stand By" timer: the active window is disabled
// and shows the hourglass, the status line reads "Stand By", and window events go on
// being processed (the idle countdown may end the program meanwhile). Returns at once
// when no shell is installed.
void StandBy();

// Starts the "Stand By" timer and processes window events until it has stopped.
void WaitForStandByTimer();

// Closes the open file: the open section window is unloaded first (its last-used
// category goes to the preferences), then the preferences and the system row are
// written, the key pool, the current value key and the last deciphered value are wiped,
// DatabaseOpen is cleared, the start screen's name box reads "   No database open" and
// MainDatabase is closed. Failures of the writes are reported and the close goes on.
void CloseDatabase();

// Ends the program: closes an open file, stops the idle watch, wipes the clipboard and
// the secrets still held, unloads the main window and ends the process. The main
// window's unload handler calls it a second time; that entry finds the file closed,
// repeats the stops and returns to the first, which ends the program. In tests the
// process goes on and the call returns, so every caller returns right after it.
void ExitProgram();

}  // namespace Global
