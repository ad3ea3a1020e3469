#pragma once
// The confidential entry's editor: a borderless modal window laid exactly over the
// record pane of the confidential section, so the pane seems to become editable in
// place. It copies the pane's labels, visible fields, heights, texts and Private box when
// it is activated, shows every field in plain text, and types the letter, digit and
// punctuation keys itself through secure typing while it is in front. It stores
// nothing: OK ticks the owner's recordChanged box when something was changed, Esc clears
// it; the section window reads the boxes back and deletes the editor.
#include <QDialog>
#include <array>
#include <string>

#include "notes/ConfidentialKinds.h"
#include "shell/LowLevelKeys.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmClassified;

class frmEditConfidential : public QDialog {
  Q_OBJECT

 public:
  frmEditConfidential(frmClassified* pane, QCheckBox* recordChanged);
  ~frmEditConfidential() override;

  QPushButton* cmdOK;
  QPushButton* cmdEsc;
  QFrame* padFrame;
  QLabel* lblCategory;
  QLabel* lblLastModified;
  QCheckBox* ctlPrivate;
  std::array<QLabel*, ConfidentialKinds::kFieldCount> lblTxt;
  std::array<QLineEdit*, ConfidentialKinds::kFieldCount> txtCtl;
  QPlainTextEdit* tmpTxt;
  QLabel* lblNotes;
  QPlainTextEdit* txtNotes;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // Whether field 1 is edited in the tall box tmpTxt.
  bool Field1IsTall() const { return tall_; }
  bool Changed() const { return changed_; }
  bool Activated() const { return activated_; }
  // The text of field i as it is stored (field 1 from tmpTxt while it is tall, with its
  // line breaks as CR LF).
  std::string FieldText(int i) const;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }
  void cmdOK_Click();
  void cmdEsc_Click();
  void SetChanged();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // the Esc key: Esc

 private:
  // Enter or Tab in field box i: the next box of the entry, else the notes.
  void MoveFocusFrom(int box);

  frmClassified* pane_;
  QCheckBox* recordChanged_;
  bool changed_ = false;
  bool tall_ = false;
  bool activated_ = false;
};
