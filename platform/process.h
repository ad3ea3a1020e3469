#pragma once
// The end of the program ("End"): cleanup has already run; this quits the process.
// Tests install a recorder so the test process goes on.
#include <functional>

namespace qve {

[[noreturn]] void EndProgramNow(int code);  // exits the process
// Ends the program: calls the installed handler when there is one (tests), else exits.
void EndProgram(int code = 0);
void SetEndProgramHandler(std::function<void(int code)> handler);

}  // namespace qve
