#pragma once
// The widgets of a drawn appointment: the box, a read-only text in mixed fonts and colours
// that carries its appointment's fPK in Tag, and the red stripe at the left of its day
// column. Both paint themselves; a box lays out its text only when it is painted, so a
// week of boxes costs little more than their texts.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class AppointmentBox : public QWidget {
 public:
  // A stretch of the text in one font and colour (start and length in characters).
  struct Run {
    int start = 0;
    int length = 0;
    QString family;
    int pointSize = 8;
    QColor colour;
    bool icons = false;  // icon letters, shown in the symbol font or in their stand-in glyphs
  };

  explicit AppointmentBox(QWidget* parent);

  // The appointment's fPK as decimal text.
  QString Tag;

  // Sets the text in one run of the box's default font, in black.
  void setPlainText(const QString& text);
  QString toPlainText() const { return text_; }
  // Sets characters start .. start + length - 1 in a font and colour.
  void SetRun(int start, int length, const QString& family, int pointSize, const QColor& colour, bool icons = false);
  const std::vector<Run>& Runs() const { return runs_; }
  // The text with its fonts and colours as RTF.
  QString TextRTF() const;
  // The text as painted: icon letters become the symbol font's stand-ins where that font
  // is missing.
  QString DisplayText() const;

  QColor BackColor = Qt::white;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  std::vector<Run> runs_;
};

// A filled rectangle with a border.
class AppointmentStripe : public QWidget {
 public:
  explicit AppointmentStripe(QWidget* parent);
  QColor BackColor = Qt::red;
  QColor BorderColor = Qt::red;
  int BorderWidth = 1;  // pixels

 protected:
  void paintEvent(QPaintEvent* event) override;
};

namespace AppointmentIcons {
// The symbol font of the icon letters and whether this machine has it.
inline constexpr const char* kIconFont = "MS Outlook";
inline constexpr const char* kTextFont = "MS Sans Serif";
bool HaveIconFont();
// The glyph that stands for an icon letter where the symbol font is missing: a clock
// face for the alarm, a struck circle for private, a turning arrow for recurring and a
// pencil for notes; the letter itself when the default font lacks that glyph too.
QChar StandIn(QChar letter);
}  // namespace AppointmentIcons
