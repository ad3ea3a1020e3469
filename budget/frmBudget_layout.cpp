// The budget window's controls, their design places in twips, the column layouts of the
// two lists with the labels under the balance grid, and the layout on resizing.
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTreeWidget>

#include "budget/BudgetPeriod.h"
#include "budget/frmBudget.h"
#include "platform/twips.h"
#include "shell/frmMDI.h"

namespace {

using qve::TwipsToPixels;

int Twips(int pixels) { return pixels * qve::kTwipsPerPixel; }

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
int Left(const QWidget* w) { return Twips(w->x()); }
int Top(const QWidget* w) { return Twips(w->y()); }
int Width(const QWidget* w) { return Twips(w->width()); }
int Height(const QWidget* w) { return Twips(w->height()); }
void SetLeft(QWidget* w, int left) { w->move(TwipsToPixels(left), w->y()); }
void SetTop(QWidget* w, int top) { w->move(w->x(), TwipsToPixels(top)); }
void SetWidth(QWidget* w, int width) { w->resize(TwipsToPixels(width), w->height()); }
void SetHeight(QWidget* w, int height) { w->resize(w->width(), TwipsToPixels(height)); }

const QColor kGreen(0, 192, 0);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// A bordered label in the given colours.
void Colour(QLabel* label, const QColor& back, const QColor& text) {
  label->setStyleSheet(QString("QLabel { background-color: %1; color: %2; border: 1px solid black; }")
                           .arg(back.name(), text.name()));
}

QLabel* BorderedLabel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(align | Qt::AlignVCenter);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  return label;
}

QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

// Design places (twips) of the fixed controls.
constexpr int kMargin = 120;
constexpr int kTabTop = 660;
constexpr int kTopRow = 120;       // filter row of the Transactions page
constexpr int kFrameTop = 540;
constexpr int kFrameLeft = 3780;
constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 840;
constexpr int kEditWidth = 1050;
constexpr int kLV1Top = 3480;
constexpr int kButtonWidth = 1245;
constexpr int kButtonHeight = 600;

// The period grid as designed: cPeriod(0)'s width, height, left and top.
constexpr int kPeriodW = 2880, kPeriodH = 240, kPeriodX = 45, kPeriodY = 30;
constexpr int kTimeRangeHeight = 315;
constexpr int kPickerWidth = 1560;

}  // namespace

const std::array<frmBudget::Column, 10> frmBudget::kLV1Columns = {{
    {"Date", 1080, Qt::AlignLeft},        {"Item", 2400, Qt::AlignLeft},
    {"Credit", 945, Qt::AlignRight},      {"Debit", 945, Qt::AlignRight},
    {"Payment", 900, Qt::AlignLeft},      {"Priv", 570, Qt::AlignHCenter},
    {"Biz-Partner", 1200, Qt::AlignLeft}, {"Note", 570, Qt::AlignHCenter},
    {"Category", 1200, Qt::AlignLeft},    {"-", 0, Qt::AlignLeft},
}};

const std::array<frmBudget::Column, 10> frmBudget::kLV2SplitColumns = {{
    {"Category", 1560, Qt::AlignLeft}, {"Public", 945, Qt::AlignRight}, {"Private", 945, Qt::AlignRight},
    {"TOTAL", 945, Qt::AlignRight},    {"Public", 945, Qt::AlignRight}, {"Private", 945, Qt::AlignRight},
    {"TOTAL", 945, Qt::AlignRight},    {"Public", 945, Qt::AlignRight}, {"Private", 945, Qt::AlignRight},
    {"TOTAL", 945, Qt::AlignRight},
}};

