#include "calendar/TaskIcons.h"

#include <QPainter>
#include <QPixmap>

namespace TaskIcons {

namespace {

QIcon Draw(int index) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (index == kOverdue) {
    // A red round sign with a white exclamation mark.
    p.setBrush(QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 2, 7);
    p.drawRect(7, 11, 2, 2);
  } else {
    // A dot whose colour and size fall with the priority.
    static const QColor colours[] = {QColor(220, 60, 0), QColor(0, 110, 200), QColor(130, 130, 130)};
    const int level = index - kHigh;
    const int inset = 2 + level;
    p.setBrush(colours[level]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(inset, inset, 16 - 2 * inset, 16 - 2 * inset);
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon Icon(int index) {
  if (index < kOverdue || index > kLow) return {};
  static QIcon icons[4];
  QIcon& icon = icons[index - 1];
  if (icon.isNull()) icon = Draw(index);
  return icon;
}

}  // namespace TaskIcons
