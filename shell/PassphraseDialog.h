#pragma once
// Shows the passphrase and PIN dialog as the store sets it up, and hands its entry over.
#include <string>

#include "store/ShellInterface.h"

class QWidget;

namespace PassphraseDialog {

// A new frmPW with the caption, title, prompt, options and show-in-clear caption of the
// setup, shown modally over parent (qve::RunModal). Afterwards dialogCancelled is its
// DialogCancelled and enteredPassphrase (wiped first) a copy of its EnteredPassphrase;
// the dialog wipes its own copy as it goes.
void Show(const PassphraseDialogSetup& setup, CRY::SecretText& enteredPassphrase, bool& dialogCancelled,
          QWidget* parent = nullptr);

}  // namespace PassphraseDialog
