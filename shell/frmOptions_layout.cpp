// The controls of the preferences dialog and their places on the five tabs. The design
// gives no sizes, so layouts size every caption whole; frames that stay hidden until the
// passphrase is entered keep their place, so that the dialog does not change its size.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/frmOptions.h"

namespace {

// A hidden control keeps its place in the layout.
void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

QGroupBox* Frame(const QString& caption, QWidget* parent) { return new QGroupBox(caption, parent); }

QLabel* TimeBox(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12);
  return label;
}

// A page of the tab control whose contents stand at its top.
QVBoxLayout* Page(QTabWidget* tabs, const QString& caption) {
  auto* page = new QWidget(tabs);
  auto* layout = new QVBoxLayout(page);
  tabs->addTab(page, caption);
  return layout;
}

}  // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFixedSize(18, 11);
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
  }
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
}

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      SSTab1(new QTabWidget(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Preferences"));
  SSTab1->setUsesScrollButtons(false);
  BuildStartupTab();
  BuildCalendarTab();
  BuildSecurityTab();
  BuildBudgetTab();
  BuildAddressTab();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  for (QPushButton* b : {cmdOK, cmdCancel}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSTab1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SSTab1->setCurrentIndex(kTabStartup);
  ConnectControls();
}

void frmOptions::BuildStartupTab() {
  QVBoxLayout* page = Page(SSTab1, QStringLiteral("Startup"));
  QWidget* parent = page->parentWidget();

  QGroupBox* start = Frame(QStringLiteral("Startup Options"), parent);
  auto* startGrid = new QGridLayout(start);
  StartScreen[0] = new QRadioButton(QStringLiteral("Show Start Screen"), start);
  StartScreen[1] = new QRadioButton(QStringLiteral("Goto Section"), start);
  cboStartApp = new QComboBox(start);
  const std::pair<const char*, int> entries[] = {{"Calendar", 12}, {"Addressbook", 11},  {"Diary", 13},
                                                 {"ToDo List", 15}, {"Memo Pad", 14},   {"Sensitive Data", 16},
                                                 {"Budget", 17}};
  for (const auto& [caption, section] : entries) cboStartApp->addItem(QString::fromLatin1(caption), section);
  startGrid->addWidget(StartScreen[0], 0, 0, 1, 2);
  startGrid->addWidget(StartScreen[1], 1, 0);
  startGrid->addWidget(cboStartApp, 1, 1);
  page->addWidget(start);

  QGroupBox* category = Frame(QStringLiteral("Initial Category Listing"), parent);
  auto* categoryRow = new QHBoxLayout(category);
  CatShow[0] = new QRadioButton(QStringLiteral("All"), category);
  CatShow[1] = new QRadioButton(QStringLiteral("Last Used"), category);
  categoryRow->addWidget(CatShow[0]);
  categoryRow->addWidget(CatShow[1]);
  page->addWidget(category);

  QGroupBox* diary = Frame(QStringLiteral("Initial Diary Display"), parent);
  auto* diaryRow = new QHBoxLayout(diary);
  DiaryShow[0] = new QRadioButton(QStringLiteral("1 Day"), diary);
  DiaryShow[1] = new QRadioButton(QStringLiteral("7 Days"), diary);
  diaryRow->addWidget(DiaryShow[0]);
  diaryRow->addWidget(DiaryShow[1]);
  page->addWidget(diary);

  QGroupBox* todo = Frame(QStringLiteral("Default Todo Listing"), parent);
  auto* todoRow = new QHBoxLayout(todo);
  TodoShowCompleted = new QCheckBox(QStringLiteral("Show Completed Items"), todo);
  todoRow->addWidget(TodoShowCompleted);
  page->addWidget(todo);
  page->addStretch();
}

void frmOptions::BuildCalendarTab() {
  QVBoxLayout* page = Page(SSTab1, QStringLiteral("Calendar"));
  QWidget* parent = page->parentWidget();

  QGroupBox* period = Frame(QStringLiteral("Initial Display Period"), parent);
  auto* periodGrid = new QGridLayout(period);
  const char* views[] = {"Day", "Workdays (Mon-Fri)", "Week", "Month"};
  for (int i = 0; i < 4; ++i) {
    CalView[i] = new QRadioButton(QString::fromLatin1(views[i]), period);
    periodGrid->addWidget(CalView[i], i / 2, i % 2);
  }
  page->addWidget(period);

  for (int k = 0; k < 6; ++k) {
    udHN[k] = new UpDownControl(this);
    udHN[k]->setObjectName(QStringLiteral("udHN(%1)").arg(k));
    const QString step = k < 3 ? QStringLiteral("hour") : QStringLiteral("quarter of an hour");
    udHN[k]->setToolTip(QStringLiteral("One %1 up or down").arg(step));
  }
  // A time label with its hour stepper and its quarter stepper.
  const auto timeRow = [this](QGridLayout* grid, int row, const QString& caption, QLabel* label, int k) {
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(label, row, 1);
    grid->addWidget(udHN[k], row, 2);
    grid->addWidget(udHN[k + 3], row, 3);
    grid->setColumnStretch(4, 1);
  };

  auto* times = new QHBoxLayout;
  QGroupBox* workday = Frame(QStringLiteral("Workday"), parent);
  auto* workdayGrid = new QGridLayout(workday);
  WorkdayStart = TimeBox(workday);
  WorkdayEnd = TimeBox(workday);
  timeRow(workdayGrid, 0, QStringLiteral("Start"), WorkdayStart, 0);
  timeRow(workdayGrid, 1, QStringLiteral("End"), WorkdayEnd, 1);
  times->addWidget(workday);

  QGroupBox* from = Frame(QStringLiteral("Display From"), parent);
  auto* fromGrid = new QGridLayout(from);
  DisplayFrom = TimeBox(from);
  timeRow(fromGrid, 0, QString(), DisplayFrom, 2);
  fromGrid->setRowStretch(1, 1);
  times->addWidget(from);
  page->addLayout(times);

  QGroupBox* duration = Frame(QStringLiteral("Default Appointment Duration"), parent);
  auto* durationRow = new QHBoxLayout(duration);
  const char* minutes[] = {"15 min", "20 min", "30 min", "60 min"};
  for (int i = 0; i < 4; ++i) {
    Duration[i] = new QRadioButton(QString::fromLatin1(minutes[i]), duration);
    durationRow->addWidget(Duration[i]);
  }
  page->addWidget(duration);
  page->addStretch();
}

void frmOptions::BuildSecurityTab() {
  QVBoxLayout* page = Page(SSTab1, QStringLiteral("Security"));
  QWidget* parent = page->parentWidget();
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;

  chkShowPrivate = new QCheckBox(QStringLiteral("Show Private"), parent);
  left->addWidget(chkShowPrivate);

  auto* idleFrame = new QGroupBox(parent);
  auto* idleGrid = new QGridLayout(idleFrame);
  Idle = new QLabel(QStringLiteral("0"), idleFrame);
  Idle->setFrameShape(QFrame::Panel);
  Idle->setFrameShadow(QFrame::Sunken);
  Idle->setAlignment(Qt::AlignCenter);
  Idle->setMinimumWidth(Idle->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 12);
  UpDownIdle = new UpDownControl(idleFrame);
  KeepPlaceWhenHidden(UpDownIdle);
  UpDownIdle->hide();
  cmdChangeIdle = new QPushButton(QStringLiteral("Change"), idleFrame);
  KeepPlaceWhenHidden(cmdChangeIdle);
  idleGrid->addWidget(new QLabel(QStringLiteral("Exit program when inactive for more than"), idleFrame), 0, 0, 1, 4);
  idleGrid->addWidget(Idle, 1, 0);
  idleGrid->addWidget(UpDownIdle, 1, 1);
  idleGrid->addWidget(cmdChangeIdle, 1, 2);
  idleGrid->setColumnStretch(3, 1);
  idleGrid->addWidget(new QLabel(QStringLiteral("minutes (0 = never exit, max = 15 min)"), idleFrame), 2, 0, 1, 4);
  left->addWidget(idleFrame);

  cmdPIN = new QPushButton(QStringLiteral("Set PIN"), parent);
  cmdPWchange = new QPushButton(QStringLiteral("Change Master Passphrase"), parent);
  for (QPushButton* b : {cmdPIN, cmdPWchange}) {
    b->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(b);
    row->addStretch();
    left->addLayout(row);
  }
  left->addStretch();
  columns->addLayout(left);

  PinFrame = Frame(QStringLiteral("PIN"), parent);
  auto* pinLayout = new QVBoxLayout(PinFrame);
  PIN = new QLineEdit(PinFrame);
  pinLayout->addWidget(PIN);
  pinLayout->addWidget(new QLabel(QStringLiteral("(PIN can take any number of numbers/characters)"), PinFrame));
  pinLayout->addWidget(new QLabel(QStringLiteral("Request PIN before loading:"), PinFrame));
  auto* pinGrid = new QGridLayout;
  const char* sections[] = {"Address Book", "Calendar", "Diary",    "Memopad",  "Todo ",
                            "Confidential Data", "Budget 1", "Budget 2", "Budget 3"};
  for (int i = 0; i < 9; ++i) {
    PinApp[i] = new QCheckBox(QString::fromLatin1(sections[i]), PinFrame);
    pinGrid->addWidget(PinApp[i], i < 6 ? i % 3 : 3, i < 6 ? i / 3 : i - 6);
  }
  PinApp[6]->setEnabled(false);
  pinLayout->addLayout(pinGrid);
  pinLayout->addWidget(new QLabel(QStringLiteral("Request PIN"), PinFrame));
  auto* everyRow = new QHBoxLayout;
  PINeveryaccess[0] = new QRadioButton(QStringLiteral("once a session"), PinFrame);
  PINeveryaccess[1] = new QRadioButton(QStringLiteral("at every access"), PinFrame);
  everyRow->addWidget(PINeveryaccess[0]);
  everyRow->addWidget(PINeveryaccess[1]);
  everyRow->addStretch();
  cmdPINhide = new QPushButton(QStringLiteral("OK"), PinFrame);
  cmdPINhide->setAutoDefault(false);
  everyRow->addWidget(cmdPINhide);
  pinLayout->addLayout(everyRow);
  KeepPlaceWhenHidden(PinFrame);
  PinFrame->hide();
  columns->addWidget(PinFrame);
  page->addLayout(columns);
  page->addStretch();
}

void frmOptions::BuildBudgetTab() {
  QVBoxLayout* page = Page(SSTab1, QStringLiteral("Budget"));
  QWidget* parent = page->parentWidget();
  auto* row = new QHBoxLayout;
  const char* bits[] = {"Credit", "Debit", "Public", "Private"};
  for (int i = 0; i < 3; ++i) {
    BudgetFrame[i] = Frame(QStringLiteral("Budget %1").arg(i + 1), parent);
    auto* column = new QVBoxLayout(BudgetFrame[i]);
    column->addWidget(new QLabel(QStringLiteral("Show"), BudgetFrame[i]));
    for (int j = 0; j < 4; ++j) {
      BudgetShow[4 * i + j] = new QCheckBox(QString::fromLatin1(bits[j]), BudgetFrame[i]);
      column->addWidget(BudgetShow[4 * i + j]);
    }
    KeepPlaceWhenHidden(BudgetFrame[i]);
    BudgetFrame[i]->hide();
    row->addWidget(BudgetFrame[i]);
  }
  page->addLayout(row);
  page->addStretch();
}

void frmOptions::BuildAddressTab() {
  QVBoxLayout* page = Page(SSTab1, QStringLiteral("Address"));
  QWidget* parent = page->parentWidget();
  QGroupBox* fields = Frame(QStringLiteral("User Defined Fields"), parent);
  auto* grid = new QGridLayout(fields);
  for (int i = 0; i < 4; ++i) {
    lblUserDefined[i] = new QLabel(QStringLiteral("User Def %1").arg(i + 1), fields);
    txtUserDefined[i] = new QLineEdit(fields);
    grid->addWidget(lblUserDefined[i], i, 0);
    grid->addWidget(txtUserDefined[i], i, 1);
  }
  page->addWidget(fields);
  page->addStretch();
}
