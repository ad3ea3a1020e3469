#include "notes/frmDiary.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/frmMDI.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"

namespace {

// Geometry in twips.
constexpr int kLeft = 90;
constexpr int kPanelsTop = 570;
constexpr int kOneDayLeft = 1800;
constexpr int kOneDayInset = 450;
constexpr int kCaptionHeight = 270;
constexpr int kTextInset = 120;
constexpr int kBorder = 15;
constexpr int kPeriodFrameWidth = 960;
constexpr int kPeriodButton = 405;
constexpr int kMoveDayWidth = 270;
constexpr int kMoveDayHeight = 480;
constexpr int kCalendarTop = 150;
constexpr int kMinimumWidthPixels = 656;
constexpr int kMinimumHeightTwips = 470;

int Px(int twips) { return qve::TwipsToPixels(twips); }
int Tw(int pixels) { return pixels * qve::kTwipsPerPixel; }

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Px(left), Px(top), Px(std::max(width, 0)), Px(std::max(height, 0)));
}

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

QDate DateOf(double serial) { return qve::SerialToDate(serial); }
double SerialOf(const QDate& d) { return qve::DateToSerial(d); }

// Stored texts hold CR LF line breaks; the boxes show plain line feeds.
QString Shown(const std::string& text) { return qve::FromBytes(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

void ShowEngineError(const qve::dao::EngineError& e) {
  const std::string text = e.description.empty() ? "Error " + std::to_string(e.number) : e.description;
  qve::MsgBox(text, qve::vbExclamation);
}

}  // namespace

frmDiary::frmDiary() {
  frmMDI* mdi = frmMDI::Instance();
  if (mdi != nullptr) mdi->OutlookBarEnabled(false);
  BuildControls();
  SetCalDate(DateOf(qve::clock::Now()));
  LoadDiaryWeek(CalDate());
  Global::SkipEvents = true;
  const int view = Startvariables::InitialDiaryView == 0 ? 0 : 1;
  diaPeriod[static_cast<size_t>(view)]->setChecked(true);
  diaPeriod_Click(view);
  Global::SkipEvents = false;
  if (mdi != nullptr) mdi->OutlookBarEnabled(true);
}

frmDiary::~frmDiary() = default;

void frmDiary::BuildControls() {
  setWindowTitle(QStringLiteral("DIARY"));
  lblTitel = new QLabel(QStringLiteral("Diary"), this);
  QFont titleFont(QStringLiteral("Verdana"));
  titleFont.setPointSizeF(15.75);
  lblTitel->setFont(titleFont);
  SetTextColour(lblTitel, Qt::blue);
  PlaceTwips(lblTitel, 120, 90, 1650, 420);

  diaPeriodFrame = new QFrame(this);
  diaPeriodFrame->setFrameShape(QFrame::NoFrame);
  QFont bold = font();
  bold.setBold(true);
  const char* captions[] = {"1", "7"};
  for (int p = 0; p < 2; ++p) {
    auto* b = new QPushButton(QString::fromLatin1(captions[p]), diaPeriodFrame);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setFont(bold);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    b->setPalette(pal);
    PlaceTwips(b, 60 + p * (kPeriodButton + 60), 90, kPeriodButton, 390);
    connect(b, &QPushButton::clicked, this, [this, p] { diaPeriod_Click(p); });
    diaPeriod[static_cast<size_t>(p)] = b;
  }
  diaPeriodFrame->resize(Px(kPeriodFrameWidth), Px(kPanelsTop));

  diaMoveDay = new QFrame(this);
  diaMoveDayUp = new QToolButton(diaMoveDay);
  diaMoveDayUp->setArrowType(Qt::UpArrow);
  diaMoveDayDown = new QToolButton(diaMoveDay);
  diaMoveDayDown->setArrowType(Qt::DownArrow);
  diaMoveDayUp->setGeometry(0, 0, Px(kMoveDayWidth), Px(kMoveDayHeight / 2));
  diaMoveDayDown->setGeometry(0, Px(kMoveDayHeight / 2), Px(kMoveDayWidth), Px(kMoveDayHeight / 2));
  diaMoveDay->resize(Px(kMoveDayWidth), Px(kMoveDayHeight));
  connect(diaMoveDayUp, &QToolButton::clicked, this, &frmDiary::diaMoveDay_UpClick);
  connect(diaMoveDayDown, &QToolButton::clicked, this, &frmDiary::diaMoveDay_DownClick);

  calDate = new QCalendarWidget(this);
  // Only the days that the stored day codes tell apart can be chosen.
  calDate->setDateRange(DateOf(DiaryRecord::FirstDay()), DateOf(DiaryRecord::LastDay()));
  calDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calDate->resize(calDate->sizeHint());
  connect(calDate, &QCalendarWidget::selectionChanged, this, [this] { calDate_Click(); });

  QFont panelFont(QStringLiteral("Verdana"));
  panelFont.setPointSizeF(8.25);
  for (int i = 0; i < DiaryRecord::kDays; ++i) {
    auto* margin = new QLabel(this);
    margin->setFrameShape(QFrame::Box);
    margin->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    margin->setFont(panelFont);
    QPalette pal = margin->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pal.setColor(QPalette::WindowText, Qt::blue);
    margin->setPalette(pal);
    margin->setAutoFillBackground(true);
    margin->hide();
    margin->installEventFilter(this);
    txtMargin[static_cast<size_t>(i)] = margin;

    auto* box = new QPlainTextEdit(this);
    // The text changes only through the overlay editor; typing here stores nothing.
    box->setReadOnly(true);
    box->hide();
    box->viewport()->installEventFilter(this);
    txtInput[static_cast<size_t>(i)] = box;
  }

  recordChanged = new QCheckBox(this);
  recordChanged->setObjectName(QStringLiteral("recordChanged"));
  recordChanged->hide();
}

QDate frmDiary::CalDate() const { return calDate->selectedDate(); }

void frmDiary::SetCalDate(const QDate& d) {
  const QSignalBlocker block(calDate);
  calDate->setSelectedDate(d);
}

void frmDiary::calDate_Click() { diaPeriod_Click(diaPeriod[0]->isChecked() ? 0 : 1); }

void frmDiary::diaPeriod_Click(int p) {
  if (Global::SkipEvents) return;
  const QDate date = CalDate();
  const double serial = SerialOf(date);
  const int w = DiaryRecord::WeekdayFromWeekStart(serial);
  const QDate ws = DateOf(DiaryRecord::WeekStart(serial));
  if (!DiaryWeekStart || *DiaryWeekStart != ws) {
    LoadDiaryWeek(date);
    DiaryWeekStart = ws;
  }
  if (height() == 0) return;

  const int W = width();
  const int H = height();
  const int col = std::max((W - 12) / 3, 0) * 15;
  diaPeriodFrame->move(Px(2 * col + kLeft) - diaPeriodFrame->width(), 0);
  diaMoveDay->move(Px(kOneDayLeft), Px((kPanelsTop - kMoveDayHeight) / 2));

  if (p == 0) {
    for (int i = 0; i < DiaryRecord::kDays; ++i) {
      txtMargin[static_cast<size_t>(i)]->hide();
      txtInput[static_cast<size_t>(i)]->hide();
    }
    const size_t d = static_cast<size_t>(w - 1);
    PlaceTwips(txtMargin[d], kOneDayLeft, kPanelsTop, 2 * col + kLeft - kOneDayLeft, 15 * H - 660);
    txtMargin[d]->show();
    const QRect m = txtMargin[d]->geometry();
    PlaceTwips(txtInput[d], Tw(m.x()) + kOneDayInset, Tw(m.y()) + kOneDayInset, Tw(m.width()) - 2 * kOneDayInset,
               Tw(m.height()) - 2 * kOneDayInset);
    txtInput[d]->show();
  } else {
    const int row = std::max((H - 42) / 3, 0) * 15;
    for (int i = 0; i < DiaryRecord::kDays; ++i) {
      const int r = i < 6 ? i / 2 : 2;
      const int c = i < 6 ? i % 2 : 2;
      QLabel* margin = txtMargin[static_cast<size_t>(i)];
      PlaceTwips(margin, kLeft + c * (col - kBorder), kPanelsTop + r * (row - kBorder), col, row);
      SetTextColour(margin, i == w - 1 ? QColor(0, 0, 255) : palette().color(QPalette::Dark));
      margin->show();
      const QRect m = margin->geometry();
      PlaceTwips(txtInput[static_cast<size_t>(i)], Tw(m.x()) + kTextInset, Tw(m.y()) + kCaptionHeight,
                 Tw(m.width()) - 2 * kTextInset, Tw(m.height()) - kCaptionHeight - kTextInset);
      txtInput[static_cast<size_t>(i)]->show();
      txtInput[static_cast<size_t>(i)]->raise();
    }
  }
  ShowDayCaptions(date);
  calDate->move(Px(2 * (col - kBorder) + kLeft) + (Px(col) - calDate->width()) / 2, Px(kCalendarTop));
  calDate->raise();
}

void frmDiary::ShowDayCaptions(const QDate& d) {
  const int w = DiaryRecord::WeekdayFromWeekStart(SerialOf(d));
  for (int i = 0; i < DiaryRecord::kDays; ++i)
    txtMargin[static_cast<size_t>(i)]->setText(QLocale().toString(d.addDays(i - (w - 1)), QLocale::LongFormat));
}

void frmDiary::diaMoveDay_DownClick() {
  SetCalDate(CalDate().addDays(diaPeriod[0]->isChecked() ? -1 : -7));
  calDate_Click();
}

void frmDiary::diaMoveDay_UpClick() {
  SetCalDate(CalDate().addDays(diaPeriod[0]->isChecked() ? 1 : 7));
  calDate_Click();
}

void frmDiary::txtMargin_Click(int i) {
  const int w = DiaryRecord::WeekdayFromWeekStart(SerialOf(CalDate()));
  SetCalDate(CalDate().addDays(i - (w - 1)));
  calDate_Click();
}

void frmDiary::txtInput_MouseUp(int i) {
  QPlainTextEdit* box = txtInput[static_cast<size_t>(i)];
  box->setEnabled(false);
  Global::EditTextMargin = qve::ToBytes(txtMargin[static_cast<size_t>(i)]->text());
  Global::EditTextText = Week[static_cast<size_t>(i)].Text;
  Global::EditTextButtonRow = 1;
  Global::EditTextOwner = this;
  recordChanged->setChecked(false);
  // The shell finds the box's place on the screen itself: no offsets.
  Global::ShowEditTextAt(box, false, 0, 0);
  if (recordChanged->isChecked()) {
    Week[static_cast<size_t>(i)].Text = Global::EditTextText;
    box->setPlainText(Shown(Global::EditTextText));
    SaveDiaryEntry(i);
  }
  box->setEnabled(true);
}

void frmDiary::LoadDiaryWeek(const QDate& d) {
  try {
    DiaryRecord::LoadDiaryWeek(Week, SerialOf(d));
  } catch (const qve::dao::EngineError& e) {
    Week = DiaryRecord::DiaryWeek{};
    ShowEngineError(e);
  }
  for (int i = 0; i < DiaryRecord::kDays; ++i) txtInput[static_cast<size_t>(i)]->setPlainText(Shown(Week[static_cast<size_t>(i)].Text));
}

void frmDiary::SaveDiaryEntry(int i) {
  if (!DiaryWeekStart) return;
  try {
    DiaryRecord::SaveDiaryEntry(Week[static_cast<size_t>(i)], SerialOf(DiaryWeekStart->addDays(i)));
  } catch (const qve::dao::EngineError& e) {
    // The day stays unsaved and its tag unchanged; the user is told.
    ShowEngineError(e);
  }
}

void frmDiary::Form_Resize() {
  frmMDI* mdi = frmMDI::Instance();
  if (mdi != nullptr && (mdi->width() < kMinimumWidthPixels || Tw(mdi->height()) < kMinimumHeightTwips)) return;
  calDate_Click();
}

void frmDiary::resizeEvent(QResizeEvent* event) {
  DiaryWindow::resizeEvent(event);
  Form_Resize();
}

int frmDiary::PanelOf(QObject* watched) const {
  for (int i = 0; i < DiaryRecord::kDays; ++i) {
    if (watched == txtMargin[static_cast<size_t>(i)] || watched == txtInput[static_cast<size_t>(i)]->viewport()) return i;
  }
  return -1;
}

bool frmDiary::eventFilter(QObject* watched, QEvent* event) {
  const int i = PanelOf(watched);
  if (i >= 0 && event->type() == QEvent::MouseButtonPress) {
    txtMargin_Click(i);
  } else if (i >= 0 && event->type() == QEvent::MouseButtonRelease && watched != txtMargin[static_cast<size_t>(i)]) {
    txtInput_MouseUp(i);
    return true;
  }
  return DiaryWindow::eventFilter(watched, event);
}
