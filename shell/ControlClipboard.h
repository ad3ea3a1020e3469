#pragma once
// The clipboard wipe and the Edit menu's Copy, Cut and Paste. Thirty seconds after text
// was copied, the text is overwritten with random text of the same length and the
// clipboard is emptied, but only while it still holds the text this program put there:
// what another program copied since is left alone.
//
// The main window wires it: at its load StartClipboardTimer() and InstallEditKeys(); its
// Edit menu items call CopySelection, CutSelection and PasteClipboard; the exit routine
// calls ClearClipboard().
#include <QString>

class QTimer;

namespace ControlClipboard {

inline constexpr int kClipboardWipeMs = 30000;

// The one-shot wipe timer (timerClipboard), made on first use.
QTimer* timerClipboard();
// Starts the wipe timer; a count already running goes on.
void StartClipboardTimer();
// Tick of the wipe timer: the wipe, then the timer stops.
void timerClipboard_Timer();
// The wipe (see above); stops the timer in every case.
void ClearClipboard();

// Copy: the focused control's selection goes to the clipboard and the 30 seconds start
// afresh. Cut: the same, then the selection is removed. Paste: the selection is replaced
// by the clipboard's text; the timer is left alone. Controls without text are ignored.
void CopySelection();
void CutSelection();
// Copy of a given text (the context menu's commands): the same clear, mark and timer.
void CopyText(const QString& text);
void PasteClipboard();

// Routes Ctrl+C, Ctrl+X and Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert) typed
// in any text control of the program to the three commands above, so every copy is
// marked, timed and wiped. A masked entry offers no text to copy; its keys pass on.
void InstallEditKeys();
void RemoveEditKeys();

// True when the clipboard holds the text this program put there last.
bool ClipboardHoldsOwnText();

}  // namespace ControlClipboard
