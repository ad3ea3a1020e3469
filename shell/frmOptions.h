#pragma once
// The preferences dialog: the preference variables of the open file, the address book's
// user-defined field labels and the current user's PIN settings on five tabs, written
// back at OK; Cancel writes nothing. The passphrase is asked again before showing
// private records at start, the idle exit, the PIN settings and the budget filters can
// be changed. It also holds the change of the master passphrase.
#include <QDialog>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// An up-down control: two small arrow buttons that step a value shown elsewhere.
class UpDownControl : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownControl(QWidget* parent = nullptr);
  QToolButton* up;
  QToolButton* down;
};

class frmOptions : public QDialog {
  Q_OBJECT

 public:
  // Tabs of SSTab1.
  enum Tab : int { kTabStartup = 0, kTabCalendar = 1, kTabSecurity = 2, kTabBudget = 3, kTabAddress = 4 };
  // The idle exit's range in minutes (0 = never).
  static constexpr int kIdleMax = 15;

  explicit frmOptions(QWidget* parent = nullptr);
  ~frmOptions() override;

  // Loads the dialog and shows it modally over owner; a failing load is reported and
  // shows nothing.
  static void ShowModal(QWidget* owner);

  // Event handlers, public so that tests (and the main window) run them as the window
  // system would. Engine failures of the loads and saves pass to the caller of
  // Form_Load; OK reports its own and leaves the file as it was.
  void Form_Load();
  void cmdOK_Click();
  void cmdCancel_Click();
  void StartScreen_Click(int index);
  // The up-down controls udHN(0) to (5): k Mod 3 picks the time (0 workday start,
  // 1 workday end, 2 display from); 0 to 2 step by an hour, 3 to 5 by a quarter.
  void AdjustTime(int index, bool up);
  void SSTab1_Click(int previousTab);
  void cmdChangeIdle_Click();
  void UpDownIdle_Change(bool up);
  void cmdPIN_Click();
  void cmdPINhide_Click();
  void chkShowPrivate_Click();
  // The change of the master passphrase, at once (before OK or Cancel).
  void cmdPWchange_Click();

  // "HH:MM" of a time of day given as a fraction of a day.
  static QString TimeText(double dayFraction);

  // Controls, named as the dialog's design names them.
  QTabWidget* SSTab1;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  // Startup
  std::array<QRadioButton*, 2> StartScreen{};
  QComboBox* cboStartApp;
  std::array<QRadioButton*, 2> CatShow{};
  std::array<QRadioButton*, 2> DiaryShow{};
  QCheckBox* TodoShowCompleted;
  // Calendar
  std::array<QRadioButton*, 4> CalView{};
  QLabel* WorkdayStart;
  QLabel* WorkdayEnd;
  QLabel* DisplayFrom;
  std::array<UpDownControl*, 6> udHN{};
  std::array<QRadioButton*, 4> Duration{};  // 15, 20, 30, 60 minutes
  // Security
  QCheckBox* chkShowPrivate;
  QLabel* Idle;
  UpDownControl* UpDownIdle;
  QPushButton* cmdChangeIdle;
  QPushButton* cmdPIN;
  QGroupBox* PinFrame;
  QLineEdit* PIN;
  std::array<QCheckBox*, 9> PinApp{};
  std::array<QRadioButton*, 2> PINeveryaccess{};
  QPushButton* cmdPINhide;
  QPushButton* cmdPWchange;
  // Budget
  std::array<QGroupBox*, 3> BudgetFrame{};
  std::array<QCheckBox*, 12> BudgetShow{};  // 4 x budget + bit
  // Address
  std::array<QLabel*, 4> lblUserDefined{};
  std::array<QLineEdit*, 4> txtUserDefined{};

 protected:
  void reject() override;  // Esc and the close box: Cancel

 private:
  void BuildStartupTab();
  void BuildCalendarTab();
  void BuildSecurityTab();
  void BuildBudgetTab();
  void BuildAddressTab();
  void ConnectControls();
  bool Verify();
  bool PinSettingsAcceptable();
  void WriteSettings();
  QLabel* TimeLabel(int index) const;

  int currentTab_ = kTabStartup;
  // Set once the current passphrase was entered in this dialog.
  bool passphraseVerified_ = false;
};
