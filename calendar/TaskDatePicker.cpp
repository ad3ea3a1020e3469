#include "calendar/TaskDatePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/twips.h"
#include "platform/variant.h"

namespace {

// A picker holding a date shows at least this much of it.
constexpr int kShownDateTwips = 1800;

}  // namespace

TaskDatePicker::TaskDatePicker(QWidget* parent)
    : QWidget(parent), tick(new QCheckBox(this)), edit(new QDateEdit(this)) {
  edit->setCalendarPopup(true);
  edit->setDateRange(FirstDate(), LastDate());
  // The short date form, with the year in four digits: the range spans two centuries.
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  edit->setDisplayFormat(format);
  // One change per picked date, not one per typed digit.
  edit->setKeyboardTracking(false);
  tick->setFocusPolicy(Qt::StrongFocus);
  connect(tick, &QCheckBox::clicked, this, &TaskDatePicker::UserTicked);
  connect(edit, &QDateEdit::dateChanged, this, &TaskDatePicker::UserPicked);
  ApplyLayout();
}

void TaskDatePicker::SetDate(double date) {
  const QSignalBlocker blockTick(tick);
  const QSignalBlocker blockEdit(edit);
  date_ = date;
  edit->setDate(qve::SerialToDate(date));
  tick->setChecked(true);
  ApplyLayout();
}

void TaskDatePicker::SetEmpty() {
  const QSignalBlocker blockTick(tick);
  tick->setChecked(false);
  ApplyLayout();
}

bool TaskDatePicker::HoldsDate() const { return tick->isChecked(); }

void TaskDatePicker::SetWidthTwips(int twips) {
  widthTwips_ = twips;
  ApplyLayout();
}

void TaskDatePicker::ApplyLayout() {
  const int shown = HoldsDate() ? std::max(widthTwips_, kShownDateTwips) : widthTwips_;
  const int width = qve::TwipsToPixels(shown);
  const int height = std::max(qve::TwipsToPixels(330), edit->sizeHint().height());
  setFixedSize(width, height);
  const int tickWidth = tick->sizeHint().width();
  tick->setGeometry(0, (height - tick->sizeHint().height()) / 2, tickWidth, tick->sizeHint().height());
  edit->setGeometry(tickWidth + 2, 0, std::max(0, width - tickWidth - 2), height);
  edit->setVisible(HoldsDate());
}

void TaskDatePicker::UserTicked() {
  ApplyLayout();
  emit Change();
}

void TaskDatePicker::UserPicked(const QDate& date) {
  date_ = qve::DateToSerial(date);
  emit Change();
}
