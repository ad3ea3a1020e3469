#pragma once
// The passphrase and PIN dialog. The caller sets the caption, lblTitle (text and
// visibility), lblPrompt, the three hidden options and chkShowClear's caption, shows the
// dialog modally (qve::RunModal), then reads DialogCancelled and EnteredPassphrase and
// deletes the dialog: every use starts from a new one.
//
// The entry is masked with "?", typed through the secure-typing hook while the dialog is
// in front, and surrounded by bursts of synthetic keystrokes aimed at the hidden txtBurst.
// Every secret the dialog holds is overwritten on every way out.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/LowLevelKeys.h"
#include "store/CRY.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qve {
class MaskedLineEdit;
}

class frmPW : public QDialog {
  Q_OBJECT

 public:
  explicit frmPW(QWidget* parent = nullptr);
  ~frmPW() override;

  QLabel* lblTitle;
  QLabel* lblPrompt;
  qve::MaskedLineEdit* txtInput;
  // Shown under the entry once a character outside Windows-1252 was refused.
  QLabel* lblCharacters;
  QCheckBox* chkShowClear;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QCheckBox* chkPwLength;        // hidden option: OK needs more than 7 characters
  QCheckBox* chkConfirm;         // hidden option: a new passphrase is typed twice
  QCheckBox* chkCheckPWquality;  // hidden option: warn about a weak passphrase
  QLineEdit* txtBurst;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // Results, valid once the dialog has closed. The caller takes EnteredPassphrase and
  // wipes its own copy; the dialog wipes what is left when it goes.
  CRY::SecretText EnteredPassphrase;
  bool DialogCancelled = false;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void txtInput_Change();
  void txtInput_CharacterRefused();
  void chkShowClear_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }
  // One burst of 2 to 9 synthetic keys into txtBurst.
  void Burst();

  int16_t SystemCode() const { return systemCode_; }

  // The program's exit routine, run when a mismatched confirmation is answered with Cancel;
  // the main window's wiring sets it to the exit routine that closes the open file.
  static void SetExitProgram(std::function<void()> exitProgram);

  // The passphrase is weak when it lacks a capital or a small letter, or has neither a
  // digit nor another character (spaces count as nothing).
  static bool IsWeakPassphrase(std::string_view entry);

  static constexpr int kBurstKeyCount = 104;
  static constexpr const char* kCharactersNotice =
      "Only characters of Windows-1252 (Western European letters, digits and signs) can be used.";

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void reject() override;  // Esc and the close box: Cancel

 private:
  void Form_Load();
  void Form_Unload();
  void BuildBurstKeys();
  void Close(int result);
  int Ask(int message, int buttons);
  void WipeEntries();

  CRY::SecretText firstEntry_;
  CRY::SecretText secondEntry_;
  int16_t systemCode_ = 0;
  std::array<uint8_t, kBurstKeyCount> burstKeys_{};
  bool activated_ = false;
  bool unloading_ = false;
};
