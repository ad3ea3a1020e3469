#pragma once
// The memo editor: a modal dialog in which a memo's subject, body, private flag and
// category are written or changed while the letters, digits and punctuation keys are
// typed by the secure-typing hook. It stores nothing: it ticks its owner's hidden
// recordChanged box at every change and reports OK or Esc through Global::DialogCancelled.
// The memo window fills it (MemoToEditor), shows it with qve::RunModal, reads it back
// (EditorToMemo) and deletes it.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "shell/LowLevelKeys.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmEditNotepad : public QDialog {
  Q_OBJECT

 public:
  // recordChanged: the owner's box that every change ticks. refillOwnerCategories runs
  // after the category editor has changed the list, so the owner's boxes show it too.
  frmEditNotepad(QWidget* owner, QCheckBox* recordChanged, std::function<void()> refillOwnerCategories);
  ~frmEditNotepad() override;

  std::array<QLabel*, 2> lblTxt;  // "Subject", "Category"
  QLineEdit* ctlSubject;
  QLabel* lblNotes;
  QPlainTextEdit* ctlNote;
  QCheckBox* ctlPrivate;
  QComboBox* ctlCategory;
  QPushButton* cmdEditCat;
  QPushButton* cmdEsc;
  QPushButton* cmdOK;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // The body as stored (line breaks CR LF, Windows-1252) and back.
  void SetNote(const std::string& body);
  std::string Note() const;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }
  void cmdOK_Click();
  void cmdEsc_Click();
  void cmdEditCat_Click();
  void Changed();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // the Esc key and the close box: Esc

 private:
  void ctlNote_Change();

  QCheckBox* recordChanged_;
  std::function<void()> refillOwnerCategories_;
  bool activated_ = false;
};

namespace MemoText {

// A stored text (CR LF line breaks) as a text box shows it, and back.
QString ToControl(const std::string& text);
std::string FromControl(const QString& text);
// Cuts the box's text to what a record field holds (its stored length counted), keeping
// the caret where it was.
void LimitLength(QPlainTextEdit* box);

}  // namespace MemoText
