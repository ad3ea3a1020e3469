#pragma once
// A one-line entry for passphrases and PINs that shows one mask character ("?" unless
// set otherwise) per character typed. The entry itself is kept apart from the widget's
// text, which holds only the mask while masked, so the secret cannot be read, copied,
// cut, dragged or undone through the line edit; it is overwritten whenever it changes
// and when the widget goes. Shown in clear, the widget displays the entry.
#include <QLineEdit>
#include <string>

namespace qve {

class MaskedLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MaskedLineEdit(QWidget* parent = nullptr);
  ~MaskedLineEdit() override;

  void SetMaskCharacter(QChar mask);
  void SetMasked(bool masked);
  bool IsMasked() const { return masked_; }
  // A copyable entry offers its selection to the program's Edit commands (which arm the
  // clipboard wipe), also while masked; a passphrase box stays not copyable.
  void SetEntryCopyable(bool copyable) { copyable_ = copyable; }
  bool IsEntryCopyable() const { return copyable_; }
  // The selected part of the entry; the caller wipes the copy.
  QString SelectedEntry() const;
  // The whole entry; the caller wipes the copy.
  QString Entry() const;

  int Length() const { return static_cast<int>(entry_.size()); }
  // The entry as Windows-1252 bytes; the caller wipes the copy.
  std::string EntryBytes() const;
  // Wipes and empties the entry; reports entryChanged even when it was empty already.
  void ClearEntry();
  // Replaces the selection (or inserts at the caret) as typing does.
  void ReplaceSelection(const QString& text);
  void RemoveSelection();

 signals:
  // After every change of the entry, and after ClearEntry.
  void entryChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Replace(int start, int length, const QString& text);
  void Show(int cursor);
  int SelectionStartOrCursor() const;
  void WipeEntry();

  std::u16string entry_;
  QChar mask_ = QLatin1Char('?');
  bool masked_ = true;
  bool copyable_ = false;
};

}  // namespace qve
