// The main window: its panel, toolbar, status bar and timers, start-up, the File
// commands, and the switch between sections. Its menus are built in frmMDI_menus.cpp.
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
#include "platform/paths.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "platform/twips.h"
#include "shell/ControlClipboard.h"
#include "shell/MenuBuilding.h"
#include "shell/StoreAccess.h"
#include "shell/TimeOutWatch.h"
#include "shell/frmAbout.h"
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

using MenuBuilding::Indexed;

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
  frmMenuDB::SetOwner(this, [this](bool enabled) { OutlookBarEnabled(enabled); });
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

// ---------------------------------------------------------------------------------------
// Start-up, the File menu and the ways out

void frmMDI::MDIForm_Load() {
  // The first wipe comes 30 seconds after the load, whatever was copied before.
  ControlClipboard::StartClipboardTimer();
  ControlClipboard::InstallEditKeys();
  // The activity hooks are in place before any dialog of the load, so that typing at the
  // first passphrase prompt or in the chooser counts as activity. The countdown itself
  // waits for a file's preferences (their idle limit is 0 until then).
  TimeOut::StartIdleWatch();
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
      !documents.empty() && store->CurrentDbPath().empty() && !QDir(qve::PathToQString(folder)).exists();
  if (!firstRun) {
    frmMenuDB::ShowChooser();
    return;
  }
  if (qve::MsgBox(LanguageUS::GetText(kMsgFirstRun), qve::vbYesNo) == qve::vbYes) {
    frmMenuDB::ShowChooser();
    return;
  }
  QDir().mkpath(qve::PathToQString(folder));  // a failure shows in the creation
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
  // A file moved or deleted while open is closed all the same: the close ends the session
  // and wipes the keys, and tells the user that the file has gone.
  if (!store->DatabaseOpen()) return;
  SelectOptSection(Sections::kStartScreen);
  CloseDatabase();
}

void frmMDI::mnuFileQuit_Click() { Store()->ExitProgram(); }

void frmMDI::mnuHelpAbout_Click() {
  // Without waiting; the box deletes itself when closed.
  (new frmAbout(this))->show();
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
    } else if (w != nullptr && !Sections::ShowPrivate) {
      // Hiding private records always rebuilds the balance, so no private sum stays shown.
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

