#include "calendar/CalendarViews.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "calendar/frmCalendar.h"
#include "platform/twips.h"

using CalendarGrid::Rect;
using qve::TwipsToPixels;

namespace {

int Px(double twips) { return TwipsToPixels(static_cast<int>(std::lround(twips))); }
double Twips(double pixels) { return pixels * qve::kTwipsPerPixel; }

void PaintLabel(QPainter& p, const frmCalendar::PaintedLabel& label, bool border, int flags = Qt::AlignCenter) {
  if (!label.visible) return;
  const QRect r = TwipsRect(label.place);
  if (label.back.isValid()) p.fillRect(r, label.back);
  if (border) {
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  QFont f = p.font();
  f.setBold(label.bold);
  p.setFont(f);
  p.setPen(label.fore.isValid() ? label.fore : QColor(Qt::black));
  p.drawText(r, flags | Qt::TextWordWrap, label.caption);
}

// A divider bar of a day column: opaque, with a teal border.
void PaintDivider(QPainter& p, const QRect& r) {
  p.fillRect(r, CalendarColours::k3DLight);
  p.setPen(CalendarColours::kTeal);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void PaintSelection(QPainter& p, const Rect& box) {
  p.fillRect(TwipsRect(box), CalendarColours::kSelection);
}

}  // namespace

QRect TwipsRect(const Rect& r) { return TwipsRect(r.left, r.top, r.width, r.height); }

QRect TwipsRect(double left, double top, double width, double height) {
  return QRect(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  if (w == nullptr) return;
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(0, TwipsToPixels(width)),
                 std::max(0, TwipsToPixels(height)));
}

// ---------------------------------------------------------------------------------------

CalendarDayFrame::CalendarDayFrame(frmCalendar* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setObjectName("DayFrame");
}

void CalendarDayFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const CalendarGrid::Grid& g = owner_->grid;
  p.fillRect(rect(), CalendarColours::kInactiveCaptionText);
  for (int i = 0; i < g.nNoDays && i < 7; ++i) {
    PaintDivider(p, TwipsRect(i * g.colWidth + CalendarGrid::kHourColumn, -15, CalendarGrid::kDivider,
                              Twips(height()) + 30));
  }
  if (owner_->selAreaDVisible) PaintSelection(p, owner_->selection.box);
  for (const auto& label : owner_->DLabel) PaintLabel(p, label, false);
  PaintLabel(p, owner_->weekNr, false);
  PaintLabel(p, owner_->AllDayLbl, false, Qt::AlignHCenter | Qt::AlignTop);
}

void CalendarDayFrame::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  for (int i = 0; i < 7; ++i) {
    const auto& label = owner_->DLabel[static_cast<size_t>(i)];
    if (!label.visible || !TwipsRect(label.place).contains(pos.toPoint())) continue;
    owner_->DLabel_MouseUp(i, Twips(pos.x()) - label.place.left, Twips(pos.y()) - label.place.top);
    return;
  }
}

// ---------------------------------------------------------------------------------------

CalendarHourFrame::CalendarHourFrame(frmCalendar* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setObjectName("HourFrame");
}

void CalendarHourFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const CalendarGrid::Grid& g = owner_->grid;
  const int w = static_cast<int>(Twips(width()));
  const int dayHeight = CalendarGrid::DayHeight(g);
  p.fillRect(rect(), CalendarColours::kHourGrid);
  // Before and after the working hours.
  const int afterHeight = dayHeight - g.nRowWorkEnd * CalendarGrid::kRowHeight;
  for (const QRect& r : {TwipsRect(0, 0, w, g.nRowWorkStart * CalendarGrid::kRowHeight),
                         TwipsRect(0, dayHeight - afterHeight, w, afterHeight)}) {
    p.fillRect(r, CalendarColours::kOffHours);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
  p.fillRect(TwipsRect(0, 0, CalendarGrid::kHourColumn, dayHeight), CalendarColours::k3DLight);
  p.setPen(CalendarColours::kTeal);
  for (int r = 0; r < CalendarGrid::RowsPerDay(g); ++r) {
    const int y = Px(r * CalendarGrid::kRowHeight);
    p.drawLine(Px(CalendarGrid::RowLineStart(r, g.nSlotsPerHour)), y, width(), y);
  }
  for (int i = 0; i < g.nNoDays && i < 7; ++i) {
    PaintDivider(p, TwipsRect(i * g.colWidth + CalendarGrid::kHourColumn, -15, CalendarGrid::kDivider,
                              dayHeight + 30));
  }
  if (owner_->selAreaVisible) PaintSelection(p, owner_->selection.box);
  QFont hourFont = font();
  hourFont.setPointSizeF(13.5);
  QFont minuteFont = font();
  minuteFont.setPointSizeF(6.5);
  p.setPen(CalendarColours::kTeal);
  for (int h = 0; h < 24; ++h) {
    const int top = h * CalendarGrid::kRowHeight * g.nSlotsPerHour;
    p.setFont(hourFont);
    p.drawText(TwipsRect(45, top, 400, CalendarGrid::kRowHeight), Qt::AlignLeft | Qt::AlignTop,
               QString("%1").arg(h, 2, 10, QChar('0')));
    p.setFont(minuteFont);
    p.drawText(TwipsRect(405, top + 15, 210, 200), Qt::AlignLeft | Qt::AlignTop, "00");
  }
}

// ---------------------------------------------------------------------------------------

CalendarMonthFrame::CalendarMonthFrame(frmCalendar* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setObjectName("monFrame");
}

int CalendarMonthFrame::LabelAt(double x, double y) const {
  for (int k = frmCalendar::kMonthCells - 1; k >= 0; --k) {
    const auto& label = owner_->monDayLabel[static_cast<size_t>(k)];
    const Rect& r = label.place;
    if (label.visible && x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) return k;
  }
  return -1;
}

void CalendarMonthFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), CalendarColours::kButtonFace);
  for (const auto& label : owner_->monWD) PaintLabel(p, label, false);
  for (const auto& label : owner_->monWeek) PaintLabel(p, label, false, Qt::AlignHCenter | Qt::AlignTop);
  for (const auto& label : owner_->monDayLabel) PaintLabel(p, label, true);
}

void CalendarMonthFrame::mousePressEvent(QMouseEvent* event) {
  pressed_ = LabelAt(Twips(event->position().x()), Twips(event->position().y()));
  if (pressed_ != clicked_) clicked_ = -1;
}

void CalendarMonthFrame::mouseReleaseEvent(QMouseEvent* event) {
  const int k = LabelAt(Twips(event->position().x()), Twips(event->position().y()));
  const bool click = !afterDoubleClick_ && k >= 0 && k == pressed_ && event->button() == Qt::LeftButton;
  afterDoubleClick_ = false;
  pressed_ = -1;
  if (click) {
    clicked_ = k;
    owner_->monDayLabel_Click(k);
  }
}

void CalendarMonthFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  afterDoubleClick_ = true;
  const int k = LabelAt(Twips(event->position().x()), Twips(event->position().y()));
  if (k < 0 || event->button() != Qt::LeftButton) return;
  // A double click is always preceded by the click that chose its day.
  if (clicked_ != k) owner_->monDayLabel_Click(k);
  clicked_ = -1;
  owner_->monDayLabel_DblClick(k);
}
