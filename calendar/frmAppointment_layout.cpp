// The controls of the appointment editor and its recurrence panel, placed in twips.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/frmAppointment.h"
#include "platform/twips.h"
#include "platform/variant.h"

namespace {

int Px(int twips) { return qve::TwipsToPixels(twips); }

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// A label as wide as its text needs, at a place in twips.
QLabel* Caption(const QString& text, QWidget* parent, int left, int top) {
  QLabel* l = new QLabel(text, parent);
  l->move(Px(left), Px(top));
  l->adjustSize();
  return l;
}

QDateEdit* DatePicker(QWidget* parent) {
  QDateEdit* d = new QDateEdit(parent);
  d->setCalendarPopup(true);
  d->setDateRange(QDate(1925, 2, 22), QDate(2069, 4, 15));
  d->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat).replace("yyyy", "yy").replace("yy", "yyyy"));
  return d;
}

QLineEdit* NumberBox(QWidget* parent, const char* text) {
  QLineEdit* e = new QLineEdit(text, parent);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// A detail frame of the panel: light yellow, no border, hidden until a form is chosen.
QFrame* DetailFrame(QWidget* parent, int width, int height) {
  QFrame* f = new QFrame(parent);
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 192));
  f->setPalette(p);
  f->resize(Px(width), Px(height));
  f->hide();
  return f;
}

// Lays widgets side by side from a left edge, each as wide as it needs (or as given).
void Row(int left, int top, std::initializer_list<std::pair<QWidget*, int>> widgets) {
  int x = Px(left);
  for (const auto& [w, width] : widgets) {
    if (width > 0) {
      w->resize(Px(width), Px(300));
    } else {
      w->adjustSize();
    }
    w->move(x, Px(top) + (Px(300) - w->height()) / 2);
    x += w->width() + Px(60);
  }
}

// A caption with blanks over which a box sits: the box is placed after the text before
// the blanks, and the blanks are widened where this system's font makes them too narrow
// for the box.
void GapCaption(QLabel* label, const QString& before, QLineEdit* box, int boxWidth) {
  const QFontMetrics fm(label->font());
  const int boxPx = Px(boxWidth);
  QString text = label->text();
  const int gapStart = static_cast<int>(before.size());
  int gapEnd = gapStart;
  while (gapEnd < text.size() && text[gapEnd] == ' ') ++gapEnd;
  while (fm.horizontalAdvance(text.mid(gapStart, gapEnd - gapStart)) < boxPx + fm.horizontalAdvance("  ")) {
    text.insert(gapEnd, ' ');
    ++gapEnd;
  }
  label->setText(text);
  label->adjustSize();
  box->resize(boxPx, Px(285));
  box->move(label->x() + fm.horizontalAdvance(before + " "), label->y() + (label->height() - box->height()) / 2);
  box->raise();
}

}  // namespace

