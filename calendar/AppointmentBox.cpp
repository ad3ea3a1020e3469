#include "calendar/AppointmentBox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "platform/cp1252.h"

namespace AppointmentIcons {

bool HaveIconFont() {
  static const bool have = QFontDatabase::families().contains(QString::fromLatin1(kIconFont), Qt::CaseInsensitive);
  return have;
}

QChar StandIn(QChar letter) {
  QChar glyph;
  switch (letter.unicode()) {
    case u'A': glyph = QChar(0x25F7); break;  // a clock face
    case u'B': glyph = QChar(0x2298); break;  // a struck circle
    case u'C': glyph = QChar(0x21BB); break;  // a turning arrow
    case u'G': glyph = QChar(0x270E); break;  // a pencil
    default: return letter;
  }
  static const QFontMetrics metrics{QFont()};
  return metrics.inFont(glyph) ? glyph : letter;
}

}  // namespace AppointmentIcons

namespace {

QFont RunFont(const AppointmentBox::Run& run) {
  QFont f;
  if (!run.icons || AppointmentIcons::HaveIconFont()) f.setFamilies({run.family, QFont().family()});
  f.setPointSize(run.pointSize);
  return f;
}

// RTF text of a stretch of characters: control characters escaped, the rest as
// Windows-1252 bytes.
QString RtfEscaped(const QString& text) {
  QString out;
  const std::string bytes = qve::ToBytes(text);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '\\' || b == '{' || b == '}') {
      out += u'\\';
      out += QChar(b);
    } else if (b == '\n') {
      out += QStringLiteral("\\par ");
    } else if (b < 0x20 || b >= 0x80) {
      out += QStringLiteral("\\'%1").arg(b, 2, 16, QChar(u'0'));
    } else {
      out += QChar(b);
    }
  }
  return out;
}

}  // namespace

AppointmentBox::AppointmentBox(QWidget* parent) : QWidget(parent) {}

void AppointmentBox::setPlainText(const QString& text) {
  text_ = text;
  runs_.clear();
  update();
}

void AppointmentBox::SetRun(int start, int length, const QString& family, int pointSize, const QColor& colour,
                            bool icons) {
  start = std::clamp(start, 0, static_cast<int>(text_.size()));
  length = std::clamp(length, 0, static_cast<int>(text_.size()) - start);
  // A new run replaces what older runs said of its characters.
  std::vector<Run> kept;
  for (const Run& r : runs_) {
    if (r.start + r.length <= start || r.start >= start + length) kept.push_back(r);
  }
  kept.push_back({start, length, family, pointSize, colour, icons});
  std::sort(kept.begin(), kept.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
  runs_.swap(kept);
  update();
}

QString AppointmentBox::DisplayText() const {
  QString shown = text_;
  if (AppointmentIcons::HaveIconFont()) return shown;
  for (const Run& r : runs_) {
    if (!r.icons) continue;
    for (int i = r.start; i < r.start + r.length; ++i) shown[i] = AppointmentIcons::StandIn(shown[i]);
  }
  return shown;
}

QString AppointmentBox::TextRTF() const {
  QStringList fonts;
  std::vector<QColor> colours;
  const auto fontIndex = [&fonts](const QString& f) {
    if (!fonts.contains(f)) fonts << f;
    return fonts.indexOf(f);
  };
  const auto colourIndex = [&colours](const QColor& c) {
    auto it = std::find(colours.begin(), colours.end(), c);
    if (it == colours.end()) it = colours.insert(colours.end(), c);
    return static_cast<int>(it - colours.begin()) + 1;  // index 0 is the automatic colour
  };
  QString body;
  int at = 0;
  const auto plain = [&](int to) {
    if (to > at) body += QStringLiteral("\\f%1\\fs16\\cf0 ").arg(fontIndex(AppointmentIcons::kTextFont)) + RtfEscaped(text_.mid(at, to - at));
    at = std::max(at, to);
  };
  for (const Run& r : runs_) {
    plain(r.start);
    body += QStringLiteral("\\f%1\\fs%2\\cf%3 ")
                .arg(fontIndex(r.family))
                .arg(r.pointSize * 2)
                .arg(colourIndex(r.colour)) +
            RtfEscaped(text_.mid(r.start, r.length));
    at = r.start + r.length;
  }
  plain(static_cast<int>(text_.size()));
  QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
  for (int i = 0; i < fonts.size(); ++i) head += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(fonts[i]);
  head += QStringLiteral("}{\\colortbl ;");
  for (const QColor& c : colours) head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
  head += QStringLiteral("}\\pard ");
  return head + body + QStringLiteral("\\par }");
}

void AppointmentBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), BackColor);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QString shown = DisplayText();
  if (shown.isEmpty()) return;
  QList<QTextLayout::FormatRange> formats;
  for (const Run& r : runs_) {
    QTextCharFormat f;
    f.setFont(RunFont(r));
    f.setForeground(r.colour);
    formats.append({r.start, r.length, f});
  }
  QFont base = font();
  base.setPointSize(8);
  QTextLayout layout(shown, base);
  layout.setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const int margin = 2;
  const qreal lineWidth = std::max(1, width() - 2 * margin);
  layout.beginLayout();
  qreal y = margin;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(margin, y));
    y += line.height();
  }
  layout.endLayout();
  p.setClipRect(rect().adjusted(1, 1, -1, -1));
  p.setPen(Qt::black);
  layout.draw(&p, QPointF(0, 0));
}

AppointmentStripe::AppointmentStripe(QWidget* parent) : QWidget(parent) {}

void AppointmentStripe::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), BackColor);
  if (BorderWidth > 0) {
    QPen pen(BorderColor);
    pen.setWidth(BorderWidth);
    p.setPen(pen);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}
