#pragma once
// The confidential section (section 16): a strip of buttons for the sixteen kinds of
// entry, the titles of the chosen kind's entries in a list in title order, and a
// read-only record pane showing the selected entry with its Edit and Delete buttons.
// Fields whose label names a password or a PIN show only the mask until "Show Plain
// Password" is ticked. New entries and changes are made in frmEditConfidential laid over
// the pane. A click in a pane box selects the token under the caret; a right click opens
// the main window's box menu (copy, mail, dial, web) for it.
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "notes/ConfidentialKinds.h"
#include "notes/ConfidentialRecord.h"
#include "shell/Sections.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class frmEditConfidential;
namespace qve {
class MaskedLineEdit;
}

namespace ConfidentialKinds {
// The kind whose entries the section lists; 0 until a kind is chosen. Written only by
// frmClassified::cat_Click (and cleared when the window loads).
extern int16_t CurrentConfidentialKind;
}  // namespace ConfidentialKinds

class frmClassified : public ClassifiedWindow {
  Q_OBJECT

 public:
  frmClassified();  // the window's load
  ~frmClassified() override;

  // --- the main window's operations ---
  void listSelect_Initialize() override;
  QString txtCtlText(int index) const override;
  void ChooseKind(int16_t kind) override;
  void SelectListRow(int32_t fPK) override;

  // --- handlers and routines, public so tests can run them as the window system would ---
  void cat_Click(int16_t index);
  void chkPlainPW_Click();
  void cmdAdd_Click();
  void cmdEdit_Click();
  void cmdDelete_Click();
  void listSelect_Click();
  // mode 1 edits the shown entry, mode 2 makes a new one.
  void ShowEditor(int mode);
  void SaveRecord();
  void Form_Resize();
  // The Click and MouseDown handlers of the pane's boxes (0 to 4, 5 the notes).
  void txtCtl_Click(int index);
  void txtCtl_MouseDown(int index, Qt::MouseButton button);

  // The pane's boxes: 0, 2, 3 and 4 are masked entries, 1 is multi-line.
  QWidget* Box(int index) const { return txtCtl[static_cast<size_t>(index)]; }
  // The masked entry of a box; null for box 1.
  qve::MaskedLineEdit* MaskedBox(int index) const;
  // A box's text as stored (Windows-1252, line breaks CR LF), masked or not.
  std::string BoxText(int index) const;
  void SetBoxText(int index, const std::string& text);
  // Geometry of a field box in twips, as the kind's layout set it.
  const QRect& BoxTwips(int index) const { return boxTwips_[static_cast<size_t>(index)]; }
  const QRect& LabelTwips(int index) const { return labelTwips_[static_cast<size_t>(index)]; }
  // The fPK of the shown entry as the text kept with txtNotes; "-1" for a new one.
  const QString& txtNotesTag() const { return txtNotesTag_; }
  int32_t RowToSelect() const { return rowToSelect_; }

  // Controls.
  QFrame* catFrame;
  std::array<QLabel*, 5> lblMainCategory;
  std::array<QRadioButton*, ConfidentialKinds::kKindCount + 1> cat;
  QButtonGroup* catGroup;
  QPushButton* cmdAdd;
  QListWidget* listSelect;
  QFrame* padFrame;
  QLabel* lblCategory;
  QLabel* lblLastModified;
  QCheckBox* ctlPrivate;
  QWidget* buttonBox;
  QPushButton* cmdDelete;
  QPushButton* cmdEdit;
  std::array<QLabel*, ConfidentialKinds::kFieldCount> lblTxt;
  std::array<QWidget*, ConfidentialKinds::kFieldCount> txtCtl;
  QLabel* lblNotes;
  QPlainTextEdit* txtNotes;
  QCheckBox* chkPlainPW;
  QCheckBox* recordChanged;

  ConfidentialRecord::FieldTable Fields;
  // The editor while it is open, else null.
  frmEditConfidential* editor = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildKindStrip();
  void BuildPane();
  void PlaceBox(int index, const QRect& twips);
  void PlaceLabel(int index, const QRect& twips);
  void ApplyMasking();
  // The box that a widget (or its viewport) is, as 0 to 4, 5 the notes; -1 none.
  int BoxIndexOf(QObject* watched) const;
  QWidget* BoxWidget(int index) const;
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
  // Chooses the list entry (-1 none) and reads it, also when it was chosen already.
  void SelectEntry(int index);
  void ReleaseSubclassedBox();

  std::array<QRect, ConfidentialKinds::kFieldCount> boxTwips_;
  std::array<QRect, ConfidentialKinds::kFieldCount> labelTwips_;
  QString txtNotesTag_;
  int32_t rowToSelect_ = ConfidentialRecord::kNewEntry;
  QWidget* subclassedBox_ = nullptr;
};