void frmAppointment::BuildControls() {
  ctlDate = DatePicker(this);
  Place(ctlDate, 210, 255, 1725, 330);
  ctlAllday = new QCheckBox("All day event", this);
  Place(ctlAllday, 2205, 255, 1500, 255);
  BuildTimeFrame();

  ctlPrivate = new QCheckBox("Private", this);
  Place(ctlPrivate, 2715, 3165, 1000, 300);

  // The reminder is never shown: the alarm of an imported appointment is kept in it.
  AlarmFrame = new QGroupBox("Reminder", this);
  Place(AlarmFrame, 2415, 3750, 1650, 1125);
  ctlAlarmYN = new QCheckBox("Alarm", AlarmFrame);
  Place(ctlAlarmYN, 120, 240, 1300, 255);
  ctlAlarmAnticipate = new QComboBox(AlarmFrame);
  Place(ctlAlarmAnticipate, 120, 600, 1400, 315);
  AlarmFrame->hide();

  lblSubject = Caption("Subject", this, 4605, 555);
  ctlSubject = new QPlainTextEdit(this);
  Place(ctlSubject, 4740, 855, 4110, 675);
  lblLocation = Caption("Location", this, 4590, 1560);
  ctlLocation = new QPlainTextEdit(this);
  ctlLocation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Place(ctlLocation, 4725, 1860, 4110, 330);
  lblNotes = Caption("Notes", this, 4620, 2250);
  ctlNotes = new QPlainTextEdit(this);
  ctlNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(ctlNotes, 4740, 2520, 4110, 2385);
  for (QPlainTextEdit* e : {ctlSubject, ctlLocation, ctlNotes}) e->setTabChangesFocus(true);

  cmdEsc = new QPushButton("Esc", this);
  Place(cmdEsc, 6450, 195, 885, 390);
  cmdOK = new QPushButton("OK", this);
  Place(cmdOK, 7500, 195, 900, 375);
  cmdEsc->setAutoDefault(false);
  cmdOK->setAutoDefault(false);
  cmdOK->setDefault(true);

  BuildRedoPanel();
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmAppointment::BuildTimeFrame() {
  TimeFrame = new QFrame(this);
  TimeFrame->setFrameShape(QFrame::StyledPanel);
  Place(TimeFrame, 240, 750, 3825, 2130);
  const char* captions[] = {"Start", "End", "Duration"};
  const int lefts[] = {585, 2490, 480};
  const int tops[] = {255, 255, 1665};
  for (size_t i = 0; i < 3; ++i) lblTime[i] = Caption(captions[i], TimeFrame, lefts[i], tops[i]);

  QFont timeFont("Verdana");
  timeFont.setPointSizeF(10.5);
  timeFont.setBold(true);
  // The boxes are wider than their design (285 twips) so two bold digits fit this
  // system's font.
  const auto timeBox = [&](QWidget* parent, int left, int top, bool hour) {
    QLineEdit* e = new QLineEdit("00", parent);
    e->setMaxLength(5);
    e->setFont(timeFont);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor(128, 0, 0));
    e->setPalette(p);
    e->setAlignment(hour ? Qt::AlignRight : Qt::AlignLeft);
    e->setTextMargins(0, 0, 0, 0);
    Place(e, left, top, 405, 330);
    return e;
  };
  const auto colon = [&](QWidget* parent, int left, int top) {
    QLabel* l = new QLabel(":", parent);
    l->setFont(timeFont);
    Place(l, left, top, 90, 330);
  };
  ctlHH[0] = timeBox(TimeFrame, 480, 585, true);
  colon(TimeFrame, 900, 585);
  ctlNN[0] = timeBox(TimeFrame, 990, 585, false);
  ctlHH[1] = timeBox(TimeFrame, 2445, 585, true);
  colon(TimeFrame, 2865, 585);
  ctlNN[1] = timeBox(TimeFrame, 2955, 585, false);

  DurationStrip = new QWidget(TimeFrame);
  Place(DurationStrip, 1380, 1590, 2040, 390);
  cmdDuration[0] = new QPushButton("<", DurationStrip);
  Place(cmdDuration[0], 60, 30, 300, 330);
  ctlHH[2] = timeBox(DurationStrip, 420, 30, true);
  colon(DurationStrip, 840, 30);
  ctlNN[2] = timeBox(DurationStrip, 930, 30, false);
  cmdDuration[1] = new QPushButton(">", DurationStrip);
  Place(cmdDuration[1], 1395, 30, 300, 330);
  for (QPushButton* b : cmdDuration) b->setAutoDefault(false);

  const auto slider = [&](int left, int maximum) {
    QSlider* s = new QSlider(Qt::Vertical, TimeFrame);
    s->setRange(0, maximum);
    s->setInvertedAppearance(true);  // 0 at the top
    s->setInvertedControls(true);
    s->setPageStep(1);
    Place(s, left, 150, 360, 1305);
    return s;
  };
  SliderHH0 = slider(90, 23);
  SliderNN0 = slider(1425, 11);
  SliderHH1 = slider(2055, 24);
  SliderNN1 = slider(3390, 11);
}

