// The section switch with its PIN gate and diary rule, private records, the menus that
// reach the open section's window, the web site item and closing the file.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/shellopen.h"
#include "shell/Sections.h"
#include "shell/ShellWindows.h"
#include "shell/frmBrowser.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"
#include "store/LanguageUS.h"
#include "store/TimeOut.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"
#include "support/recording_sections.h"
#include "support/test_main.h"

namespace {

std::vector<std::string>& Calls() { return RecordingSections::Calls(); }

bool Called(const std::string& call) { return std::find(Calls().begin(), Calls().end(), call) != Calls().end(); }

int CountOf(const std::string& call) { return static_cast<int>(std::count(Calls().begin(), Calls().end(), call)); }

QStringList ToList(const std::vector<std::string>& calls) {
  QStringList list;
  for (const auto& c : calls) list << QString::fromStdString(c);
  return list;
}

}  // namespace

class frmMDI_sections_test : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeStore> store;
  std::unique_ptr<ShellWindows> shell;
  std::unique_ptr<frmMDI> mdi;
  std::unique_ptr<MsgBoxScript> messages;
  std::vector<QUrl> openedUrls;

  // The main window loaded with a file that opens at start-up.
  void LoadWithFile() {
    store->testOpenResult = 0;
    store->recentPath = "/data/Work.qve";
    mdi->MDIForm_Load();
    QVERIFY(store->DatabaseOpen());
  }

  void Click(int16_t code) { mdi->optSection(code)->click(); }

  bool StartScreenShown() const {
    frmSplash* splash = mdi->SplashWindow(false);
    return splash != nullptr && splash->isVisible() && Sections::CurrentSection == 0 &&
           mdi->ActiveSectionWindow() == nullptr && mdi->optSection(0)->isChecked();
  }

  bool DbMenusEnabled() const {
    return mdi->mnuEdit->menuAction()->isEnabled() && mdi->mnuView->menuAction()->isEnabled() &&
           mdi->mnuTools->menuAction()->isEnabled() && mdi->Toolbar1Button("Find")->isEnabled();
  }

  bool DbMenusDisabled() const {
    // The Edit menu's shortcuts go off with it.
    return !mdi->mnuEdit->menuAction()->isEnabled() && !mdi->mnuView->menuAction()->isEnabled() &&
           !mdi->mnuTools->menuAction()->isEnabled() && !mdi->Toolbar1Button("Find")->isEnabled() &&
           !mdi->mnuEditFind->isEnabled() && !mdi->mnuEditCopy->isEnabled();
  }

  QAction* Menu(const char* name) const { return mdi->findChild<QAction*>(name); }

  void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

 private slots:
  void initTestCase() { RecordingSections::RegisterAll(); }

  void init() {
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    Sections::ShowPrivate = false;
    Sections::CalReload = false;
    store = std::make_unique<FakeStore>();
    shell = std::make_unique<ShellWindows>();
    SetShell(shell.get());
    messages = std::make_unique<MsgBoxScript>();
    openedUrls.clear();
    qve::SetOpenUrlHandler([this](const QUrl& url) {
      openedUrls.push_back(url);
      return true;
    });
    mdi = std::make_unique<frmMDI>();
    LoadWithFile();
    Calls().clear();
    store->calls.clear();
  }

  void cleanup() {
    mdi.reset();
    FlushDeletes();
    SetShell(nullptr);
    shell.reset();
    store.reset();
    QVE_VERIFY_SCRIPT(*messages);
    messages.reset();
    qve::SetOpenUrlHandler(nullptr);
    qve::SetModalDriver(nullptr);
  }

  // --- the switch ---

  void sectionButtonOpensItsWindow_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Address") << 11 << "frmAddress" << "mnuAddress";
    QTest::newRow("Calendar") << 12 << "frmCalendar" << "mnuCalendar";
    QTest::newRow("Memo") << 14 << "frmNotepad" << "mnuMemo";
    QTest::newRow("To Do") << 15 << "frmTodo" << "mnuTodo";
    QTest::newRow("Confidential") << 16 << "frmClassified" << "";
    QTest::newRow("Budget") << 17 << "frmBudget" << "mnuBudget";
  }
  void sectionButtonOpensItsWindow() {
    QFETCH(int, code);
    QFETCH(QString, form);
    QFETCH(QString, menu);
    Click(static_cast<int16_t>(code));
    QCOMPARE(int(Sections::CurrentSection), code);
    SectionWindow* window = mdi->ActiveSectionWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(window->objectName(), form);
    QCOMPARE(int(window->SectionCode()), code);
    QVERIFY(window->isVisible());
    QVERIFY(!mdi->SplashWindow(false)->isVisible());
    QVERIFY(DbMenusEnabled());
    // Only the section's own menu is shown.
    for (QMenu* m : {mdi->mnuAddress, mdi->mnuCalendar, mdi->mnuMemo, mdi->mnuTodo, mdi->mnuBudget}) {
      QCOMPARE(m->menuAction()->isVisible(), m->objectName() == menu);
    }
    // Every section entered counts as unlocked, protected or not (budget has no bit here).
    if (code <= 16) QVERIFY(Sections::UnlockedSections & (1 << (code - 11)));
  }

  // Each switch unloads the window before; choosing the open section again reloads it.
  void switchUnloadsThePreviousWindow() {
    Click(14);
    Click(11);
    FlushDeletes();
    QCOMPARE(ToList(Calls()), (QStringList{"frmNotepad.Load", "frmNotepad.Unload", "frmAddress.Load"}));
    QCOMPARE(mdi->mdiArea->subWindowList().size(), 2);  // the start screen and the address book
    Calls().clear();
    mdi->optSection_Click(11);
    QCOMPARE(ToList(Calls()), (QStringList{"frmAddress.Unload", "frmAddress.Load"}));
    // Selecting the selected button from code runs nothing.
    Calls().clear();
    mdi->SelectOptSection(11);
    QVERIFY(Calls().empty());
  }

  void closeFormShowsTheStartScreen() {
    Click(15);
    mdi->mnuFileCloseSection->trigger();
    QVERIFY(StartScreenShown());
    QVERIFY(Called("frmTodo.Unload"));
    QVERIFY(DbMenusEnabled());
  }

  void viewMenuSelectsTheButtons_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("code");
    const int codes[] = {0, 12, 15, 11, 14, 13, 16, 17};
    for (int i = 1; i < 8; ++i) QTest::newRow(qPrintable(QString("mnuViewSection(%1)").arg(i))) << i << codes[i];
  }
  void viewMenuSelectsTheButtons() {
    QFETCH(int, item);
    QFETCH(int, code);
    Sections::ShowPrivate = true;  // so that the diary opens
    mdi->mnuViewSection[item]->trigger();
    QCOMPARE(int(Sections::CurrentSection), code);
    QVERIFY(mdi->optSection(static_cast<int16_t>(code))->isChecked());
    QVERIFY(mdi->ActiveSectionWindow() != nullptr);
    mdi->mnuViewSection[0]->trigger();
    QVERIFY(StartScreenShown());
  }

  // --- the PIN gate ---

  void pinAskedOnceOrAtEveryAccess_data() {
    QTest::addColumn<bool>("everyAccess");
    QTest::addColumn<int>("asks");
    QTest::newRow("once a session") << false << 1;
    QTest::newRow("at every access") << true << 3;
  }
  void pinAskedOnceOrAtEveryAccess() {
    QFETCH(bool, everyAccess);
    QFETCH(int, asks);
    store->pinSections = 1 << 0;  // Address
    store->pinEveryAccess = everyAccess;
    store->pinAnswers = {1, 1, 1};
    for (int i = 0; i < 3; ++i) {
      Click(11);
      QCOMPARE(int(Sections::CurrentSection), 11);
      Click(14);  // an unprotected section asks nothing
    }
    QCOMPARE(store->count("AskPIN"), asks);
    QCOMPARE(CountOf("frmAddress.Load"), 3);
  }

  // A section entered before its protection was switched on counts as unlocked.
  void sectionEnteredBeforeProtectionStaysUnlocked() {
    Click(16);
    Click(14);
    store->pinSections = 1 << 5;  // Confidential
    Click(16);
    QCOMPARE(store->count("AskPIN"), 0);
    QCOMPARE(int(Sections::CurrentSection), 16);
  }

  void refusedPinShowsTheStartScreen_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("wrong PIN") << 2;
    QTest::newRow("cancelled") << 3;
  }
  void refusedPinShowsTheStartScreen() {
    QFETCH(int, answer);
    store->pinSections = 1 << 0;
    Click(14);
    store->pinAnswers = {answer};
    Calls().clear();
    Click(11);
    QVERIFY(StartScreenShown());
    QVERIFY(DbMenusEnabled());
    QCOMPARE(ToList(Calls()), QStringList{"frmNotepad.Unload"});  // the memo window is closed
    QVERIFY(!(Sections::UnlockedSections & 1));
    // Nothing is counted: the next try asks again and opens with the right PIN.
    store->pinAnswers = {1};
    Click(11);
    QCOMPARE(int(Sections::CurrentSection), 11);
    QCOMPARE(store->count("AskPIN"), 2);
  }

  void refusedPinFromTheStartScreen() {
    store->pinSections = 1 << 4;  // To Do
    store->pinAnswers = {3};
    Click(15);
    QVERIFY(StartScreenShown());
    QVERIFY(DbMenusEnabled());
    QVERIFY(Calls().empty());
  }

  // --- the diary ---

  void diaryWhilePrivateRecordsAreHidden_data() {
    QTest::addColumn<bool>("notice");
    QTest::addColumn<bool>("viaViewMenu");
    QTest::newRow("notice, button") << true << false;
    QTest::newRow("notice, View menu") << true << true;
    QTest::newRow("no notice, button") << false << false;
    QTest::newRow("no notice, View menu") << false << true;
  }
  void diaryWhilePrivateRecordsAreHidden() {
    QFETCH(bool, notice);
    QFETCH(bool, viaViewMenu);
    store->showHiddenNotice = notice;
    Click(12);
    if (notice) messages->expect("Private records are hidden.");
    if (viaViewMenu) {
      mdi->mnuViewSection[5]->trigger();
    } else {
      Click(13);
    }
    QVERIFY(StartScreenShown());
    QVERIFY(DbMenusEnabled());
    QVERIFY(Called("frmCalendar.Unload"));
    QVERIFY(!Called("frmDiary.Load"));
  }

  void diaryOpensWhilePrivateRecordsAreShown() {
    Sections::ShowPrivate = true;
    Click(13);
    QCOMPARE(int(Sections::CurrentSection), 13);
    QVERIFY(Called("frmDiary.Load"));
    QVERIFY(mdi->ActiveSection<DiaryWindow>() != nullptr);
  }

  // --- private records ---

  void showingPrivateRecordsAsksThePassphrase() {
    // Wrong: nothing changes.
    store->passphraseAnswers = {0};
    mdi->mnuViewShowPrivate->trigger();
    QVERIFY(!Sections::ShowPrivate);
    QCOMPARE(mdi->mnuViewShowPrivate->text(), QString("Show Private Records"));
    QVERIFY(!mdi->Toolbar1Button("Lock")->isEnabled());
    QCOMPARE(store->count("VerifyPassphrase(False)"), 1);
    // Right: shown, and "Lock" can hide them again.
    store->passphraseAnswers = {1};
    mdi->mnuViewShowPrivate->trigger();
    QVERIFY(Sections::ShowPrivate);
    QCOMPARE(mdi->mnuViewShowPrivate->text(), QString("Hide Private Records"));
    QVERIFY(mdi->Toolbar1Button("Lock")->isEnabled());
    // Hiding asks nothing.
    mdi->Toolbar1Button("Lock")->trigger();
    QVERIFY(!Sections::ShowPrivate);
    QVERIFY(!mdi->Toolbar1Button("Lock")->isEnabled());
    QCOMPARE(mdi->mnuViewShowPrivate->text(), QString("Show Private Records"));
    QCOMPARE(store->count("VerifyPassphrase(False)"), 2);
  }

  void loginSetsTheShowPrivateState() {
    mdi.reset();
    store.reset();
    store = std::make_unique<FakeStore>();
    store->showPrivateAtStart = true;
    mdi = std::make_unique<frmMDI>();
    QCOMPARE(mdi->mnuViewShowPrivate->text(), QString("&Show Private Records"));
    LoadWithFile();
    QVERIFY(Sections::ShowPrivate);
    QVERIFY(mdi->Toolbar1Button("Lock")->isEnabled());
    QCOMPARE(mdi->mnuViewShowPrivate->text(), QString("Hide Private Records"));
  }

  void hideShowReachesTheShownSection_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("call");
    QTest::newRow("Address") << 11 << "frmAddress.showListitems";
    QTest::newRow("Calendar") << 12 << "frmCalendar.DrawAppointments(CalReload=True)";
    QTest::newRow("Memo") << 14 << "frmNotepad.listSelect_Initialize";
    QTest::newRow("To Do") << 15 << "frmTodo.showListitems";
    QTest::newRow("Confidential") << 16 << "frmClassified.listSelect_Initialize";
  }
  void hideShowReachesTheShownSection() {
    QFETCH(int, code);
    QFETCH(QString, call);
    Sections::ShowPrivate = true;
    mdi->HideShow();
    Click(static_cast<int16_t>(code));
    Calls().clear();
    mdi->Toolbar1Button("Lock")->trigger();
    QCOMPARE(ToList(Calls()), QStringList{call});
    QCOMPARE(int(Sections::CurrentSection), code);
  }

  void hidingPrivateRecordsClosesTheDiary() {
    Sections::ShowPrivate = true;
    mdi->HideShow();
    Click(13);
    mdi->mnuViewShowPrivate->trigger();
    QVERIFY(StartScreenShown());
    QVERIFY(Called("frmDiary.Unload"));
  }

  void hideShowOnTheStartScreenTouchesNoSection() {
    store->passphraseAnswers = {1};
    mdi->mnuViewShowPrivate->trigger();
    QVERIFY(Sections::ShowPrivate);
    QVERIFY(StartScreenShown());
    QVERIFY(Calls().empty());
  }

  // Budget 2 with the view flags 0x0F: hiding clears "Private", hides the frame and
  // rebuilds the balance; showing again with 0x07 leaves them as they are; hiding always
  // rebuilds the balance.
  void hideShowInTheBudget() {
    Sections::ShowPrivate = true;
    mdi->HideShow();
    store->budgetViewFlags[0] = 0x0F;
    Click(17);
    auto* budget = dynamic_cast<RecordingBudget*>(mdi->ActiveSectionWindow());
    QVERIFY(budget != nullptr);
    Sections::CurrentSection = 18;  // the window switched to budget 2
    store->budgetViewFlags[1] = 0x0F;
    QCOMPARE(budget->showCDBWValue(3), 1);
    Calls().clear();
    mdi->Toolbar1Button("Lock")->trigger();
    QCOMPARE(ToList(Calls()),
             (QStringList{"frmBudget.showCDBW(3)=0", "frmBudget.showBWframe.Visible=False", "frmBudget.RefreshLV2"}));
    store->budgetViewFlags[1] = 0x07;
    store->passphraseAnswers = {1};
    Calls().clear();
    mdi->mnuViewShowPrivate->trigger();
    QVERIFY(Sections::ShowPrivate);
    QVERIFY(Calls().empty());
    QCOMPARE(budget->showCDBWValue(3), 0);
    QVERIFY(!budget->showBWframeVisible);
    // With 0x0F again, showing ticks "Private" and shows the frame.
    Sections::ShowPrivate = false;
    store->budgetViewFlags[1] = 0x0F;
    store->passphraseAnswers = {1};
    Calls().clear();
    mdi->mnuViewShowPrivate->trigger();
    QCOMPARE(ToList(Calls()),
             (QStringList{"frmBudget.showCDBW(3)=1", "frmBudget.showBWframe.Visible=True", "frmBudget.RefreshLV2"}));
    // Hiding while "Private" is clear already still rebuilds the balance.
    budget->SetShowCDBWValue(3, 0);
    Calls().clear();
    mdi->Toolbar1Button("Lock")->trigger();
    QCOMPARE(ToList(Calls()), (QStringList{"frmBudget.RefreshLV2"}));
  }

  // --- menu items reach the open section ---

  void menuItemReachesItsSection_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("call");
    const struct {
      int code;
      const char* item;
      const char* call;
    } rows[] = {
        {15, "mnuTodoNew", "frmTodo.cmdAdd_Click"},
        {15, "mnuTodoEdit", "frmTodo.mnuTodoEdit"},
        {15, "mnuTodoDeleteSelected", "frmTodo.mnuTodoDeleteItem"},
        {15, "mnuTodoDeleteCompleted", "frmTodo.mnuTodoDeleteCompleted"},
        {15, "mnuTodoDeleteAll", "frmTodo.mnuTodoDeleteAll"},
        {15, "mnuTodoImportPalm", "frmTodo.ImportPalmTodo"},
        {15, "mnuTodoRCEdit", "frmTodo.mnuTodoEdit"},
        {15, "mnuTodoRCCompleted", "frmTodo.mnuCompleted"},
        {15, "mnuTodoRCPriorityLevel(0)", "frmTodo.mnuTodoPriority(0)"},
        {15, "mnuTodoRCPriorityLevel(1)", "frmTodo.mnuTodoPriority(1)"},
        {15, "mnuTodoRCPriorityLevel(2)", "frmTodo.mnuTodoPriority(2)"},
        {15, "mnuTodoRCDeleteItem", "frmTodo.mnuTodoDeleteItem"},
        {14, "mnuMemoAdd", "frmNotepad.cmdAdd_Click"},
        {14, "mnuMemoEdit", "frmNotepad.cmdEdit_Click"},
        {14, "mnuMemoDeleteSelected", "frmNotepad.cmdDelete_Click"},
        {14, "mnuMemoDeleteCategory", "frmNotepad.mnuMemoDeleteAll(True)"},
        {14, "mnuMemoDeleteAll", "frmNotepad.mnuMemoDeleteAll(False)"},
        {14, "mnuMemoImportPalm", "frmNotepad.ImportPalmMemopad"},
        {11, "mnuAddressAdd", "frmAddress.cmdAdd_Click"},
        {11, "mnuAddressEdit", "frmAddress.cmdEdit_Click"},
        {11, "mnuAddressDeleteSelected", "frmAddress.cmdDelete_Click"},
        {11, "mnuAddressDeleteCategory", "frmAddress.mnuAddressDeleteAll(True)"},
        {11, "mnuAddressDeleteAll", "frmAddress.mnuAddressDeleteAll(False)"},
        {11, "mnuAddressImportPalm", "frmAddress.ImportPalmAddressbook"},
        {11, "mnuAddressImportOutlook", "frmAddress.ImportOutlookAddressbook"},
        {11, "mnuAddressExportTab", "frmAddress.ExportAddressTabDelimited"},
        {11, "mnuAddressRCEdit", "frmAddress.cmdEdit_Click"},
        {11, "mnuAddressRCDelete", "frmAddress.cmdDelete_Click"},
        {17, "mnuBudgetEdit", "frmBudget.cmdEdit_Click"},
        {17, "mnuBudgetAdd(0)", "frmBudget.addTransaction(0)"},
        {17, "mnuBudgetAdd(1)", "frmBudget.addTransaction(1)"},
        {17, "mnuBudgetAdd(2)", "frmBudget.addTransaction(2)"},
        {17, "mnuBudgetDelete", "frmBudget.cmdDelete_Click"},
        {17, "mnuBudgetShowPrivate", "frmBudget.ShowPrivateBudget"},
        {17, "mnuBudgetShowBudget(0)", "frmBudget.BudgetPrimary(0)"},
        {17, "mnuBudgetShowBudget(1)", "frmBudget.BudgetPrimary(1)"},
        {17, "mnuBudgetShowBudget(2)", "frmBudget.BudgetPrimary(2)"},
        {17, "mnuBudgetItemlistRC(0)", "frmBudget.mnuListitemRC(0)"},
        {17, "mnuBudgetItemlistRC(2)", "frmBudget.mnuListitemRC(2)"},
        {17, "mnuBudgetItemlistRC(3)", "frmBudget.mnuListitemRC(3)"},
        {17, "mnuBudgetItemlistRC(4)", "frmBudget.mnuListitemRC(4)"},
        {17, "mnuBudgetItemlistRC(6)", "frmBudget.mnuListitemRC(6)"},
        {12, "mnuCalendarNewApp", "frmCalendar.mnuNewAppointment"},
        {12, "mnuCalendarNewAllday", "frmCalendar.mnuNewAlldayEvent"},
        {12, "mnuCalendarGotoToday", "frmCalendar.mnuGotoToday"},
        {12, "mnuCalendarImportPalm", "frmCalendar.Import(Palm)"},
        {12, "mnuCalendarImportOutlook", "frmCalendar.Import(Outlook)"},
        {12, "mnuCalendarArchive", "frmCalendar.mnuArchive"},
        {12, "mnuCalendarRCNewAppo", "frmCalendar.mnuNewAppointment"},
        {12, "mnuCalendarRCNewAllday", "frmCalendar.mnuNewAlldayEvent"},
        {12, "mnuCalendarAppoRCOpen", "frmCalendar.mnuCalendarRCAppoOpen"},
        {12, "mnuCalendarAppoRCDelete", "frmCalendar.mnuCalendarRCAppoDelete"},
        {12, "mnuCalendarTodoRCEdit", "frmCalendar.TodoList_DblClick"},
    };
    for (const auto& r : rows) QTest::newRow(r.item) << r.code << r.item << r.call;
  }
  void menuItemReachesItsSection() {
    QFETCH(int, code);
    QFETCH(QString, item);
    QFETCH(QString, call);
    QAction* action = mdi->findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    // With another section open the item does nothing.
    Click(code == 16 ? 11 : 16);
    Calls().clear();
    action->trigger();
    QVERIFY(Calls().empty());
    Click(static_cast<int16_t>(code));
    Calls().clear();
    action->trigger();
    QCOMPARE(ToList(Calls()), QStringList{call});
  }

  void dialPassesTheContactName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("address book: its name line") << 11 << "Ann Example";
    QTest::newRow("confidential: its first box") << 16 << "Bank Example";
    QTest::newRow("memo: no name") << 14 << "";
  }
  void dialPassesTheContactName() {
    QFETCH(int, code);
    QFETCH(QString, name);
    Click(static_cast<int16_t>(code));
    if (auto* address = dynamic_cast<RecordingAddress*>(mdi->ActiveSectionWindow())) address->contactName = "Ann Example";
    if (auto* entry = dynamic_cast<RecordingClassified*>(mdi->ActiveSectionWindow())) entry->firstBoxText = "Bank Example";
    QCOMPARE(mdi->DialContactName(), name);
  }

  // --- Help, toolbar, timers ---

  void webSiteItemClosesTheSectionFirst() {
    Click(14);
    Calls().clear();
    mdi->mnuHelpWebsite->trigger();
    QVERIFY(StartScreenShown());
    QCOMPARE(ToList(Calls()), QStringList{"frmNotepad.Unload"});
    // The built-in browser opens over the start screen; nothing goes to the desktop.
    frmBrowser* browser = frmBrowser::Loaded();
    QVERIFY(browser != nullptr);
    QCOMPARE(mdi->mdiArea->activeSubWindow()->widget(), browser);
    QVERIFY(openedUrls.empty());
    // From the start screen the start screen stays.
    mdi->mnuHelpWebsite->trigger();
    QVERIFY(StartScreenShown());
    QCOMPARE(frmBrowser::Loaded(), browser);
  }

  void resetButtonEndsThroughTheExitRoutine() {
    mdi->Toolbar1Button("Reset")->trigger();
    QCOMPARE(store->count("ExitProgram"), 1);
    QVERIFY(!mdi->isVisible());
  }

  void fileExitCallsTheExitRoutine() {
    mdi->mnuFileQuit->trigger();
    QCOMPARE(store->count("ExitProgram"), 1);
  }

  void standByTimerStopsAtItsTick() {
    shell->StartStandByTimer();
    QVERIFY(shell->StandByTimerRunning());
    mdi->timerPW_Timer();
    QVERIFY(!shell->StandByTimerRunning());
  }

  void idleCountdown() {
    qve::clock::SetMilliseconds(1000000);
    TimeOut::LastActivity = 1000000;
    TimeOut::ModalBusy = false;
    store->idleMinutes = 0;
    mdi->timerTimeout_Timer();
    QVERIFY(mdi->staBar1Panel("autoshutoff")->text().isEmpty());  // never written
    store->idleMinutes = 5;
    mdi->timerTimeout_Timer();
    QCOMPARE(mdi->staBar1Panel("autoshutoff")->text(), QString("Idle Countdown:  05:00"));
    qve::clock::AdvanceMilliseconds(1000);
    mdi->timerTimeout_Timer();
    QCOMPARE(mdi->staBar1Panel("autoshutoff")->text(), QString("Idle Countdown:  04:59"));
    QCOMPARE(store->count("ExitProgram"), 0);
    qve::clock::AdvanceMilliseconds(299000);
    mdi->timerTimeout_Timer();
    QCOMPARE(store->count("ExitProgram"), 1);  // the main window closed
    QVERIFY(!mdi->isVisible());
    qve::clock::UseRealClock();
  }

  void storeWritesTheStatusLine() {
    shell->SetStatusComment("Stand By");
    QCOMPARE(mdi->staBar1Panel("comment")->text(), QString("Stand By"));
    shell->SetStatusComment("");
    QVERIFY(mdi->staBar1Panel("comment")->text().isEmpty());
  }

  // --- closing the file ---

  void closeDatabaseLeavesNoCommandLive() {
    QTemporaryFile file;
    QVERIFY(file.open());
    store->currentDbPath = file.fileName().toStdString();
    Click(11);
    mdi->mnuFileCloseDB->trigger();
    QCOMPARE(store->count("CloseDatabase"), 1);
    QVERIFY(StartScreenShown());
    QVERIFY(Called("frmAddress.Unload"));
    QCOMPARE(mdi->SplashWindow(false)->txtDbName->text(), QString("   No database open"));
    QVERIFY(!mdi->pBox->isEnabled());
    QVERIFY(DbMenusDisabled());
    // A File Open afterwards closes nothing again; with nothing opened the panel stays off.
    int choosers = 0;
    qve::SetModalDriver([&choosers](QWidget*) { ++choosers; });
    mdi->mnuFileOpen->trigger();
    QCOMPARE(store->count("CloseDatabase"), 1);
    QCOMPARE(choosers, 2);  // after the cancelled file dialog, and once more with no file open
    QVERIFY(!mdi->pBox->isEnabled());
    QVERIFY(DbMenusDisabled());
  }

  // A file moved or deleted while open is closed all the same: the session must not stay
  // open with its keys (the store's close tells the user that the file has gone).
  void closeDatabaseOfAVanishedFileStillCloses() {
    store->currentDbPath = "/no/such/folder/Work.qve";
    Click(11);
    mdi->mnuFileCloseDB->trigger();
    QCOMPARE(store->count("CloseDatabase"), 1);
    QCOMPARE(int(Sections::CurrentSection), int(Sections::kStartScreen));
  }

  void fileOpenClosesTheOpenFileAndOpensTheChosenOne() {
    Click(12);
    store->chooseResults = {0};
    mdi->mnuFileOpen->trigger();
    QCOMPARE(store->count("CloseDatabase"), 1);
    QCOMPARE(store->count("OpenExistingDatabase"), 1);
    QVERIFY(StartScreenShown());
    QVERIFY(mdi->pBox->isEnabled());
    QVERIFY(DbMenusEnabled());
    QCOMPARE(mdi->SplashWindow(false)->txtDbName->text(), QString("Chosen.qve"));
  }

  void fileNewCreatesAndLoadsTheSettings() {
    Click(15);
    mdi->mnuFileNew->trigger();
    QCOMPARE(ToList(store->calls), (QStringList{"CloseDatabase", "CreateNewDatabase", "LoadUserSettings(True)",
                                                "LoadStartVariables"}));
    QVERIFY(StartScreenShown());
    QVERIFY(mdi->pBox->isEnabled());
    QVERIFY(DbMenusEnabled());
  }

  void fileNewCancelledLeavesThePanelOff() {
    store->createResults = {32755};
    int choosers = 0;
    qve::SetModalDriver([&choosers](QWidget*) { ++choosers; });
    mdi->mnuFileNew->trigger();
    QCOMPARE(choosers, 1);
    QVERIFY(!mdi->pBox->isEnabled());
    QVERIFY(DbMenusDisabled());
  }

  // --- the start-section delay ---

  void startSectionDelay_data() {
    QTest::addColumn<int>("startSection");
    QTest::addColumn<int>("pinAnswer");  // 0: not protected
    QTest::addColumn<int>("shown");
    QTest::newRow("memo") << 14 << 0 << 14;
    QTest::newRow("address, PIN refused") << 11 << 3 << 0;
    QTest::newRow("diary while private records are hidden") << 13 << 0 << 0;
  }
  void startSectionDelay() {
    QFETCH(int, startSection);
    QFETCH(int, pinAnswer);
    QFETCH(int, shown);
    mdi.reset();
    store.reset();
    store = std::make_unique<FakeStore>();
    store->startOption = 1;
    store->startSection = static_cast<uint8_t>(startSection);
    store->showHiddenNotice = false;
    if (pinAnswer != 0) {
      store->pinSections = 1 << (startSection - 11);
      store->pinAnswers = {pinAnswer};
    }
    mdi = std::make_unique<frmMDI>();
    LoadWithFile();
    // Until the start section has opened the panel stays off.
    QVERIFY(mdi->timerSplash->isActive());
    QVERIFY(!mdi->pBox->isEnabled());
    mdi->timerSplash_Timer();
    QVERIFY(!mdi->timerSplash->isActive());
    QCOMPARE(int(Sections::CurrentSection), shown);
    QVERIFY(mdi->pBox->isEnabled());
    QVERIFY(DbMenusEnabled());
  }
};

QVE_TEST_MAIN(frmMDI_sections_test)
#include "frmMDI_sections_test.moc"
