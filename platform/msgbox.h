#pragma once
// Message boxes with numeric button, icon and result codes (vbOKOnly, vbYes, ...). Every message the
// program shows goes through MsgBox, so tests can script the answers.
#include <functional>
#include <string>

namespace qve {

enum MsgBoxStyle : int {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
  vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// prompt and title are Windows-1252 byte texts. Returns one of MsgBoxResult.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

// Replaces the real box (tests); an empty handler restores it.
using MsgBoxHandler = std::function<int(const std::string& prompt, int buttons, const std::string& title)>;
void SetMsgBoxHandler(MsgBoxHandler handler);

}  // namespace qve
