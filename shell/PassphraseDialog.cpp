#include "shell/PassphraseDialog.h"

#include <QCheckBox>
#include <QLabel>

#include "platform/cp1252.h"
#include "platform/modal.h"
#include "shell/frmPW.h"
#include "store/CRY.h"

namespace PassphraseDialog {

void Show(const PassphraseDialogSetup& setup, CRY::SecretText& enteredPassphrase, bool& dialogCancelled,
          QWidget* parent) {
  frmPW dialog(parent);
  dialog.setWindowTitle(qve::FromBytes(setup.caption));
  dialog.lblTitle->setText(qve::FromBytes(setup.title));
  dialog.lblTitle->setVisible(setup.titleVisible);
  dialog.lblPrompt->setText(qve::FromBytes(setup.prompt));
  dialog.chkPwLength->setChecked(setup.lengthCheck);
  dialog.chkConfirm->setChecked(setup.confirm);
  dialog.chkCheckPWquality->setChecked(setup.qualityCheck);
  dialog.chkShowClear->setText(qve::FromBytes(setup.showClearCaption));
  qve::RunModal(&dialog);
  dialogCancelled = dialog.DialogCancelled;
  CRY::WipeString(enteredPassphrase);
  enteredPassphrase.assign(dialog.EnteredPassphrase.data(), dialog.EnteredPassphrase.size());
  CRY::WipeString(dialog.EnteredPassphrase);
}

}  // namespace PassphraseDialog
