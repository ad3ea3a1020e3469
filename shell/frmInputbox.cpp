#include "shell/frmInputbox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "store/GlobalShared.h"
#include "store/ShellInterface.h"

namespace {

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

}  // namespace

frmInputbox::frmInputbox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblPrompt(new QLabel(this)),
      txtInput(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setFixedSize(qve::TwipsToPixels(4830), qve::TwipsToPixels(1635));

  PlaceTwips(lblPrompt, 240, 150, 3270, 870);
  lblPrompt->setWordWrap(true);
  lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(txtInput, 180, 1155, 4425, 300);
  PlaceTwips(cmdOK, 3705, 120, 900, 375);
  PlaceTwips(cmdCancel, 3705, 600, 900, 375);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  setTabOrder(txtInput, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  txtInput->setFocus();

  connect(cmdOK, &QPushButton::clicked, this, &frmInputbox::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmInputbox::cmdCancel_Click);

  // Until OK is chosen, every way out of the box hands over a Cancel.
  Global::DialogCancelled = true;
  Global::DialogResult = qve::Variant(std::string());
}

frmInputbox::~frmInputbox() { secureTyping.Remove(); }

void frmInputbox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmInputbox::Form_Activate() { secureTyping.Install(); }

void frmInputbox::cmdOK_Click() {
  Global::DialogCancelled = false;
  Global::DialogResult = qve::Variant(qve::ToBytes(txtInput->text()));
  done(QDialog::Accepted);
}

void frmInputbox::cmdCancel_Click() {
  Global::DialogCancelled = true;
  Global::DialogResult = qve::Variant(std::string());
  done(QDialog::Rejected);
}

void frmInputbox::reject() { cmdCancel_Click(); }

void frmInputbox::done(int result) {
  secureTyping.Remove();
  QDialog::done(result);
}

namespace CONTROLS {

std::string InputBoxSecure(const std::string& prompt, const std::string& title,
                           const std::string& defaultText) {
  // The box belongs to the window the user works in, so it stays out of the task bar.
  QWidget* owner = QApplication::activeWindow();
  if (owner == nullptr && Shell() != nullptr) owner = Shell()->MainWindow();
  frmInputbox box(owner);
  box.lblPrompt->setText(qve::FromBytes(prompt));
  box.setWindowTitle(qve::FromBytes(title));
  box.txtInput->setText(qve::FromBytes(defaultText));
  qve::RunModal(&box);
  if (Global::DialogCancelled || Global::DialogResult.isBlank()) return "";
  return Global::DialogResult.toText();
}

}  // namespace CONTROLS