const std::array<frmBudget::Column, 10> frmBudget::kLV2SimpleColumns = {{
    {"Category", 3360, Qt::AlignLeft}, {"CREDIT", 1890, Qt::AlignRight}, {"", 0, Qt::AlignRight},
    {"", 0, Qt::AlignRight},           {"DEBIT", 1890, Qt::AlignRight},  {"", 0, Qt::AlignRight},
    {"", 0, Qt::AlignRight},           {"BALANCE", 1890, Qt::AlignRight}, {"", 0, Qt::AlignRight},
    {"", 0, Qt::AlignRight},
}};

// ---------------------------------------------------------------------------------------
// Controls

void frmBudget::BuildControls() {
  Titel = new QLabel("Budget", this);
  Titel->setObjectName("Titel");
  QFont big = Titel->font();
  big.setPointSize(18);
  big.setBold(true);
  Titel->setFont(big);
  Titel->setStyleSheet("QLabel { color: rgb(0, 0, 192); }");
  Place(Titel, kMargin, 60, 1800, 510);

  BudgetFrame = new QWidget(this);
  BudgetFrame->setObjectName("BudgetFrame");
  Place(BudgetFrame, 2160, 60, 3 * 1500 + 60, 510);
  BudgetPrimaryGroup = new QButtonGroup(this);
  BudgetPrimaryGroup->setExclusive(true);
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString("Budget %1").arg(i + 1), BudgetFrame);
    button->setObjectName(Indexed("BudgetPrimary", i));
    button->setCheckable(true);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setStyleSheet("QPushButton { color: rgb(0, 0, 192); }");
    Place(button, i * 1530, 45, 1500, 420);
    BudgetPrimaryGroup->addButton(button, i);
    BudgetPrimary[static_cast<size_t>(i)] = button;
  }
  BudgetPrimary[0]->setChecked(true);  // as designed

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  Place(SSTab1, kMargin, kTabTop, 11400, 8400);
  pageTransactions = new QWidget;
  pageBalance = new QWidget;
  SSTab1->addTab(pageTransactions, "Transactions");
  SSTab1->addTab(pageBalance, "Balance");
  BuildTransactionsPage();
  BuildBalancePage();

  recordChanged = new QCheckBox(this);
  recordChanged->setObjectName("recordChanged");
  recordChanged->hide();
}

void frmBudget::BuildTransactionsPage() {
  QWidget* page = pageTransactions;
  cboCategories = new QComboBox(page);
  cboCategories->setObjectName("cboCategories");
  Place(cboCategories, kMargin, kTopRow, 2760, 330);
  cmdEditCat = new QPushButton("...", page);
  cmdEditCat->setObjectName("cmdEditCat");
  Place(cmdEditCat, kMargin + 2790, kTopRow, 420, 330);

  calDate = new QCalendarWidget(page);
  calDate->setObjectName("calDate");
  calDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calDate->setGridVisible(false);
  Place(calDate, kMargin, kFrameTop, 3600, 2760);

  // The filter frames one above the other right of the month view; the buttons end at
  // the right edge of the list.
  showCDframe = new QWidget(page);
  showCDframe->setObjectName("showCDframe");
  Place(showCDframe, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
  showBWframe = new QWidget(page);
  showBWframe->setObjectName("showBWframe");
  Place(showBWframe, kFrameLeft, kFrameTop + kFrameHeight + 60, kFrameWidth, kFrameHeight);
  const char* captions[] = {"Credit", "Debit", "Public", "Private"};
  for (int k = 0; k < 4; ++k) {
    QWidget* frame = k < 2 ? showCDframe : showBWframe;
    auto* box = new QCheckBox(captions[k], frame);
    box->setObjectName(Indexed("showCDBW", k));
    Place(box, 45, 60 + (k % 2) * 390, kFrameWidth - 45, 330);
    showCDBW[static_cast<size_t>(k)] = box;
  }

  const int listRight = kMargin + 10230;
  cmdEdit = new QPushButton("Edit", page);
  cmdEdit->setObjectName("cmdEdit");
  Place(cmdEdit, listRight - kEditWidth, kFrameTop, kEditWidth, kButtonHeight);
  cmdDelete = new QPushButton("Delete", page);
  cmdDelete->setObjectName("cmdDelete");
  Place(cmdDelete, listRight - 2 * kEditWidth, kFrameTop, kEditWidth, kButtonHeight);
  const char* addCaptions[] = {"Add CREDIT", "Add DEBIT"};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton(addCaptions[i], page);
    button->setObjectName(Indexed("cmdAdd", i));
    button->setStyleSheet(i == 0 ? "QPushButton { color: rgb(0, 128, 0); font-weight: bold; }"
                                 : "QPushButton { color: rgb(192, 0, 0); font-weight: bold; }");
    Place(button, listRight - 2 * kEditWidth - 90 - (2 - i) * kButtonWidth, kFrameTop, kButtonWidth, kButtonHeight);
    cmdAdd[static_cast<size_t>(i)] = button;
  }

  LV1 = new QTreeWidget(page);
  LV1->setObjectName("LV1");
  LV1->setRootIsDecorated(false);
  LV1->setAllColumnsShowFocus(true);
  LV1->setSelectionMode(QAbstractItemView::SingleSelection);
  LV1->header()->setStretchLastSection(false);
  LV1->header()->setMinimumSectionSize(0);
  Place(LV1, kMargin, kLV1Top, 10230, 3600);

  const char* sums[] = {"lblSollHaben(0)", "lblSollHaben(1)"};
  for (int i = 0; i < 2; ++i) {
    QLabel* label = BorderedLabel(page, sums[i], "0.00", Qt::AlignRight);
    Colour(label, i == 0 ? kGreen : kRed, Qt::white);
    label->setContentsMargins(0, 0, 3, 0);
    Place(label, kMargin, kLV1Top + 3645, 960, 225);
    lblSollHaben[static_cast<size_t>(i)] = label;
  }
}

