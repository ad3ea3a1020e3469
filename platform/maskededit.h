#pragma once
// A one-line entry for passphrases and PINs that shows one mask character ("?" unless
// set otherwise) per character typed. The entry itself is kept apart from the widget's
// text, which holds only the mask while masked, so the secret cannot be read, copied,
// cut, dragged or undone through the line edit; it is overwritten whenever it changes
// and when the widget goes. Shown in clear, the widget displays the entry.
//
// The entry is stored as Windows-1252 bytes, so a character the code page lacks would
// collapse into "?" or vanish: such a character is refused where it is typed or pasted
// (the whole insertion is), and characterRefused tells the window to say why.
//
// The widget shows at most kShownCharacters of the entry (a window around the caret), so
// that each key costs the same however long the entry is: the line edit lays out and
// paints its whole text on every change. Positions of the widget (cursorPosition,
// selectionStart) are those of the shown window; EntryCursor is the caret in the entry.
// Select All selects the whole entry.
#include <QLineEdit>
#include <string>

#include "platform/secret.h"

namespace qve {

class MaskedLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MaskedLineEdit(QWidget* parent = nullptr);
  ~MaskedLineEdit() override;

  void SetMaskCharacter(QChar mask);
  void SetMasked(bool masked);
  bool IsMasked() const { return masked_; }

  static constexpr int kShownCharacters = 256;

  int Length() const { return static_cast<int>(entry_.size()); }
  int EntryCursor() const { return offset_ + cursorPosition(); }
  // The entry as Windows-1252 bytes, in storage that is cleansed when freed.
  SecretText EntryBytes() const;
  // Wipes and empties the entry; reports entryChanged even when it was empty already.
  void ClearEntry();
  // Replaces the selection (or inserts at the caret) as typing does.
  void ReplaceSelection(const QString& text);
  void RemoveSelection();

 signals:
  // After every change of the entry, and after ClearEntry.
  void entryChanged();
  // An insertion was refused because it held a character outside Windows-1252.
  void characterRefused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Replace(int start, int length, const QString& text);
  void Show(int cursor);
  void MoveTo(int entryCursor);
  void SelectWholeEntry();
  int SelectionStartOrCursor() const;  // in the entry
  int SelectionLength() const;
  void WipeEntry();

  std::basic_string<char16_t, std::char_traits<char16_t>, CleansingAllocator<char16_t>> entry_;
  QChar mask_ = QLatin1Char('?');
  bool masked_ = true;
  int offset_ = 0;            // the entry position of the widget's first character
  bool wholeSelected_ = false;  // Select All over an entry longer than the window
};

}  // namespace qve