void frmAppointment::BuildRedoPanel() {
  RedoFrame = new QGroupBox("Recurrence", this);
  Place(RedoFrame, 240, 3105, 1650, 1770);
  QWidget* options = new QWidget(RedoFrame);
  Place(options, 180, 225, 1400, 1500);
  const std::pair<int, const char*> order[] = {{0, "None"}, {2, "Daily"}, {1, "Weekly"}, {3, "Monthly"}, {4, "Yearly"}};
  int top = 90;
  for (const auto& [index, caption] : order) {
    Redo[static_cast<size_t>(index)] = new QRadioButton(caption, options);
    Place(Redo[static_cast<size_t>(index)], 0, top - 60, 1350, 285);
    top += 285;
  }
  Redo[0]->setChecked(true);

  RedoAltFrame = new QWidget(this);
  Place(RedoAltFrame, 120, 5205, 585, 990);
  for (size_t i = 0; i < 2; ++i) {
    RedoAlt[i] = new QRadioButton(RedoAltFrame);
    Place(RedoAlt[i], 60, 75 + 510 * static_cast<int>(i), 400, 285);
  }
  RedoAlt[0]->setChecked(true);
  RedoAltFrame->hide();

  for (size_t i = 0; i < 4; ++i) QQ[i] = NumberBox(nullptr, "1");

  RedoFrD0 = DetailFrame(this, 1605, 435);
  QLabel* d0 = Caption("every           day(s)", RedoFrD0, 60, 90);
  QQ[0]->setParent(RedoFrD0);
  GapCaption(d0, "every", QQ[0], 450);
  RedoFrD1 = DetailFrame(this, 1605, 435);
  Caption("every workday", RedoFrD1, 60, 90);

  RedoFrW = DetailFrame(this, 4125, 870);
  QLabel* w = Caption("every            week on:", RedoFrW, 60, 60);
  QQ[1]->setParent(RedoFrW);
  GapCaption(w, "every", QQ[1], 450);
  const int lefts[] = {150, 737, 1324, 1911, 2498, 3085, 3675};
  for (size_t i = 0; i < 7; ++i) {
    RedoWD[i] = new QCheckBox(RedoFrW);
    Place(RedoWD[i], lefts[i], 510, 480, 255);
  }

  RedoFrM0 = DetailFrame(this, 2385, 435);
  lblRedoM0 = Caption("day    every             month/s", RedoFrM0, 60, 90);
  QQ[2]->setParent(RedoFrM0);
  GapCaption(lblRedoM0, "day    every", QQ[2], 450);
  RedoFrM1 = DetailFrame(this, 4335, 435);
  RedoFrM1->setEnabled(false);
  QQ[3]->setParent(RedoFrM1);
  for (size_t i = 0; i < 2; ++i) {
    cboRedoWhen[i] = new QComboBox();
    cboRedoWeekday[i] = new QComboBox();
  }
  cboRedoWhen[0]->setParent(RedoFrM1);
  cboRedoWeekday[0]->setParent(RedoFrM1);
  FillLists();
  Row(60, 60, {{new QLabel("the", RedoFrM1), 0}, {cboRedoWhen[0], 0}, {cboRedoWeekday[0], 0},
               {new QLabel("every", RedoFrM1), 0}, {QQ[3], 450}, {new QLabel("month/s", RedoFrM1), 0}});

  RedoFrY0 = DetailFrame(this, 2775, 435);
  lblRedoY0 = Caption("day           in         ", RedoFrY0, 60, 90);
  RedoFrY1 = DetailFrame(this, 4335, 435);
  RedoFrY1->setEnabled(false);
  cboRedoWhen[1]->setParent(RedoFrY1);
  cboRedoWeekday[1]->setParent(RedoFrY1);
  cboRedoMonth1 = new QComboBox();
  cboRedoMonth1->setParent(RedoFrY1);
  for (int m = 1; m <= 12; ++m) cboRedoMonth1->addItem(QLocale().monthName(m, QLocale::LongFormat), m - 1);
  Row(60, 60, {{new QLabel("the", RedoFrY1), 0}, {cboRedoWhen[1], 0}, {cboRedoWeekday[1], 0},
               {new QLabel("of", RedoFrY1), 0}, {cboRedoMonth1, 0}});

  BuildRedoEndFrame();
  FitToContents();
}