void frmBudget::BuildBalancePage() {
  QWidget* page = pageBalance;
  dateFrame = new QWidget(page);
  dateFrame->setObjectName("dateFrame");
  Place(dateFrame, kMargin, kMargin, 7200, 2400);

  ctlPayment = new QComboBox(dateFrame);
  ctlPayment->setObjectName("ctlPayment");
  const char* payments[] = {"All", "Unfiled", "Cash", "Bank Transfer", "CC Visa", "CC Mastercard", "CC Amex",
                            "CC Other", "Check", "Prepaid", "Bankomat"};
  for (int i = 0; i < 11; ++i) ctlPayment->addItem(payments[i], i - 1);
  ctlPayment->hide();

  resultFrame = new QWidget(page);
  resultFrame->setObjectName("resultFrame");
  LV2 = new QTreeWidget(resultFrame);
  LV2->setObjectName("LV2");
  LV2->setRootIsDecorated(false);
  LV2->setAllColumnsShowFocus(true);
  LV2->header()->setSectionsMovable(false);
  LV2->header()->setStretchLastSection(false);
  LV2->header()->setMinimumSectionSize(0);

  const char* headers[] = {"CREDIT", "DEBIT", "BALANCE"};
  const QColor backs[] = {kGreen, kRed, kYellow};
  const QColor texts[] = {Qt::white, Qt::white, Qt::black};
  for (int k = 0; k < 3; ++k) {
    QLabel* label = BorderedLabel(resultFrame, Indexed("gridHeader", k), headers[k], Qt::AlignHCenter);
    Colour(label, backs[k], texts[k]);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    SetHeight(label, 270);
    gridHeader[static_cast<size_t>(k)] = label;
  }
  for (int j = 0; j < 9; ++j) {
    QLabel* label = BorderedLabel(resultFrame, Indexed("result", j), "0.00", Qt::AlignRight);
    label->setContentsMargins(0, 0, 3, 0);
    switch (j) {
      case 2: Colour(label, kGreen, Qt::white); break;
      case 5: Colour(label, kRed, Qt::white); break;
      case 8: Colour(label, kYellow, Qt::black); break;
      default: Colour(label, Qt::white, Qt::black); break;
    }
    SetHeight(label, 225);
    result[static_cast<size_t>(j)] = label;
  }
  BuildPeriodSelector();
}

