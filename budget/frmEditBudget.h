#pragma once
// The transaction editor "Transaction": first CREDIT or DEBIT, then the amount, the
// description, the category, the payment kind, the private flag, the partner, a note and
// the date. It ticks its owner's recordChanged box on every change; OK hides it and
// leaves the storing to the owner, Esc discards. While it is the foreground window the
// keys are typed into it by secure typing.
#include <QDialog>
#include <array>
#include <functional>

#include "shell/LowLevelKeys.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmEditBudget : public QDialog {
  Q_OBJECT

 public:
  // recordChanged: the owner's hidden box that this dialog ticks.
  frmEditBudget(QWidget* owner, QCheckBox* recordChanged);
  ~frmEditBudget() override;

  std::array<QPushButton*, 2> ctlCD{};  // 0 CREDIT, 1 DEBIT
  QButtonGroup* ctlCDGroup = nullptr;
  QWidget* cdFrame = nullptr;
  std::array<QLabel*, 9> lblTxt{};  // 8 "CREDIT", 7 "DEBIT"; 0 to 6 the field labels
  QWidget* EditBudgetFrame = nullptr;
  QLineEdit* ctlAmount = nullptr;
  QLineEdit* ctlSubject = nullptr;
  QComboBox* cboCategory = nullptr;
  QPushButton* cmdEditCat = nullptr;
  QComboBox* ctlPayment = nullptr;
  QCheckBox* ctlBW = nullptr;
  QLineEdit* ctlPartner = nullptr;
  QPlainTextEdit* ctlNote = nullptr;
  QDateEdit* ctlXDate = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdEsc = nullptr;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;
  // Refills the owner's category filter for a section after the category editor.
  std::function<void(int16_t section)> RefillCategoryFilter;

  // The chosen kind: 0 CREDIT, 1 DEBIT, -1 none.
  int ChosenCD() const;
  // Chooses a kind (-1: none) as code does, without marking a change.
  void PresetCD(int index);
  // Fills the category box for the section (Tag) and chooses the category, Unfiled when
  // the list no longer has it.
  void FillCategories(int16_t section);
  void ChooseCategory(int32_t category);
  // The amount box holds a number in the user's locale.
  bool AmountIsNumeric() const;

  // Handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void ArrangeCDButtons();
  void ctlCD_Click(int index);
  void cmdEditCat_Click();
  void cmdOK_Click();
  void cmdEsc_Click();
  void ctlAmount_KeyUp();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;
  void reject() override;

 private:
  void BuildControls();
  void ConnectChanges();
  void MarkChanged();
  QCheckBox* recordChanged_;
};
