#pragma once
// The contact editor in its plain first form: the names, the company, the first three
// communication values with their labels, the notes, the category and the private box.
// The values of the fields it shows no box for pass through it unchanged, so an edit
// keeps them. It hands its result to the address window through that window's hidden
// check box recordChanged: ticked by OK, cleared by Esc.
#include <QDialog>
#include <array>

#include "address/AddressRecord.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmEditAddress : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kShownComs = 3;

  frmEditAddress(QCheckBox* recordChanged, QWidget* parent = nullptr);

  // Fills the boxes; afterwards the editor counts as unchanged.
  void SetValues(const Address::ContactEditorValues& values);
  // The values as the boxes hold them now (the category "All" or an empty box taken as
  // "Unfiled", which the box is then set to).
  Address::ContactEditorValues Values();
  // True when a value differs from the last fill.
  bool Changed();

  void cmdOK_Click();
  void cmdEsc_Click();

  QLineEdit* ctlFirstName;
  QLineEdit* ctlLastName;
  QLineEdit* ctlCompanyName;
  QLineEdit* ctlFileAs;
  std::array<QLineEdit*, kShownComs> ctlCom{};
  std::array<QComboBox*, kShownComs> ctlComLabel{};
  QPlainTextEdit* ctlNotes;
  QComboBox* ctlCategory;
  QCheckBox* ctlPrivate;
  QPushButton* cmdOK;
  QPushButton* cmdEsc;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The File-as of the names when none is typed: "Last, First", one of them, or the company.
  QString DefaultFileAs() const;

  QCheckBox* recordChanged_;
  Address::ContactEditorValues filled_;
};