void frmBudget::BuildPeriodSelector() {
  const int w = kPeriodW, h = kPeriodH, x = kPeriodX, y = kPeriodY;
  QFont small = font();
  small.setPixelSize(10);
  const QLocale locale;
  auto period = [&](int index, const QString& caption, int row, int k, int width) {
    QLabel* label = BorderedLabel(dateFrame, Indexed("cPeriod", index), caption, Qt::AlignHCenter);
    label->setFont(small);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet("QLabel { background-color: rgb(224, 224, 224); color: blue; border: 1px solid black; }");
    label->setToolTip("Tap to Define Timeframe");
    Place(label, x + k * width, y + row * (h - 15), 0, h);
    cPeriod[static_cast<size_t>(index)] = label;
    return label;
  };
  auto month = [&](int m) { return locale.monthName(m, QLocale::ShortFormat).toUpper(); };
  period(0, "YEAR", 0, 0, 0)->resize(TwipsToPixels(w + 15), TwipsToPixels(h));
  for (int k = 0; k < 2; ++k) {
    period(1 + k, month(1 + 6 * k) + " - " + month(6 + 6 * k), 1, k, w / 2)
        ->resize(TwipsToPixels(w / 2 + 15), TwipsToPixels(h));
  }
  for (int k = 0; k < 4; ++k) {
    period(3 + k, QString("Q%1").arg(k + 1), 2, k, w / 4)->resize(TwipsToPixels(w / 4 + 15), TwipsToPixels(h));
  }
  for (int k = 0; k < 12; ++k) {
    period(7 + k, month(k + 1).left(1), 3, k, w / 12)->resize(TwipsToPixels(w / 12 + 15), TwipsToPixels(h));
  }
  period(19, "YEAR TO DATE", 4, 0, 0)->resize(TwipsToPixels(w + 15), TwipsToPixels(h));
  const char* last[] = {"DAY", "WEEK", "TOTAL"};
  for (int k = 0; k < 3; ++k) {
    period(20 + k, last[k], 5, k, w / 3)->resize(TwipsToPixels(w / 3 + 15), TwipsToPixels(h));
  }

  // The ranges right of the grid, level with rows 0 and 2, each with its arrows.
  const int rangeLeft = x + w + (w + 15) / 2;
  const int arrowWidth = kTimeRangeHeight + 45;
  for (int i = 0; i < 2; ++i) {
    const int top = y + (2 * i) * (h - 15);
    QLabel* range = BorderedLabel(dateFrame, Indexed("cTimeRange", i), "", Qt::AlignHCenter);
    range->setStyleSheet(
        "QLabel { background-color: rgb(192, 255, 255); color: blue; border: 1px solid black; font-weight: bold; }");
    Place(range, rangeLeft, top, w / 2, kTimeRangeHeight);
    cTimeRange[static_cast<size_t>(i)] = range;
    auto* down = new QPushButton("<", dateFrame);
    down->setObjectName(Indexed("cmdDown", i));
    Place(down, rangeLeft - arrowWidth, top, arrowWidth, kTimeRangeHeight);
    cmdDown[static_cast<size_t>(i)] = down;
    auto* up = new QPushButton(">", dateFrame);
    up->setObjectName(Indexed("cmdUp", i));
    Place(up, rangeLeft + w / 2, top, arrowWidth, kTimeRangeHeight);
    cmdUp[static_cast<size_t>(i)] = up;
  }
  Pointer = new QLabel(dateFrame);
  Pointer->setObjectName("Pointer");
  Pointer->setAlignment(Qt::AlignCenter);
  Pointer->setStyleSheet("QLabel { background-color: rgb(255, 224, 192); border: 1px solid black; }");
  Pointer->setAttribute(Qt::WA_TransparentForMouseEvents);
  Pointer->hide();
  ctlCalendar = new QCalendarWidget(dateFrame);
  ctlCalendar->setObjectName("ctlCalendar");
  // In the place of the year arrows, wide enough for the seven day names.
  ctlCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  ctlCalendar->setGridVisible(false);
  Place(ctlCalendar, Left(cmdDown[0]), Top(cmdDown[0]), 3600, 2370);
  SetWidth(dateFrame, std::max(Width(dateFrame), Left(ctlCalendar) + 3600 + 60));
  ctlCalendar->hide();

  // The pickers in one row below the grid; the result frame further down.
  const int c = Height(cTimeRange[0]) - 15;
  const int pickerTop = y + 11 * c / 2;
  ctlFrom = new QDateEdit(dateFrame);
  ctlFrom->setObjectName("ctlFrom");
  Place(ctlFrom, x + w / 4, pickerTop, kPickerWidth, kTimeRangeHeight);
  lblFromTo = new QLabel("-", dateFrame);
  lblFromTo->setObjectName("lblFromTo");
  lblFromTo->setAlignment(Qt::AlignCenter);
  Place(lblFromTo, Left(ctlFrom) + Width(ctlFrom), pickerTop, 240, kTimeRangeHeight);
  ctlTo = new QDateEdit(dateFrame);
  ctlTo->setObjectName("ctlTo");
  Place(ctlTo, Left(lblFromTo) + Width(lblFromTo), pickerTop, kPickerWidth, kTimeRangeHeight);
  SetHeight(dateFrame, 8 * c);
  Place(resultFrame, kMargin, Top(dateFrame) + pickerTop + 4 * c, 10700, 4500);
  cTimeRange[1]->hide();
  cmdUp[1]->hide();
  cmdDown[1]->hide();

  // Dates as far as the date code of a transaction reaches.
  const QDate today = QDate::currentDate();
  for (QDateEdit* picker : {ctlFrom, ctlTo}) {
    picker->setDateRange(QDate(1925, 2, 22), BudgetRecord::kLastStorableDate);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(BudgetPeriod::PickerFormat());
  }
  ctlFrom->setDate(QDate(today.year(), 1, 1));
  ctlTo->setDate(today);
  cTimeRange[0]->setText(QString::number(today.year()));
  cTimeRange[1]->setText(QString("W %1").arg(BudgetPeriod::WeekNumber(today, QLocale().firstDayOfWeek())));
}

