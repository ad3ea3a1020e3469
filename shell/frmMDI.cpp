#include "shell/frmMDI.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "platform/twips.h"
#include "shell/ControlClipboard.h"
#include "shell/Menus.h"
#include "shell/StoreAccess.h"
#include "shell/TimeOutWatch.h"
#include "shell/frmMenuDB.h"
#include "shell/frmSplash.h"
#include "shell/getSpecialFolders.h"
#include "store/LanguageUS.h"
#include "store/TimeOut.h"

namespace {

frmMDI* g_instance = nullptr;

constexpr int kWidthTwips = 12300;
constexpr int kHeightTwips = 8820;
constexpr int kButtonWidthTwips = 960;
constexpr int kButtonHeightTwips = 710;

constexpr int kMsgAlreadyRunning = 135;
constexpr int kMsgOpeningUnsuccessful = 97;
constexpr int kMsgPrivateHidden = 143;
constexpr int kMsgFirstRun = 160;

constexpr int16_t kBudgetLast = 19;
constexpr uint8_t kBudgetPrivateBit = 8;  // bit 3 of BudgetViewFlags

// The section buttons from the top of the panel: code and caption.
struct SectionButton {
  int16_t code;
  const char* caption;
  QStyle::StandardPixmap picture;
  bool visible;
};
constexpr SectionButton kSectionButtons[] = {
    {Sections::kCalendar, "Calendar", QStyle::SP_FileDialogDetailedView, true},
    {Sections::kTodo, "To Do", QStyle::SP_DialogApplyButton, true},
    {Sections::kAddress, "Address", QStyle::SP_DirHomeIcon, true},
    {Sections::kMemo, "Memo", QStyle::SP_FileIcon, true},
    {Sections::kDiary, "Diary", QStyle::SP_FileDialogContentsView, true},
    {Sections::kConfidential, "Confidential", QStyle::SP_MessageBoxWarning, true},
    {Sections::kBudget, "Budget", QStyle::SP_DriveHDIcon, true},
    {Sections::kActivityLog, "Activity Log", QStyle::SP_FileDialogListView, false},
    {Sections::kStartScreen, "", QStyle::SP_DesktopIcon, false},
};

// The View menu's section items select these buttons, in order.
constexpr std::array<int16_t, 8> kViewSectionCodes = {0, 12, 15, 11, 14, 13, 16, 17};

QAction* Item(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

QMenu* SubMenu(QMenu* parent, const QString& name, const QString& caption) {
  QMenu* menu = parent->addMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* Separator(QMenu* menu, bool visible = true, const QString& name = {}) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(name);
  separator->setVisible(visible);
  return separator;
}

QString Indexed(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

}  // namespace

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent) {
  g_instance = this;
  setObjectName("frmMDI");
  setWindowTitle("Quorvane");

  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  pBox = new QFrame(central);
  pBox->setObjectName("pBox");
  mdiArea = new QMdiArea(central);
  mdiArea->setObjectName("mdiArea");
  row->addWidget(pBox);
  row->addWidget(mdiArea, 1);
  setCentralWidget(central);

  BuildSectionPanel();
  BuildToolbar();
  BuildStatusBar();
  BuildTimers();
  BuildMenus();
  ConnectMenus();
}

frmMDI::~frmMDI() {
  if (g_instance == this) g_instance = nullptr;
}

frmMDI* frmMDI::Instance() { return g_instance; }

// ---------------------------------------------------------------------------------------
// Building the window

void frmMDI::BuildSectionPanel() {
  auto* column = new QVBoxLayout(pBox);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(2);
  auto* group = new QButtonGroup(pBox);
  group->setExclusive(true);
  int width = qve::TwipsToPixels(kButtonWidthTwips);
  for (const SectionButton& entry : kSectionButtons) {
    auto* button = new QToolButton(pBox);
    button->setObjectName(Indexed("optSection", entry.code));
    button->setText(entry.caption);
    button->setIcon(style()->standardIcon(entry.picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setVisible(entry.visible);
    group->addButton(button);
    width = std::max(width, button->sizeHint().width());
    optSection_[entry.code] = button;
    const int16_t code = entry.code;
    connect(button, &QToolButton::clicked, this, [this, code] { optSection_Click(code); });
    column->addWidget(button);
  }
  for (auto& [code, button] : optSection_) {
    button->setFixedSize(width, std::max(qve::TwipsToPixels(kButtonHeightTwips), button->sizeHint().height()));
  }
  optSection_[Sections::kStartScreen]->setFixedSize(1, 1);
  optSection_[Sections::kStartScreen]->setChecked(true);
  column->addStretch(1);
  pBox->setFixedWidth(width + 8);
}

void frmMDI::BuildToolbar() {
  Toolbar1 = addToolBar("Toolbar1");
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  struct Button {
    const char* key;
    const char* toolTip;
    QStyle::StandardPixmap picture;
  };
  const Button buttons[] = {{"Reset", "Exit", QStyle::SP_DialogCloseButton},
                            {"Lock", "Hide Private Records", QStyle::SP_DialogNoButton},
                            {"Find", "Find", QStyle::SP_FileDialogContentsView}};
  bool first = true;
  for (const Button& entry : buttons) {
    if (!first) Toolbar1->addSeparator();
    first = false;
    QAction* button = Toolbar1->addAction(style()->standardIcon(entry.picture), entry.toolTip);
    button->setObjectName(QString("Toolbar1_") + entry.key);
    button->setData(QString(entry.key));
    button->setToolTip(entry.toolTip);
    toolbarButtons_[entry.key] = button;
    const QString key = entry.key;
    connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
  }
  // Private records are hidden until a login shows them.
  toolbarButtons_["Lock"]->setEnabled(false);
}

void frmMDI::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("staBar1");
  auto* comment = new QLabel(bar);
  comment->setObjectName("comment");
  auto* idle = new QLabel(bar);
  idle->setObjectName("autoshutoff");
  idle->setToolTip("Idle Countdown to Shutdown");
  idle->setMinimumWidth(idle->fontMetrics().horizontalAdvance("Idle Countdown:  00:00") + 12);
  bar->addWidget(comment, 1);
  bar->addPermanentWidget(idle);
  statusPanels_["comment"] = comment;
  statusPanels_["autoshutoff"] = idle;
}

void frmMDI::BuildTimers() {
  const auto make = [this](const char* name, int interval, void (frmMDI::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, tick);
    return timer;
  };
  // The wipe timer is the clipboard module's own; its tick runs the wipe there.
  timerClipboard = ControlClipboard::timerClipboard();
  timerPW = make("timerPW", kStandByInterval, &frmMDI::timerPW_Timer);
  timerSplash = make("timerSplash", kSplashInterval, &frmMDI::timerSplash_Timer);
  timerTimeout = make("timerTimeout", kTimeoutInterval, &frmMDI::timerTimeout_Timer);
}

void frmMDI::BuildMenus() {
  menuBar()->setObjectName("menuBar");
  BuildFileEditViewMenus();
  BuildSectionMenus();
  BuildToolsHelpMenus();
  BuildContextMenus();
}

void frmMDI::BuildFileEditViewMenus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu("&File");
  mnuFile->setObjectName("mnuFile");
  mnuFileNew = Item(mnuFile, "mnuFileNew", "&New...");
  mnuFileOpen = Item(mnuFile, "mnuFileOpen", "&Open...");
  mnuFileCloseSection = Item(mnuFile, "mnuFileCloseSection", "Close &Form");
  mnuFileCloseDB = Item(mnuFile, "mnuFileCloseDB", "Close &Database");
  Separator(mnuFile);
  mnuFileQuit = Item(mnuFile, "mnuFileQuit", "E&xit");

  mnuEdit = bar->addMenu("&Edit");
  mnuEdit->setObjectName("mnuEdit");
  mnuEditCut = Item(mnuEdit, "mnuEditCut", "Cut", QKeySequence("Ctrl+X"));
  mnuEditCopy = Item(mnuEdit, "mnuEditCopy", "Copy", QKeySequence("Ctrl+C"));
  mnuEditPaste = Item(mnuEdit, "mnuEditPaste", "Paste", QKeySequence("Ctrl+V"));
  Separator(mnuEdit);
  mnuEditFind = Item(mnuEdit, "mnuEditFind", "&Find", QKeySequence("Ctrl+F"));
  Separator(mnuEdit, false);
  mnuEditChangePW = Item(mnuEdit, "mnuEditChangePW", "Change Pass&word");
  mnuEditChangePW->setVisible(false);
  mnuEditUsers = Item(mnuEdit, "mnuEditUsers", "&Users");
  mnuEditUsers->setVisible(false);

  mnuView = bar->addMenu("&View");
  mnuView->setObjectName("mnuView");
  const char* viewCaptions[] = {"Startscr&een", "&Calendar", "&Todo",         "&Addressbook",
                                "&Memo",        "&Diary",    "Con&fidential", "&Budget"};
  for (int i = 0; i < 8; ++i) mnuViewSection[i] = Item(mnuView, Indexed("mnuViewSection", i), viewCaptions[i]);
  Separator(mnuView);
  mnuViewShowPrivate = Item(mnuView, "mnuViewShowPrivate", "&Show Private Records");
  // The open child windows are listed below this separator while the menu is open.
  viewWindowListSeparator_ = Separator(mnuView, false, "mnuViewWindowList");
}

void frmMDI::BuildSectionMenus() {
  QMenuBar* bar = menuBar();
  mnuTodo = bar->addMenu("&Tasks");
  mnuTodo->setObjectName("mnuTodo");
  mnuTodoNew = Item(mnuTodo, "mnuTodoNew", "&New Task");
  mnuTodoEdit = Item(mnuTodo, "mnuTodoEdit", "&Edit Task");
  mnuTodoDelete = SubMenu(mnuTodo, "mnuTodoDelete", "&Delete");
  mnuTodoDeleteSelected = Item(mnuTodoDelete, "mnuTodoDeleteSelected", "&Selected Task");
  mnuTodoDeleteCompleted = Item(mnuTodoDelete, "mnuTodoDeleteCompleted", "&Completed Tasks");
  mnuTodoDeleteAll = Item(mnuTodoDelete, "mnuTodoDeleteAll", "&All Tasks");
  Separator(mnuTodo);
  mnuTodoImport = SubMenu(mnuTodo, "mnuTodoImport", "&Import");
  mnuTodoImportPalm = Item(mnuTodoImport, "mnuTodoImportPalm", "&Palm Todo-File");

  mnuMemo = bar->addMenu("&Memos");
  mnuMemo->setObjectName("mnuMemo");
  mnuMemoAdd = Item(mnuMemo, "mnuMemoAdd", "&New Memo");
  mnuMemoEdit = Item(mnuMemo, "mnuMemoEdit", "&Edit Memo");
  mnuMemoDelete = SubMenu(mnuMemo, "mnuMemoDelete", "&Delete");
  mnuMemoDeleteSelected = Item(mnuMemoDelete, "mnuMemoDeleteSelected", "&Selected Memo");
  mnuMemoDeleteCategory = Item(mnuMemoDelete, "mnuMemoDeleteCategory", "All in &Category");
  mnuMemoDeleteAll = Item(mnuMemoDelete, "mnuMemoDeleteAll", "&All");
  Separator(mnuMemo);
  mnuMemoImport = SubMenu(mnuMemo, "mnuMemoImport", "&Import");
  mnuMemoImportPalm = Item(mnuMemoImport, "mnuMemoImportPalm", "&Palm Notepad-File");

  mnuAddress = bar->addMenu("&Records");
  mnuAddress->setObjectName("mnuAddress");
  mnuAddressAdd = Item(mnuAddress, "mnuAddressAdd", "&Add new");
  mnuAddressEdit = Item(mnuAddress, "mnuAddressEdit", "&Edit");
  mnuAddressDelete = SubMenu(mnuAddress, "mnuAddressDelete", "&Delete");
  mnuAddressDeleteSelected = Item(mnuAddressDelete, "mnuAddressDeleteSelected", "&Selected Record");
  mnuAddressDeleteCategory = Item(mnuAddressDelete, "mnuAddressDeleteCategory", "All in &Category");
  mnuAddressDeleteAll = Item(mnuAddressDelete, "mnuAddressDeleteAll", "&All");
  Separator(mnuAddress);
  mnuAddressImport = SubMenu(mnuAddress, "mnuAddressImport", "&Import");
  mnuAddressImportPalm = Item(mnuAddressImport, "mnuAddressImportPalm", "&Palm Addressbook");
  mnuAddressImportOutlook = Item(mnuAddressImport, "mnuAddressImportOutlook", "&Outlook Contacts");
  mnuAddressExport = SubMenu(mnuAddress, "mnuAddressExport", "Export");
  mnuAddressExportTab = Item(mnuAddressExport, "mnuAddressExportTab", "Tab-delimited Textfile");

  mnuBudget = bar->addMenu("&Budget");
  mnuBudget->setObjectName("mnuBudget");
  mnuBudgetEdit = Item(mnuBudget, "mnuBudgetEdit", "&Edit");
  Separator(mnuBudget);
  const char* addCaptions[] = {"&Add...", "Add &Credit", "Add De&bit"};
  for (int i = 0; i < 3; ++i) mnuBudgetAdd[i] = Item(mnuBudget, Indexed("mnuBudgetAdd", i), addCaptions[i]);
  Separator(mnuBudget);
  mnuBudgetDelete = Item(mnuBudget, "mnuBudgetDelete", "&Delete");
  Separator(mnuBudget);
  mnuBudgetShowPrivate = Item(mnuBudget, "mnuBudgetShowPrivate", "&Show Private");
  mnuBudgetShowPrivate->setVisible(false);
  Separator(mnuBudget, false);
  for (int i = 0; i < 3; ++i) {
    mnuBudgetShowBudget[i] =
        Item(mnuBudget, Indexed("mnuBudgetShowBudget", i), QString("Goto Budget &%1").arg(i + 1));
  }

  mnuCalendar = bar->addMenu("E&vents");
  mnuCalendar->setObjectName("mnuCalendar");
  mnuCalendarNewApp = Item(mnuCalendar, "mnuCalendarNewApp", "&New Appointment");
  mnuCalendarNewAllday = Item(mnuCalendar, "mnuCalendarNewAllday", "New All &Day Event");
  Separator(mnuCalendar);
  mnuCalendarGotoToday = Item(mnuCalendar, "mnuCalendarGotoToday", "Goto &Today");
  Separator(mnuCalendar);
  mnuCalendarImport = SubMenu(mnuCalendar, "mnuCalendarImport", "&Import");
  mnuCalendarImportPalm = Item(mnuCalendarImport, "mnuCalendarImportPalm", "&Palm Datebook");
  mnuCalendarImportOutlook = Item(mnuCalendarImport, "mnuCalendarImportOutlook", "&Outlook Calendar");
  mnuCalendarArchive = Item(mnuCalendar, "mnuCalendarArchive", "&Delete/Archive...");

  HideSectionMenus();
}

void frmMDI::BuildToolsHelpMenus() {
  QMenuBar* bar = menuBar();
  mnuTools = bar->addMenu("&Tools");
  mnuTools->setObjectName("mnuTools");
  mnuToolsBackup = Item(mnuTools, "mnuToolsBackup", "&Backup Database");
  mnuToolsDbUtilities = SubMenu(mnuTools, "mnuToolsDbUtilities", "&Other Database Utilities");
  mnuToolsDbUtilitiesRepairCompact =
      Item(mnuToolsDbUtilities, "mnuToolsDbUtilitiesRepairCompact", "&Repair and Compact Database");
  mnuToolsDbUtilitiesRestore = Item(mnuToolsDbUtilities, "mnuToolsDbUtilitiesRestore", "&Restore Earlier Database");
  Separator(mnuTools);
  mnuToolsPreferences = Item(mnuTools, "mnuToolsPreferences", "&Preferences...");

  mnuHelp = bar->addMenu("&Help");
  mnuHelp->setObjectName("mnuHelp");
  mnuHelpOnline = Item(mnuHelp, "mnuHelpOnline", "&Online Help");
  Separator(mnuHelp);
  mnuHelpWebsite = Item(mnuHelp, "mnuHelpWebsite", "&Zendrevo Website");
  Separator(mnuHelp);
  mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", "A&bout Quorvane");
}

void frmMDI::BuildContextMenus() {
  QMenuBar* bar = menuBar();
  const auto top = [bar](const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setVisible(false);
    return menu;
  };
  mnuCalendarRC = top("mnuCalendarRC", "&CalendarRC");
  mnuCalendarRCNewAppo = Item(mnuCalendarRC, "mnuCalendarRCNewAppo", "New Appointment");
  mnuCalendarRCNewAllday = Item(mnuCalendarRC, "mnuCalendarRCNewAllday", "New All Day Event");

  mnuCalendarAppoRC = top("mnuCalendarAppoRC", "Appointment RightClick");
  mnuCalendarAppoRCOpen = Item(mnuCalendarAppoRC, "mnuCalendarAppoRCOpen", "Open");
  mnuCalendarAppoRCDelete = Item(mnuCalendarAppoRC, "mnuCalendarAppoRCDelete", "Delete");

  mnuCalendarTodoRC = top("mnuCalendarTodoRC", "CalendarTodo RightClick");
  mnuCalendarTodoRCEdit = Item(mnuCalendarTodoRC, "mnuCalendarTodoRCEdit", "Edit");

  mnuBudgetItemlistRClk = top("mnuBudgetItemlistRClk", "Budget Itemlist Rightclick");
  const char* listCaptions[] = {"&Edit", "-", "&Add...", "Add &Credit", "Add De&bit", "-", "&Delete"};
  for (int i = 0; i < 7; ++i) {
    const QString name = Indexed("mnuBudgetItemlistRC", i);
    mnuBudgetItemlistRC[i] = QString(listCaptions[i]) == "-" ? Separator(mnuBudgetItemlistRClk, true, name)
                                                              : Item(mnuBudgetItemlistRClk, name, listCaptions[i]);
  }

  mnuAddressListRC = top("mnuAddressListRC", "AddressList RightClick");
  mnuAddressRCEdit = Item(mnuAddressListRC, "mnuAddressRCEdit", "Edit");
  mnuAddressRCDelete = Item(mnuAddressListRC, "mnuAddressRCDelete", "Delete");

  mnuTodoRC = top("mnuTodoRC", "TodoList Rightclick");
  mnuTodoRCEdit = Item(mnuTodoRC, "mnuTodoRCEdit", "&Edit");
  mnuTodoRCCompleted = Item(mnuTodoRC, "mnuTodoRCCompleted", "&Completed");
  mnuTodoRCPriority = SubMenu(mnuTodoRC, "mnuTodoRCPriority", "Priority...");
  const char* levelCaptions[] = {"&High", "&Normal", "&Low"};
  for (int i = 0; i < 3; ++i) {
    mnuTodoRCPriorityLevel[i] = Item(mnuTodoRCPriority, Indexed("mnuTodoRCPriorityLevel", i), levelCaptions[i]);
  }
  Separator(mnuTodoRC, false);
  mnuTodoRCDueDate = SubMenu(mnuTodoRC, "mnuTodoRCDueDate", "Due Date...");
  mnuTodoRCDueDate->menuAction()->setVisible(false);
  mnuTodoRCDueDateNoDate = Item(mnuTodoRCDueDate, "mnuTodoRCDueDateNoDate", "No Date");
  mnuTodoRCDueDateChooseDate = Item(mnuTodoRCDueDate, "mnuTodoRCDueDateChooseDate", "Choose...");
  Separator(mnuTodoRC);
  mnuTodoRCDeleteItem = Item(mnuTodoRC, "mnuTodoRCDeleteItem", "&Delete");

  mnuAddressBoxRC = top("mnuAddressBoxRC", "AddressBox RightClick");
  mnuAddressBoxRCcopy = Item(mnuAddressBoxRC, "mnuAddressBoxRCcopy", "Copy");
  mnuAddressBoxRCStripped = Item(mnuAddressBoxRC, "mnuAddressBoxRCStripped", "Copy (no spaces)");
  mnuAddressBoxRCSendMail = Item(mnuAddressBoxRC, "mnuAddressBoxRCSendMail", "Send Mail...");
  mnuAddressBoxRCDialPhone = Item(mnuAddressBoxRC, "mnuAddressBoxRCDialPhone", "Dial...");
  mnuAddressBoxRCwww = Item(mnuAddressBoxRC, "mnuAddressBoxRCwww", "Open Website...");
  // Shown by the context menu's popup routine when they fit the selected text.
  for (QAction* item : {mnuAddressBoxRCStripped, mnuAddressBoxRCSendMail, mnuAddressBoxRCDialPhone, mnuAddressBoxRCwww}) {
    item->setVisible(false);
  }
}

void frmMDI::ConnectMenus() {
  const auto on = [this](QAction* action, auto handler) { connect(action, &QAction::triggered, this, handler); };

  on(mnuFileNew, &frmMDI::mnuFileNew_Click);
  on(mnuFileOpen, &frmMDI::mnuFileOpen_Click);
  on(mnuFileCloseSection, &frmMDI::mnuFileCloseSection_Click);
  on(mnuFileCloseDB, &frmMDI::mnuFileCloseDB_Click);
  on(mnuFileQuit, &frmMDI::mnuFileQuit_Click);

  on(mnuEditCut, &frmMDI::mnuEditCut_Click);
  on(mnuEditCopy, &frmMDI::mnuEditCopy_Click);
  on(mnuEditPaste, &frmMDI::mnuEditPaste_Click);
  on(mnuEditFind, &frmMDI::mnuEditFind_Click);
  on(mnuEditChangePW, &frmMDI::mnuEditChangePW_Click);

  for (int i = 0; i < 8; ++i) on(mnuViewSection[i], [this, i] { mnuViewSection_Click(i); });
  on(mnuViewShowPrivate, &frmMDI::mnuViewShowPrivate_Click);
  connect(mnuView, &QMenu::aboutToShow, this, &frmMDI::ListChildWindows);

  on(mnuToolsBackup, &frmMDI::DbBackup);
  on(mnuToolsDbUtilitiesRepairCompact, [this] { mnuDbRepair(Store()->CurrentDbPath()); });
  on(mnuToolsDbUtilitiesRestore, &frmMDI::DbRestore);
  on(mnuToolsPreferences, &frmMDI::mnuToolsPreferences_Click);
  on(mnuHelpOnline, &frmMDI::mnuHelpOnline_Click);
  on(mnuHelpWebsite, &frmMDI::mnuHelpWebsite_Click);
  on(mnuHelpAbout, &frmMDI::mnuHelpAbout_Click);

  // The section menus and context menus: each item calls one operation of the open
  // section's window; nothing happens when another section is open.
  const auto address = [this, on](QAction* a, void (AddressWindow::*op)()) {
    on(a, [this, op] { if (auto* w = ActiveSection<AddressWindow>()) (w->*op)(); });
  };
  const auto calendar = [this, on](QAction* a, void (CalendarWindow::*op)()) {
    on(a, [this, op] { if (auto* w = ActiveSection<CalendarWindow>()) (w->*op)(); });
  };
  const auto memo = [this, on](QAction* a, void (NotepadWindow::*op)()) {
    on(a, [this, op] { if (auto* w = ActiveSection<NotepadWindow>()) (w->*op)(); });
  };
  const auto todo = [this, on](QAction* a, void (TodoWindow::*op)()) {
    on(a, [this, op] { if (auto* w = ActiveSection<TodoWindow>()) (w->*op)(); });
  };
  const auto budget = [this, on](QAction* a, void (BudgetWindow::*op)()) {
    on(a, [this, op] { if (auto* w = ActiveSection<BudgetWindow>()) (w->*op)(); });
  };

  todo(mnuTodoNew, &TodoWindow::cmdAdd_Click);
  todo(mnuTodoEdit, &TodoWindow::mnuTodoEdit);
  todo(mnuTodoDeleteSelected, &TodoWindow::mnuTodoDeleteItem);
  todo(mnuTodoDeleteCompleted, &TodoWindow::mnuTodoDeleteCompleted);
  todo(mnuTodoDeleteAll, &TodoWindow::mnuTodoDeleteAll);
  todo(mnuTodoImportPalm, &TodoWindow::ImportPalmTodo);
  todo(mnuTodoRCEdit, &TodoWindow::mnuTodoEdit);
  todo(mnuTodoRCCompleted, &TodoWindow::mnuCompleted);
  todo(mnuTodoRCDeleteItem, &TodoWindow::mnuTodoDeleteItem);
  for (int16_t i = 0; i < 3; ++i) {
    on(mnuTodoRCPriorityLevel[i], [this, i] {
      int16_t level = i;
      if (auto* w = ActiveSection<TodoWindow>()) w->mnuTodoPriority(level);
    });
  }

  memo(mnuMemoAdd, &NotepadWindow::cmdAdd_Click);
  memo(mnuMemoEdit, &NotepadWindow::cmdEdit_Click);
  memo(mnuMemoDeleteSelected, &NotepadWindow::cmdDelete_Click);
  memo(mnuMemoImportPalm, &NotepadWindow::ImportPalmMemopad);
  for (const auto& [item, onlyCategory] : {std::pair{mnuMemoDeleteCategory, true}, std::pair{mnuMemoDeleteAll, false}}) {
    on(item, [this, onlyCategory = onlyCategory] {
      bool only = onlyCategory;
      if (auto* w = ActiveSection<NotepadWindow>()) w->mnuMemoDeleteAll(only);
    });
  }

  address(mnuAddressAdd, &AddressWindow::cmdAdd_Click);
  address(mnuAddressEdit, &AddressWindow::cmdEdit_Click);
  address(mnuAddressDeleteSelected, &AddressWindow::cmdDelete_Click);
  address(mnuAddressImportPalm, &AddressWindow::ImportPalmAddressbook);
  address(mnuAddressImportOutlook, &AddressWindow::ImportOutlookAddressbook);
  address(mnuAddressExportTab, &AddressWindow::ExportAddressTabDelimited);
  address(mnuAddressRCEdit, &AddressWindow::cmdEdit_Click);
  address(mnuAddressRCDelete, &AddressWindow::cmdDelete_Click);
  for (const auto& [item, onlyCategory] :
       {std::pair{mnuAddressDeleteCategory, true}, std::pair{mnuAddressDeleteAll, false}}) {
    on(item, [this, onlyCategory = onlyCategory] {
      bool only = onlyCategory;
      if (auto* w = ActiveSection<AddressWindow>()) w->mnuAddressDeleteAll(only);
    });
  }

  budget(mnuBudgetEdit, &BudgetWindow::cmdEdit_Click);
  budget(mnuBudgetDelete, &BudgetWindow::cmdDelete_Click);
  budget(mnuBudgetShowPrivate, &BudgetWindow::ShowPrivateBudget);
  for (int16_t i = 0; i < 3; ++i) {
    on(mnuBudgetAdd[i], [this, i] {
      uint8_t kind = static_cast<uint8_t>(i);
      if (auto* w = ActiveSection<BudgetWindow>()) w->addTransaction(kind);
    });
    on(mnuBudgetShowBudget[i], [this, i] {
      if (auto* w = ActiveSection<BudgetWindow>()) w->SelectBudgetPrimary(i);
    });
  }
  for (int16_t i = 0; i < 7; ++i) {
    on(mnuBudgetItemlistRC[i], [this, i] {
      int16_t index = i;
      if (auto* w = ActiveSection<BudgetWindow>()) w->mnuListitemRC(index);
    });
  }

  calendar(mnuCalendarNewApp, &CalendarWindow::mnuNewAppointment);
  calendar(mnuCalendarNewAllday, &CalendarWindow::mnuNewAlldayEvent);
  calendar(mnuCalendarGotoToday, &CalendarWindow::mnuGotoToday);
  calendar(mnuCalendarArchive, &CalendarWindow::mnuArchive);
  calendar(mnuCalendarRCNewAppo, &CalendarWindow::mnuNewAppointment);
  calendar(mnuCalendarRCNewAllday, &CalendarWindow::mnuNewAlldayEvent);
  calendar(mnuCalendarAppoRCOpen, &CalendarWindow::mnuCalendarRCAppoOpen);
  calendar(mnuCalendarAppoRCDelete, &CalendarWindow::mnuCalendarRCAppoDelete);
  calendar(mnuCalendarTodoRCEdit, &CalendarWindow::TodoList_DblClick);
  for (const auto& [item, source] :
       {std::pair{mnuCalendarImportPalm, "Palm"}, std::pair{mnuCalendarImportOutlook, "Outlook"}}) {
    on(item, [this, source = source] {
      std::string from = source;
      if (auto* w = ActiveSection<CalendarWindow>()) w->Import(from);
    });
  }

  // The text-box menu's commands act on the text the menu was opened for.
  on(mnuAddressBoxRCcopy, &frmMDI::mnuEditCopy_Click);
  on(mnuAddressBoxRCStripped, [] { Menus::CopyWithoutSpaces(Menus::DialogResult.toText()); });
  on(mnuAddressBoxRCSendMail, [] { Menus::SendMail(Menus::DialogResult.toText()); });
  on(mnuAddressBoxRCDialPhone,
     [this] { Menus::DialPrompt(Menus::DialogResult.toText(), qve::ToBytes(DialContactName())); });
  on(mnuAddressBoxRCwww, [] { Menus::OpenWebsite(Menus::DialogResult.toText()); });
}

// ---------------------------------------------------------------------------------------
// Start-up, the File menu and the ways out

void frmMDI::MDIForm_Load() {
  // The first wipe comes 30 seconds after the load, whatever was copied before.
  ControlClipboard::StartClipboardTimer();
  ControlClipboard::InstallEditKeys();
  timerTimeout->start();
  StoreAccess* store = Store();

  if (AnotherInstanceRunning && AnotherInstanceRunning()) {
    qve::MsgBox(LanguageUS::GetText(kMsgAlreadyRunning), qve::vbOKOnly);
    close();
    return;
  }
  OutlookBarEnabled(false);
  EnableDbMenus(false);
  resize(qve::TwipsToPixels(kWidthTwips), qve::TwipsToPixels(kHeightTwips));

  // Showing a child window shows the frame around it.
  Sections::CurrentSection = Sections::kStartScreen;
  ShowChildWindow(SplashSubWindow());
  if (!isVisible()) {
    CentreOnScreen();
    show();
  }

  store->ReadRecentFile();
  if (store->TestOpenFile() != 0) {
    FirstRunOrChooser();
  } else if (store->OpenExistingDatabase() != 0) {
    frmMenuDB::ShowChooser();
  }

  if (store->StartOption() != 0) timerSplash->start();
  TimeOut::ModalBusy = false;
  TimeOut::StartIdleWatch();

  if (store->DatabaseOpen()) {
    // With a start section, the panel comes on once that section has opened.
    if (store->StartOption() == 0) OutlookBarEnabled(true);
    mnuTools->menuAction()->setEnabled(true);
  } else {
    qve::MsgBox(LanguageUS::GetText(kMsgOpeningUnsuccessful), qve::vbOKOnly);
  }
}

void frmMDI::FirstRunOrChooser() {
  StoreAccess* store = Store();
  const std::string documents = getSpecialFolders::GetSpecialFolder(getSpecialFolders::CSIDL_PERSONAL);
  const std::string folder = documents + "/Quorvane";
  // Without a known documents folder there is no default place to offer.
  const bool firstRun =
      !documents.empty() && store->CurrentDbPath().empty() && !QDir(qve::FromBytes(folder)).exists();
  if (!firstRun) {
    frmMenuDB::ShowChooser();
    return;
  }
  if (qve::MsgBox(LanguageUS::GetText(kMsgFirstRun), qve::vbYesNo) == qve::vbYes) {
    frmMenuDB::ShowChooser();
    return;
  }
  QDir().mkpath(qve::FromBytes(folder));  // a failure shows in the creation
  store->UsePresetDbPath(folder + "/PersonalData.qve");
  if (store->CreateNewDatabase() != 0) frmMenuDB::ShowChooser();
}

void frmMDI::CentreOnScreen() {
  if (centred_) return;
  centred_ = true;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void frmMDI::MDIForm_QueryUnload() { TimeOut::StopIdleWatch(); }

void frmMDI::MDIForm_Unload() { Store()->ExitProgram(); }

void frmMDI::closeEvent(QCloseEvent* event) {
  MDIForm_QueryUnload();
  MDIForm_Unload();
  event->accept();
}

void frmMDI::ResetExit() { close(); }

void frmMDI::CloseDatabase() {
  Store()->CloseDatabase();
  OutlookBarEnabled(false);
  EnableDbMenus(false);
}

void frmMDI::mnuFileNew_Click() {
  StoreAccess* store = Store();
  SelectOptSection(Sections::kStartScreen);
  pBox->setEnabled(false);
  if (store->DatabaseOpen()) CloseDatabase();
  if (store->CreateNewDatabase() != 0) {
    frmMenuDB::ShowChooser();
    if (store->DatabaseOpen()) OutlookBarEnabled(true);
    return;
  }
  store->LoadUserSettings(true);
  store->LoadStartVariables();
  pBox->setEnabled(true);
}

void frmMDI::mnuFileOpen_Click() {
  StoreAccess* store = Store();
  SelectOptSection(Sections::kStartScreen);
  OutlookBarEnabled(false);
  if (store->MainDatabaseOpen()) CloseDatabase();
  if (store->ChooseDatabaseFile() != 0) {
    frmMenuDB::ShowChooser();
  } else if (store->OpenExistingDatabase() != 0) {
    frmMenuDB::ShowChooser();
  }
  if (!store->DatabaseOpen()) frmMenuDB::ShowChooser();
  // The panel stays off while no file is open.
  OutlookBarEnabled(store->DatabaseOpen());
}

void frmMDI::mnuFileCloseSection_Click() { SelectOptSection(Sections::kStartScreen); }

void frmMDI::mnuFileCloseDB_Click() {
  StoreAccess* store = Store();
  if (!QFileInfo::exists(qve::FromBytes(store->CurrentDbPath())) || !store->DatabaseOpen()) return;
  SelectOptSection(Sections::kStartScreen);
  CloseDatabase();
}

void frmMDI::mnuFileQuit_Click() { Store()->ExitProgram(); }

void frmMDI::mnuHelpAbout_Click() {
  // The about box (frmAbout) opens here, without waiting.
}

void frmMDI::OutlookBarEnabled(bool enabled) {
  pBox->setEnabled(enabled);
  toolbarButtons_["Find"]->setEnabled(enabled);
}

void frmMDI::EnableDbMenus(bool enabled) {
  for (QMenu* menu : {mnuEdit, mnuView, mnuTools}) menu->menuAction()->setEnabled(enabled);
  // The shortcuts of a disabled menu must not reach its commands either.
  for (QAction* item : {mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditFind}) item->setEnabled(enabled);
  toolbarButtons_["Find"]->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------
// The section switch

QToolButton* frmMDI::optSection(int16_t index) const {
  const auto it = optSection_.find(index);
  return it == optSection_.end() ? nullptr : it->second;
}

void frmMDI::SelectOptSection(int16_t index) {
  QToolButton* button = optSection(index);
  if (button == nullptr || button->isChecked()) return;
  button->setChecked(true);
  optSection_Click(index);
}

void frmMDI::HideSectionMenus() {
  for (QMenu* menu : {mnuAddress, mnuCalendar, mnuMemo, mnuTodo, mnuBudget}) SetMenuVisible(menu, false);
}

void frmMDI::SetMenuVisible(QMenu* menu, bool visible) {
  if (menu != nullptr) menu->menuAction()->setVisible(visible);
}

bool frmMDI::PinRefused(int16_t index) {
  StoreAccess* store = Store();
  const int32_t bit = int32_t{1} << (index - Sections::kAddress);
  if ((store->PinSections() & bit) == 0) return false;
  if (!store->PinEveryAccess() && (Sections::UnlockedSections & bit) != 0) return false;
  return store->AskPIN() > 1;
}

void frmMDI::optSection_Click(int16_t index) {
  StoreAccess* store = Store();
  const QPointer<QMdiSubWindow> old = activeChild_;
  if (old) old->hide();
  EnableDbMenus(false);
  HideSectionMenus();

  if (index >= Sections::kAddress && index <= Sections::kConfidential) {
    if (PinRefused(index)) {
      // The switch to the start screen runs inside this one, which then ends there too.
      SelectOptSection(Sections::kStartScreen);
      index = Sections::kStartScreen;
    }
    if (index > 0) Sections::UnlockedSections |= int32_t{1} << (index - Sections::kAddress);
  }

  QMdiSubWindow* next = nullptr;
  int16_t load = -1;
  switch (index) {
    case Sections::kStartScreen:
      Sections::CurrentSection = 0;
      next = SplashSubWindow();
      ShowChildWindow(next);
      break;
    case Sections::kDiary:
      if (!Sections::ShowPrivate) {
        if (store->ShowHiddenNotice()) qve::MsgBox(LanguageUS::GetText(kMsgPrivateHidden), qve::vbOKOnly);
        SelectOptSection(Sections::kStartScreen);
        EnableDbMenus(store->DatabaseOpen());
        return;
      }
      [[fallthrough]];
    case Sections::kAddress:
    case Sections::kCalendar:
    case Sections::kMemo:
    case Sections::kTodo:
    case Sections::kConfidential:
    case Sections::kBudget:
      Sections::CurrentSection = static_cast<uint8_t>(index);
      load = index;
      break;
    default:
      break;
  }

  // A switch that ran inside this one has already unloaded the old window.
  if (old && old != next && old != splashSub_ && !old->property("unloaded").toBool()) {
    old->setProperty("unloaded", true);
    old->close();
    if (activeChild_ == old) activeChild_ = nullptr;
  }
  if (load > 0) next = LoadSectionWindow(load);
  if (next != nullptr) ShowChildWindow(next);
  // The database menus stay off while no file is open.
  EnableDbMenus(store->DatabaseOpen());
}

QMdiSubWindow* frmMDI::LoadSectionWindow(int16_t index) {
  SectionWindow* window = Sections::CreateSectionWindow(index);
  if (window == nullptr) return nullptr;
  QMdiSubWindow* sub = mdiArea->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

QMdiSubWindow* frmMDI::SplashSubWindow() {
  SplashWindow(true);
  return splashSub_;
}

frmSplash* frmMDI::SplashWindow(bool load) {
  if (!splash_ && load) {
    splash_ = new frmSplash;
    splashSub_ = mdiArea->addSubWindow(splash_, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                                    Qt::WindowCloseButtonHint);
    // Closing the start screen only hides it; it is shown again from the section switch.
    splashSub_->setAttribute(Qt::WA_DeleteOnClose, false);
    splashSub_->hide();
  }
  return splash_;
}

void frmMDI::ShowChildWindow(QMdiSubWindow* sub) {
  if (sub == nullptr) return;
  sub->showMaximized();
  mdiArea->setActiveSubWindow(sub);
  activeChild_ = sub;
}

SectionWindow* frmMDI::ActiveSectionWindow() const {
  if (!activeChild_ || activeChild_ == splashSub_ || activeChild_->property("unloaded").toBool()) return nullptr;
  return dynamic_cast<SectionWindow*>(activeChild_->widget());
}

void frmMDI::UnloadActiveSection() {
  if (!activeChild_ || activeChild_ == splashSub_ || activeChild_->property("unloaded").toBool()) return;
  activeChild_->setProperty("unloaded", true);
  activeChild_->close();
  activeChild_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Private records

void frmMDI::ShowHidePrivate() {
  if (Sections::ShowPrivate) {
    Sections::ShowPrivate = false;
  } else if (Store()->VerifyPassphrase(false)) {
    Sections::ShowPrivate = true;
  }
  HideShow();
}

void frmMDI::mnuViewShowPrivate_Click() { ShowHidePrivate(); }

void frmMDI::HideShow() {
  toolbarButtons_["Lock"]->setEnabled(Sections::ShowPrivate);
  mnuViewShowPrivate_Switch();
  const int section = Sections::CurrentSection;
  switch (section) {
    case Sections::kStartScreen:
      return;
    case Sections::kAddress:
      if (auto* w = ActiveSection<AddressWindow>()) w->showListitems();
      return;
    case Sections::kCalendar:
      Sections::CalReload = true;
      if (auto* w = ActiveSection<CalendarWindow>()) w->DrawAppointments();
      return;
    case Sections::kMemo:
      if (auto* w = ActiveSection<NotepadWindow>()) w->listSelect_Initialize();
      return;
    case Sections::kTodo:
      if (auto* w = ActiveSection<TodoWindow>()) w->showListitems();
      return;
    case Sections::kConfidential:
      if (auto* w = ActiveSection<ClassifiedWindow>()) w->listSelect_Initialize();
      return;
    default:
      break;
  }
  if (section >= Sections::kBudget && section <= kBudgetLast) {
    const bool privateShown = (Store()->BudgetViewFlags(section - Sections::kBudget) & kBudgetPrivateBit) != 0;
    const int wanted = (privateShown && Sections::ShowPrivate) ? 1 : 0;
    auto* w = ActiveSection<BudgetWindow>();
    if (w != nullptr && w->showCDBWValue(3) != wanted) {
      w->SetShowCDBWValue(3, wanted);
      w->SetShowBWframeVisible(wanted == 1);
      w->RefreshLV2();
    }
    return;
  }
  // The diary, and whatever else is open, closes while private records are hidden.
  if (!Sections::ShowPrivate) SelectOptSection(Sections::kStartScreen);
}

void frmMDI::mnuViewShowPrivate_Switch() {
  mnuViewShowPrivate->setText(Sections::ShowPrivate ? "Hide Private Records" : "Show Private Records");
}

void frmMDI::mnuViewSection_Click(int index) {
  if (index >= 0 && index < static_cast<int>(kViewSectionCodes.size())) SelectOptSection(kViewSectionCodes[index]);
}

QAction* frmMDI::Toolbar1Button(const QString& key) const {
  const auto it = toolbarButtons_.find(key);
  return it == toolbarButtons_.end() ? nullptr : it->second;
}

void frmMDI::Toolbar1_ButtonClick(const QString& key) {
  if (key == "Reset") {
    ResetExit();
  } else if (key == "Lock") {
    ShowHidePrivate();
  } else if (key == "Find") {
    mnuEditFind_Click();
  }
}

QString frmMDI::DialContactName() const {
  if (Sections::CurrentSection == Sections::kAddress) {
    if (auto* w = ActiveSection<AddressWindow>()) return w->showNameText();
  } else if (Sections::CurrentSection == Sections::kConfidential) {
    if (auto* w = ActiveSection<ClassifiedWindow>()) return w->txtCtlText(0);
  }
  return QString();
}

void frmMDI::ListChildWindows() {
  const QList<QAction*> actions = mnuView->actions();
  const auto first = std::find(actions.begin(), actions.end(), viewWindowListSeparator_);
  for (auto it = first + 1; it < actions.end(); ++it) {
    mnuView->removeAction(*it);
    (*it)->deleteLater();
  }
  bool any = false;
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (!sub->isVisible()) continue;
    any = true;
    QAction* item = mnuView->addAction(sub->windowTitle());
    item->setCheckable(true);
    item->setChecked(sub == mdiArea->currentSubWindow());
    connect(item, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdiArea->setActiveSubWindow(sub);
    });
  }
  viewWindowListSeparator_->setVisible(any);
}

// ---------------------------------------------------------------------------------------
// Edit, Tools and Help

void frmMDI::mnuEditCopy_Click() { ControlClipboard::CopySelection(); }

void frmMDI::mnuEditCut_Click() { ControlClipboard::CutSelection(); }

void frmMDI::mnuEditPaste_Click() { ControlClipboard::PasteClipboard(); }

void frmMDI::mnuEditFind_Click() {
  // The search across sections (frmFind) opens here, modally.
}

void frmMDI::mnuEditChangePW_Click() {
  // The passphrase change of the preferences dialog (frmOptions.cmdPWchange_Click).
}

void frmMDI::DbBackup() {
  // The backup dialog.
}

void frmMDI::mnuDbRepair(const std::string& path) {
  (void)path;  // repair and compaction of that file
}

void frmMDI::DbRestore() {
  // The restore dialog.
}

void frmMDI::mnuToolsPreferences_Click() {
  // The preferences dialog (frmOptions) opens here, modally.
}

void frmMDI::mnuHelpOnline_Click() {
  // There is no help file yet for the help key to open.
}

void frmMDI::mnuHelpWebsite_Click() {
  // The open section closes first; from the start screen nothing changes.
  SelectOptSection(Sections::kStartScreen);
  qve::OpenUrl(LanguageUS::MakerWebAddress());
}

// ---------------------------------------------------------------------------------------
// Timers

void frmMDI::timerClipboard_Timer() { ControlClipboard::timerClipboard_Timer(); }

void frmMDI::timerPW_Timer() { timerPW->stop(); }

void frmMDI::timerSplash_Timer() {
  timerSplash->stop();
  SelectOptSection(static_cast<int16_t>(Store()->StartSection()));
  // Whatever that switch did (a refused PIN, a hidden diary), the panel comes on.
  OutlookBarEnabled(Store()->DatabaseOpen());
}

void frmMDI::timerTimeout_Timer() {
  const TimeOut::IdleCountdown tick = TimeOut::IdleCountdownTick(Store()->IdleMinutes());
  if (tick.show) statusPanels_["autoshutoff"]->setText(qve::FromBytes(tick.text));
  // Closing the main window runs the exit routine through its unload.
  if (tick.limitReached) close();
}

QLabel* frmMDI::staBar1Panel(const QString& key) const {
  const auto it = statusPanels_.find(key);
  return it == statusPanels_.end() ? nullptr : it->second;
}