// Where this system's fonts need more room than the design gives, the detail frames, the
// end frame and with them the window grow; the text boxes and buttons on the right move
// along.
void frmAppointment::FitToContents() {
  // The longest captions the day and month labels take.
  const QString m0 = lblRedoM0->text();
  const QString y0 = lblRedoY0->text();
  lblRedoM0->setText("day 31 every" + m0.mid(QString("day    every").size()));
  lblRedoM0->adjustSize();
  lblRedoY0->setText(" Every  September  30");
  lblRedoY0->adjustSize();
  int widest = 0;
  for (QFrame* f : {RedoFrD0, RedoFrD1, RedoFrW, RedoFrM0, RedoFrM1, RedoFrY0, RedoFrY1}) {
    f->resize(std::max(f->width(), f->childrenRect().right() + Px(90)), f->height());
    widest = std::max(widest, f->width());
  }
  lblRedoM0->setText(m0);
  lblRedoY0->setText(y0);
  RedoEndFrame->resize(std::max(RedoEndFrame->width(), RedoEndFrame->childrenRect().right() + Px(120)),
                       RedoEndFrame->height());
  const int endLeft = std::max(RedoEndFrame->x(), Px(685) + widest + Px(120));
  RedoEndFrame->move(endLeft, RedoEndFrame->y());
  innerWidth_ = std::max(Px(8955), endLeft + RedoEndFrame->width() + Px(90));
  const int grow = innerWidth_ - Px(8955);
  for (QWidget* w : {static_cast<QWidget*>(ctlSubject), static_cast<QWidget*>(ctlLocation), static_cast<QWidget*>(ctlNotes)})
    w->resize(w->width() + grow, w->height());
  for (QWidget* w : {cmdEsc, cmdOK}) w->move(w->x() + grow, w->y());
}

void frmAppointment::BuildRedoEndFrame() {
  RedoEndFrame = new QFrame(this);
  RedoEndFrame->setFrameShape(QFrame::StyledPanel);
  Place(RedoEndFrame, 5430, 5130, 3435, 1575);
  Caption("START", RedoEndFrame, 120, 180);
  Caption("END", RedoEndFrame, 120, 555);
  RedoEnd[0] = new QRadioButton("no end date", RedoEndFrame);
  RedoEnd[1] = new QRadioButton("after               occurrencies", RedoEndFrame);
  RedoEnd[2] = new QRadioButton("end date", RedoEndFrame);
  for (int i = 0; i < 3; ++i) {
    RedoEnd[static_cast<size_t>(i)]->adjustSize();
    RedoEnd[static_cast<size_t>(i)]->move(Px(720), Px(525 + 330 * i));
  }
  RedoEnd[1]->setChecked(true);
  occ = NumberBox(RedoEndFrame, "10");
  // The count box sits in the blanks of its option's caption, after "after".
  const QFontMetrics fm(RedoEnd[1]->font());
  QString caption = RedoEnd[1]->text();
  while (fm.horizontalAdvance(caption.mid(5, caption.indexOf("occ") - 5)) < Px(450) + fm.horizontalAdvance("   "))
    caption.insert(6, ' ');
  RedoEnd[1]->setText(caption);
  RedoEnd[1]->adjustSize();
  const int indicator = RedoEnd[1]->width() - fm.horizontalAdvance(caption);
  occ->resize(Px(450), Px(285));
  occ->move(RedoEnd[1]->x() + indicator + fm.horizontalAdvance("after "), RedoEnd[1]->y());
  occ->raise();
  // Both pickers stand right of the end date option.
  const int pickerLeft = RedoEnd[2]->x() + RedoEnd[2]->width() + Px(90);
  ctlDateStartRedo = DatePicker(RedoEndFrame);
  ctlDateStartRedo->setGeometry(pickerLeft, Px(120), Px(1500), Px(330));
  ctlDateEndRedo = DatePicker(RedoEndFrame);
  ctlDateEndRedo->setGeometry(pickerLeft, RedoEnd[2]->y() - Px(30), Px(1500), Px(330));
}

void frmAppointment::FillLists() {
  const char* which[] = {"first", "second", "third", "forth", "last"};
  for (QComboBox* c : cboRedoWhen)
    for (int i = 0; i < 5; ++i) c->addItem(which[i], i + 1);
  // Weekdays in the system's week order; each check box gets the first letter.
  const QLocale locale;
  for (int i = 0; i < 7; ++i) {
    const int sunday = CALENDAR::LocalToSundayWeekday(static_cast<uint8_t>(i + 1));
    const QString name = locale.dayName(sunday == 1 ? 7 : sunday - 1, QLocale::LongFormat);
    for (QComboBox* c : cboRedoWeekday) c->addItem(name, i);
    RedoWD[static_cast<size_t>(i)]->setText(name.left(1));
  }
}