void frmBudget::ConnectEvents() {
  for (int i = 0; i < 3; ++i) {
    connect(BudgetPrimary[static_cast<size_t>(i)], &QPushButton::toggled, this,
            [this, i](bool on) { if (on) BudgetPrimary_Click(static_cast<int16_t>(i)); });
  }
  connect(cboCategories, &QComboBox::currentIndexChanged, this, [this] { cboCategories_Click(); });
  connect(cmdEditCat, &QPushButton::clicked, this, [this] { cmdEditCat_Click(); });
  for (int k = 0; k < 4; ++k) {
    connect(showCDBW[static_cast<size_t>(k)], &QCheckBox::toggled, this,
            [this, k] { showCDBW_Click(static_cast<int16_t>(k)); });
  }
  connect(calDate, &QCalendarWidget::clicked, this, [this] { calDate_Click(); });
  connect(cmdAdd[0], &QPushButton::clicked, this, [this] { uint8_t kind = 1; addTransaction(kind); });
  connect(cmdAdd[1], &QPushButton::clicked, this, [this] { uint8_t kind = 2; addTransaction(kind); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Form_Resize(); });

  LV1->header()->setSectionsClickable(true);
  connect(LV1->header(), &QHeaderView::sectionClicked, this, [this](int column) { LV1_ColumnClick(column); });
  connect(LV1, &QTreeWidget::itemDoubleClicked, this, [this] { LV1_DblClick(); });
  LV1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LV1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { LV1_MouseDown(at); });

  for (QLabel* label : cPeriod) label->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    connect(cmdUp[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdUp_Click(i); });
    connect(cmdDown[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdDown_Click(i); });
  }
  connect(ctlCalendar, &QCalendarWidget::clicked, this, [this] { ctlCalendar_DateClick(); });
  connect(ctlCalendar, &QCalendarWidget::selectionChanged, this, [this] {
    const QDate day = ctlCalendar->selectedDate();
    if (day != ctlFrom->date() || day != ctlTo->date()) ctlCalendar_DateClick();
  });
  // Browsing to another month moves the chosen day there, which applies it.
  connect(ctlCalendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
    if (SkipPeriodEvents) return;
    const QDate day = ctlCalendar->selectedDate();
    const QDate first(year, month, 1);
    const QDate moved = first.addDays(std::min(day.day(), first.daysInMonth()) - 1);
    if (moved != day) ctlCalendar->setSelectedDate(moved);
  });
  connect(ctlFrom, &QDateEdit::dateChanged, this, [this] { ctlFrom_Change(); });
  connect(ctlTo, &QDateEdit::dateChanged, this, [this] { ctlTo_Change(); });
}

