#pragma once
// The memo section (section 14): the subjects of the memos of one category in a list in
// alphabetical order, a read-only viewer of the chosen memo, and New, Edit and Delete; the
// main window's Memos menu adds deleting all memos or those of the filter's category.
// A change of the chosen entry of the filter box or of the list, made by the user or by
// code, runs the same handling, which shows the memo chosen.
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "notes/MemoRecord.h"
#include "shell/Sections.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class frmEditNotepad;

class frmNotepad : public NotepadWindow {
  Q_OBJECT

 public:
  frmNotepad();  // the window's load
  ~frmNotepad() override;

  // --- the main window's operations ---
  void cmdAdd_Click() override;
  void cmdEdit_Click() override;
  void cmdDelete_Click() override;
  void mnuMemoDeleteAll(bool& onlyCategory) override;
  void listSelect_Initialize() override;
  // Runs the installed Palm memo import under the busy state; after a successful import
  // the category boxes and the list are filled again.
  void ImportPalmMemopad() override;

  // --- handlers and routines, public so tests can run them as the window system would ---
  void cboCategories_Click();
  void listSelect_Click();
  void cmdEditCat_Click();
  void Form_Resize();

  void DefineFields();
  void FillCategoryCombos();
  void NewMemoDefaults();
  void MemoToEditor();
  void EditorToMemo();
  // Saves MemoState; an engine error is shown and leaves the file as it was.
  void SaveMemo();

  // The fPK of the memo shown in the viewer, as the text kept with txtInput ("" none).
  const QString& txtInputTag() const { return txtInputTag_; }

  // Controls.
  QLabel* Titel;
  QComboBox* cboCategories;
  QPushButton* cmdEditCat;
  QListWidget* listSelect;
  QPushButton* cmdAdd;
  QPushButton* cmdEdit;
  QPushButton* cmdDelete;
  QFrame* padFrame;
  QLabel* txtMargin;
  QCheckBox* ctlPrivate;
  QComboBox* cboCategory;
  QLineEdit* txtSubject;
  QPlainTextEdit* txtInput;
  QLabel* ctlDateCreated;
  QLabel* ctlLastModified;
  QCheckBox* recordChanged;

  MemoRecord::MemoState MemoState;
  MemoRecord::FieldTable Fields;
  // The memo editor while it is open, else null.
  frmEditNotepad* editor = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Adds a subject to the list in its alphabetical place (case ignored; an equal
  // subject goes after those already there).
  void AddListEntry(const std::string& subject, int32_t pk);
  // Opens the editor on MemoState and runs it modally.
  void RunEditor();
  void ShowEditDelete(bool visible);
  // Chooses the filter entry of the category, a filter change.
  void SelectFilterCategory(int32_t category);
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

  QString txtInputTag_;
};
