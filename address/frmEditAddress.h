#pragma once
// The modal editor of one contact. The address window fills it while it is hidden, shows
// it for New and Edit, and reads the result from its own hidden check box recordChanged
// (ticked by OK, cleared by Esc); whether anything changed is told by the change flags
// of the controls, which are set by every change of their content and cleared by the
// window after a fill. The three address groups share the places of the home boxes.
// While the editor is the foreground window, secure typing writes the printable keys
// into the focused box itself.
#include <QDialog>
#include <QSet>
#include <array>
#include <optional>

#include "address/AddressRecord.h"
#include "address/FileAs.h"
#include "shell/LowLevelKeys.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frmEditAddress : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kComs = 9;

  // recordChanged: the address window's result box; windowFilter: its category filter,
  // which the category button refills.
  frmEditAddress(QCheckBox* recordChanged, QComboBox* windowFilter, QWidget* parent = nullptr);
  ~frmEditAddress() override;

  // --- the transfer ---
  // The box of a field 2 to 49 that has one (a line edit or, for the streets, a plain
  // text edit); null for the others.
  QWidget* FieldBox(int field) const;
  QString FieldText(int field) const;
  void SetFieldText(int field, const QString& text);
  // The values as the controls hold them now, for the save.
  Address::ContactEditorValues Values() const;
  // The label box of slot n (0..8) set to the entry of that code ("Work" when none has it).
  void SetComLabel(int slot, int code);
  // Selects the display option k without its click (the fill writes ctlComDisplay).
  void SelectDisplayCom(int k);
  // Remembers the names the fill left, for the first File-as rebuild after it.
  void NoteFilled();
  // Change flags.
  void ClearChangeFlags();
  bool ChangeFlag(const QWidget* control) const { return changed_.contains(control); }
  bool AnyChangeFlag() const { return !changed_.isEmpty(); }

  // --- operations ---
  void FillFileAs();
  void RemoveFileAsItems(int kind);
  void ShowAddressFields(int kind);

  // --- handlers ---
  void Form_Load();
  void Form_Activate();
  void cmdOK_Click();
  void cmdEsc_Click();
  void cmdEditCat_Click();
  void ctlAddress_Click(int index);
  void DisplayCom_Click(int index);
  // False (message 49 shown) when the birthday is neither empty nor a date.
  bool ctlBirthday_Validate();
  void ctlLastName_CtrlDown();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }

  bool KeyTyped = false;

  QFrame* fraMain;
  QFrame* fraName;
  QFrame* fraAddress;
  QFrame* fraCom;
  QFrame* fraNote;
  QFrame* fraPersonal;
  QFrame* fraUser;

  QLineEdit* ctlFirstName;
  QLineEdit* ctlLastName;
  QLineEdit* ctlTitle;
  QLineEdit* ctlSuffix;
  QLineEdit* ctlJobTitle;
  QLineEdit* ctlCompanyName;
  QComboBox* ctlFileAs;

  std::array<QRadioButton*, 3> ctlAddress{};
  QPlainTextEdit* ctlHomeAddressStreet;
  QLineEdit* ctlHomeAddressCity;
  QLineEdit* ctlHomeAddressPostalCode;
  QLineEdit* ctlHomeAddressState;
  QLineEdit* ctlHomeAddressCountry;
  QPlainTextEdit* ctlBusinessAddressStreet;
  QLineEdit* ctlBusinessAddressCity;
  QLineEdit* ctlBusinessAddressPostalCode;
  QLineEdit* ctlBusinessAddressState;
  QLineEdit* ctlBusinessAddressCountry;
  QPlainTextEdit* ctlOtherAddressStreet;
  QLineEdit* ctlOtherAddressCity;
  QLineEdit* ctlOtherAddressPostalCode;
  QLineEdit* ctlOtherAddressState;
  QLineEdit* ctlOtherAddressCountry;

  // Slot n of the arrays is the communication row n + 1 (ctlCom1 ... ctlCom9).
  std::array<QRadioButton*, kComs> DisplayCom{};
  std::array<QComboBox*, kComs> ctlComLabel{};
  std::array<QLineEdit*, kComs> ctlCom{};

  QPlainTextEdit* ctlNotes;

  QLineEdit* ctlGovernmentIDNumber;
  QLineEdit* ctlSpouse;
  QLineEdit* ctlChildren;
  QLineEdit* ctlBirthday;
  QRadioButton* optMale;
  QRadioButton* optFemale;

  std::array<QLineEdit*, 4> ctlUser{};  // ctlUser1 ... ctlUser4
  std::array<QLabel*, 4> lblUserDef{};

  QComboBox* ctlCategory;
  QPushButton* cmdEditCat;
  QCheckBox* ctlPrivate;
  QPushButton* cmdOK;
  QPushButton* cmdEsc;
  QLineEdit* ctlComDisplay;
  QLineEdit* ctlID;

  LowLevelKeys::SecureTyping secureTyping;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void done(int result) override;
  void reject() override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  void BuildName();
  void BuildAddress();
  void BuildCom();
  void BuildNote();
  void BuildPersonal();
  void BuildUser();
  void BuildBottom();
  void WatchChanges();
  void MarkChanged(const QWidget* control) { changed_.insert(control); }
  Address::FileAsNames Names() const;
  // Hides the editor as OK and Esc do; the hook goes first.
  void HideEditor();

  QCheckBox* recordChanged_;
  QComboBox* windowFilter_;
  QSet<const QWidget*> changed_;
  std::optional<Address::FileAsNames> filledNames_;
  bool fillingFileAs_ = false;
};