bool frmBudget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (size_t n = 0; n < cPeriod.size(); ++n) {
      if (watched == cPeriod[n]) {
        cPeriod_Click(static_cast<int16_t>(n));
        return true;
      }
    }
  }
  return BudgetWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Column layouts

void frmBudget::ApplyColumns(QTreeWidget* list, const std::array<Column, 10>& columns, int privWidth) {
  list->clear();
  list->setColumnCount(0);
  list->setColumnCount(static_cast<int>(columns.size()));
  auto* header = list->headerItem();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const Column& c = columns[static_cast<size_t>(i)];
    header->setText(i, c.caption);
    header->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
    const int width = (i == 5 && privWidth >= 0) ? privWidth : c.width;
    list->setColumnWidth(i, TwipsToPixels(width));
  }
}

void frmBudget::InitLV1Columns() {
  ApplyColumns(LV1, kLV1Columns, Sections::ShowPrivate ? kLV1Columns[5].width : 0);
  int sum = 0;
  for (int i = 0; i < LV1->columnCount(); ++i) sum += Twips(LV1->columnWidth(i));
  LV1FullWidth = sum + 420;
  SetWidth(LV1, LV1FullWidth);
}

bool frmBudget::SplitLayout() const { return (ViewFlags() & 8) != 0 && Sections::ShowPrivate; }

void frmBudget::InitLV2Columns() {
  const bool split = SplitLayout();
  ApplyColumns(LV2, split ? kLV2SplitColumns : kLV2SimpleColumns);
  int sum = 0;
  for (int i = 0; i < LV2->columnCount(); ++i) sum += Twips(LV2->columnWidth(i));
  LV2FullWidth = sum + 315;
  SetWidth(LV2, LV2FullWidth);
  for (int j = 0; j < 9; ++j) result[static_cast<size_t>(j)]->setVisible(split || j % 3 == 0);
  for (QLabel* header : gridHeader) {
    header->setVisible(split);
    SetTop(header, Top(LV2) - Height(header) + 15);
  }
  ColumnsResize2();
}

void frmBudget::ColumnsResize2() {
  int p = Left(LV2) + Twips(LV2->frameWidth() + LV2->header()->sectionPosition(1));
  for (int j = 0; j < 9; ++j) {
    const int cw = Twips(LV2->columnWidth(j + 1));
    QLabel* label = result[static_cast<size_t>(j)];
    SetLeft(label, p);
    SetWidth(label, cw == 0 ? 0 : cw + 15);
    p += cw;
  }
  int left = Left(result[0]);
  for (int k = 0; k < 3; ++k) {
    int width = 15;
    for (int col = 3 * k + 1; col <= 3 * k + 3; ++col) width += Twips(LV2->columnWidth(col));
    QLabel* header = gridHeader[static_cast<size_t>(k)];
    SetLeft(header, left);
    SetWidth(header, width);
    left += width - 15;
  }
}

// ---------------------------------------------------------------------------------------
// Layout on resizing

void frmBudget::resizeEvent(QResizeEvent* event) {
  BudgetWindow::resizeEvent(event);
  Form_Resize();
}

void frmBudget::Form_Resize() {
  const QWidget* main = frmMDI::Instance();
  if (main == nullptr) main = window();
  if (main->width() < kMinLayoutWidthPixels || Twips(main->height()) < kMinLayoutHeightTwips) return;
  if (SSTab1 == nullptr || SSTab1->isHidden()) return;

  const bool balance = SSTab1->currentIndex() == kPageBalance;
  const int m = balance ? Left(resultFrame) : Left(LV1);
  const int innerWidth = Width(this);
  const int innerHeight = Height(this);
  SetWidth(SSTab1, innerWidth <= 2100 ? 2100 : innerWidth - Left(SSTab1) - m);
  if (innerHeight - Top(SSTab1) - Left(SSTab1) > 0) SetHeight(SSTab1, innerHeight - Top(SSTab1) - Left(SSTab1));
  const int tabWidth = Width(SSTab1);
  const int tabHeight = Height(SSTab1);

  SetWidth(LV1, tabWidth >= LV1FullWidth + 2 * m ? LV1FullWidth : tabWidth - 2 * m);
  if (tabWidth >= LV2FullWidth + 2 * m) {
    SetWidth(LV2, LV2FullWidth);
  } else {
    SetWidth(resultFrame, tabWidth - 2 * m);
  }

  // The buttons end at the right edge of the list, unless they would cover the filters.
  const int right = Left(LV1) + Width(LV1);
  const int editLeft = right - Width(cmdEdit);
  if (editLeft > Left(showBWframe) + Width(showBWframe) + 3 * Width(cmdAdd[0]) + 90) {
    SetLeft(cmdEdit, editLeft);
    SetLeft(cmdDelete, editLeft - Width(cmdDelete));
    SetLeft(cmdAdd[1], Left(cmdDelete) - 90 - Width(cmdAdd[1]));
    SetLeft(cmdAdd[0], Left(cmdAdd[1]) - Width(cmdAdd[0]));
  }

  const int lv1Height = tabHeight - Top(LV1) - Height(lblSollHaben[0]) - 150 - SSTab1->tabBar()->height() * 15;
  if (lv1Height > 0) SetHeight(LV1, lv1Height);
  for (int i = 0; i < 2; ++i) {
    QLabel* label = lblSollHaben[static_cast<size_t>(i)];
    Place(label, Left(LV1) + Twips(LV1->columnWidth(0) + LV1->columnWidth(1)) + i * 945 + 15,
          Top(LV1) + Height(LV1) + 45, 960, 225);
  }

  const bool split = SplitLayout();
  SetTop(LV2, split ? Height(gridHeader[0]) - 15 : 0);
  const int frameRoom = tabHeight - Top(resultFrame) - 150 - SSTab1->tabBar()->height() * 15;
  if (frameRoom > 0) {
    SetWidth(resultFrame, tabWidth - Left(resultFrame) - 150);
    SetHeight(resultFrame, frameRoom);
    const int gridHeight = Height(resultFrame) - Top(LV2) - Height(result[0]) - 90;
    if (gridHeight > 0) {
      SetHeight(LV2, gridHeight);
      SetWidth(resultFrame, Width(resultFrame) + 15);
      for (QLabel* label : result) SetTop(label, Height(resultFrame) - Height(label));
      for (QLabel* header : gridHeader) SetTop(header, 0);
    }
  }
  ColumnsResize2();
}
