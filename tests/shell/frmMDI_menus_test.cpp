// The main window's menus, toolbar, status bar, section buttons and timers as built,
// item by item.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "platform/twips.h"
#include "shell/ControlClipboard.h"
#include "shell/frmMDI.h"
#include "support/test_main.h"

namespace {

// One entry of the menu bar in the order it shows: depth 0 is a menu of the bar.
struct MenuRow {
  int depth;
  QString name;
  QString caption;  // "-" for a separator
  QString shortcut;
  bool visible;
};

void Walk(const QList<QAction*>& actions, int depth, std::vector<MenuRow>& rows) {
  for (QAction* a : actions) {
    const QString name = a->menu() != nullptr ? a->menu()->objectName() : a->objectName();
    rows.push_back({depth, name, a->isSeparator() ? QString("-") : a->text(),
                    a->shortcut().toString(QKeySequence::PortableText), a->isVisible()});
    if (a->menu() != nullptr) Walk(a->menu()->actions(), depth + 1, rows);
  }
}

// The menu bar as the tables give it: depth, name, caption, shortcut, visible.
const std::vector<MenuRow>& ExpectedMenus() {
  static const std::vector<MenuRow> rows = {
      {0, "mnuFile", "&File", "", true},
      {1, "mnuFileNew", "&New...", "", true},
      {1, "mnuFileOpen", "&Open...", "", true},
      {1, "mnuFileCloseSection", "Close &Form", "", true},
      {1, "mnuFileCloseDB", "Close &Database", "", true},
      {1, "", "-", "", true},
      {1, "mnuFileQuit", "E&xit", "", true},
      {0, "mnuEdit", "&Edit", "", true},
      {1, "mnuEditCut", "Cut", "Ctrl+X", true},
      {1, "mnuEditCopy", "Copy", "Ctrl+C", true},
      {1, "mnuEditPaste", "Paste", "Ctrl+V", true},
      {1, "", "-", "", true},
      {1, "mnuEditFind", "&Find", "Ctrl+F", true},
      {1, "", "-", "", false},
      {1, "mnuEditChangePW", "Change Pass&word", "", false},
      {1, "mnuEditUsers", "&Users", "", false},
      {0, "mnuView", "&View", "", true},
      {1, "mnuViewSection(0)", "Startscr&een", "", true},
      {1, "mnuViewSection(1)", "&Calendar", "", true},
      {1, "mnuViewSection(2)", "&Todo", "", true},
      {1, "mnuViewSection(3)", "&Addressbook", "", true},
      {1, "mnuViewSection(4)", "&Memo", "", true},
      {1, "mnuViewSection(5)", "&Diary", "", true},
      {1, "mnuViewSection(6)", "Con&fidential", "", true},
      {1, "mnuViewSection(7)", "&Budget", "", true},
      {1, "", "-", "", true},
      {1, "mnuViewShowPrivate", "&Show Private Records", "", true},
      {1, "mnuViewWindowList", "-", "", false},  // the open child windows follow it
      {0, "mnuTodo", "&Tasks", "", false},
      {1, "mnuTodoNew", "&New Task", "", true},
      {1, "mnuTodoEdit", "&Edit Task", "", true},
      {1, "mnuTodoDelete", "&Delete", "", true},
      {2, "mnuTodoDeleteSelected", "&Selected Task", "", true},
      {2, "mnuTodoDeleteCompleted", "&Completed Tasks", "", true},
      {2, "mnuTodoDeleteAll", "&All Tasks", "", true},
      {1, "", "-", "", true},
      {1, "mnuTodoImport", "&Import", "", true},
      {2, "mnuTodoImportPalm", "&Palm Todo-File", "", true},
      {0, "mnuMemo", "&Memos", "", false},
      {1, "mnuMemoAdd", "&New Memo", "", true},
      {1, "mnuMemoEdit", "&Edit Memo", "", true},
      {1, "mnuMemoDelete", "&Delete", "", true},
      {2, "mnuMemoDeleteSelected", "&Selected Memo", "", true},
      {2, "mnuMemoDeleteCategory", "All in &Category", "", true},
      {2, "mnuMemoDeleteAll", "&All", "", true},
      {1, "", "-", "", true},
      {1, "mnuMemoImport", "&Import", "", true},
      {2, "mnuMemoImportPalm", "&Palm Notepad-File", "", true},
      {0, "mnuAddress", "&Records", "", false},
      {1, "mnuAddressAdd", "&Add new", "", true},
      {1, "mnuAddressEdit", "&Edit", "", true},
      {1, "mnuAddressDelete", "&Delete", "", true},
      {2, "mnuAddressDeleteSelected", "&Selected Record", "", true},
      {2, "mnuAddressDeleteCategory", "All in &Category", "", true},
      {2, "mnuAddressDeleteAll", "&All", "", true},
      {1, "", "-", "", true},
      {1, "mnuAddressImport", "&Import", "", true},
      {2, "mnuAddressImportPalm", "&Palm Addressbook", "", true},
      {2, "mnuAddressImportOutlook", "&Outlook Contacts", "", true},
      {1, "mnuAddressExport", "Export", "", true},
      {2, "mnuAddressExportTab", "Tab-delimited Textfile", "", true},
      {0, "mnuBudget", "&Budget", "", false},
      {1, "mnuBudgetEdit", "&Edit", "", true},
      {1, "", "-", "", true},
      {1, "mnuBudgetAdd(0)", "&Add...", "", true},
      {1, "mnuBudgetAdd(1)", "Add &Credit", "", true},
      {1, "mnuBudgetAdd(2)", "Add De&bit", "", true},
      {1, "", "-", "", true},
      {1, "mnuBudgetDelete", "&Delete", "", true},
      {1, "", "-", "", true},
      {1, "mnuBudgetShowPrivate", "&Show Private", "", false},
      {1, "", "-", "", false},
      {1, "mnuBudgetShowBudget(0)", "Goto Budget &1", "", true},
      {1, "mnuBudgetShowBudget(1)", "Goto Budget &2", "", true},
      {1, "mnuBudgetShowBudget(2)", "Goto Budget &3", "", true},
      {0, "mnuCalendar", "E&vents", "", false},
      {1, "mnuCalendarNewApp", "&New Appointment", "", true},
      {1, "mnuCalendarNewAllday", "New All &Day Event", "", true},
      {1, "", "-", "", true},
      {1, "mnuCalendarGotoToday", "Goto &Today", "", true},
      {1, "", "-", "", true},
      {1, "mnuCalendarImport", "&Import", "", true},
      {2, "mnuCalendarImportPalm", "&Palm Datebook", "", true},
      {2, "mnuCalendarImportOutlook", "&Outlook Calendar", "", true},
      {1, "mnuCalendarArchive", "&Delete/Archive...", "", true},
      {0, "mnuTools", "&Tools", "", true},
      {1, "mnuToolsBackup", "&Backup Database", "", true},
      {1, "mnuToolsDbUtilities", "&Other Database Utilities", "", true},
      {2, "mnuToolsDbUtilitiesRepairCompact", "&Repair and Compact Database", "", true},
      {2, "mnuToolsDbUtilitiesRestore", "&Restore Earlier Database", "", true},
      {1, "", "-", "", true},
      {1, "mnuToolsPreferences", "&Preferences...", "", true},
      {0, "mnuHelp", "&Help", "", true},
      {1, "mnuHelpOnline", "&Online Help", "", true},
      {1, "", "-", "", true},
      {1, "mnuHelpWebsite", "&Zendrevo Website", "", true},
      {1, "", "-", "", true},
      {1, "mnuHelpAbout", "A&bout Quorvane", "", true},
      // Context menus: hidden menus of the bar that the section windows pop up.
      {0, "mnuCalendarRC", "&CalendarRC", "", false},
      {1, "mnuCalendarRCNewAppo", "New Appointment", "", true},
      {1, "mnuCalendarRCNewAllday", "New All Day Event", "", true},
      {0, "mnuCalendarAppoRC", "Appointment RightClick", "", false},
      {1, "mnuCalendarAppoRCOpen", "Open", "", true},
      {1, "mnuCalendarAppoRCDelete", "Delete", "", true},
      {0, "mnuCalendarTodoRC", "CalendarTodo RightClick", "", false},
      {1, "mnuCalendarTodoRCEdit", "Edit", "", true},
      {0, "mnuBudgetItemlistRClk", "Budget Itemlist Rightclick", "", false},
      {1, "mnuBudgetItemlistRC(0)", "&Edit", "", true},
      {1, "mnuBudgetItemlistRC(1)", "-", "", true},
      {1, "mnuBudgetItemlistRC(2)", "&Add...", "", true},
      {1, "mnuBudgetItemlistRC(3)", "Add &Credit", "", true},
      {1, "mnuBudgetItemlistRC(4)", "Add De&bit", "", true},
      {1, "mnuBudgetItemlistRC(5)", "-", "", true},
      {1, "mnuBudgetItemlistRC(6)", "&Delete", "", true},
      {0, "mnuAddressListRC", "AddressList RightClick", "", false},
      {1, "mnuAddressRCEdit", "Edit", "", true},
      {1, "mnuAddressRCDelete", "Delete", "", true},
      {0, "mnuTodoRC", "TodoList Rightclick", "", false},
      {1, "mnuTodoRCEdit", "&Edit", "", true},
      {1, "mnuTodoRCCompleted", "&Completed", "", true},
      {1, "mnuTodoRCPriority", "Priority...", "", true},
      {2, "mnuTodoRCPriorityLevel(0)", "&High", "", true},
      {2, "mnuTodoRCPriorityLevel(1)", "&Normal", "", true},
      {2, "mnuTodoRCPriorityLevel(2)", "&Low", "", true},
      {1, "", "-", "", false},
      {1, "mnuTodoRCDueDate", "Due Date...", "", false},
      {2, "mnuTodoRCDueDateNoDate", "No Date", "", true},
      {2, "mnuTodoRCDueDateChooseDate", "Choose...", "", true},
      {1, "", "-", "", true},
      {1, "mnuTodoRCDeleteItem", "&Delete", "", true},
      {0, "mnuAddressBoxRC", "AddressBox RightClick", "", false},
      {1, "mnuAddressBoxRCcopy", "Copy", "", true},
      {1, "mnuAddressBoxRCStripped", "Copy (no spaces)", "", false},
      {1, "mnuAddressBoxRCSendMail", "Send Mail...", "", false},
      {1, "mnuAddressBoxRCDialPhone", "Dial...", "", false},
      {1, "mnuAddressBoxRCwww", "Open Website...", "", false},
  };
  return rows;
}

}  // namespace

class frmMDI_menus_test : public QObject {
  Q_OBJECT

  std::unique_ptr<frmMDI> mdi;
  std::vector<MenuRow> actual;

 private slots:
  void initTestCase() {
    mdi = std::make_unique<frmMDI>();
    Walk(mdi->menuBar()->actions(), 0, actual);
  }
  void cleanupTestCase() { mdi.reset(); }

  void menuBarItem_data() {
    QTest::addColumn<int>("index");
    const auto& rows = ExpectedMenus();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const QString label = QString("%1 %2").arg(i, 3).arg(rows[i].name.isEmpty() ? rows[i].caption : rows[i].name);
      QTest::newRow(label.toUtf8().constData()) << i;
    }
  }
  void menuBarItem() {
    QFETCH(int, index);
    QVERIFY2(index < static_cast<int>(actual.size()), "the menu bar has fewer entries");
    const MenuRow& want = ExpectedMenus()[index];
    const MenuRow& got = actual[index];
    QCOMPARE(got.depth, want.depth);
    QCOMPARE(got.name, want.name);
    QCOMPARE(got.caption, want.caption);
    QCOMPARE(got.shortcut, want.shortcut);
    QCOMPARE(got.visible, want.visible);
  }

  void menuBarHasNoOtherEntries() { QCOMPARE(actual.size(), ExpectedMenus().size()); }

  // What the menu bar shows: File, Edit, View, the five section menus, Tools, Help.
  void barReadsInOrder() {
    QStringList captions;
    for (QAction* a : mdi->menuBar()->actions()) captions << a->text();
    QCOMPARE(captions.mid(0, 10), (QStringList{"&File", "&Edit", "&View", "&Tasks", "&Memos", "&Records", "&Budget",
                                               "E&vents", "&Tools", "&Help"}));
  }

  void toolbarButtons() {
    const QList<QAction*> buttons = mdi->Toolbar1->actions();
    QCOMPARE(buttons.size(), 5);
    QCOMPARE(buttons[0]->data().toString(), QString("Reset"));
    QCOMPARE(buttons[0]->toolTip(), QString("Exit"));
    QVERIFY(buttons[1]->isSeparator());
    QCOMPARE(buttons[2]->data().toString(), QString("Lock"));
    QCOMPARE(buttons[2]->toolTip(), QString("Hide Private Records"));
    QVERIFY(buttons[3]->isSeparator());
    QCOMPARE(buttons[4]->data().toString(), QString("Find"));
    QCOMPARE(buttons[4]->toolTip(), QString("Find"));
    // Private records are hidden until a login shows them, so "Lock" starts disabled.
    QVERIFY(!buttons[2]->isEnabled());
  }

  void statusBarPanels() {
    QVERIFY(mdi->staBar1Panel("comment") != nullptr);
    QLabel* idle = mdi->staBar1Panel("autoshutoff");
    QVERIFY(idle != nullptr);
    QCOMPARE(idle->toolTip(), QString("Idle Countdown to Shutdown"));
    QVERIFY(mdi->staBar1Panel("other") == nullptr);
  }

  // The section buttons from the top of the panel; "Activity Log" and the start screen's
  // button are never shown.
  void sectionButtons() {
    mdi->show();
    const std::vector<std::pair<int16_t, QString>> shown = {{12, "Calendar"}, {15, "To Do"},       {11, "Address"},
                                                            {14, "Memo"},     {13, "Diary"},       {16, "Confidential"},
                                                            {17, "Budget"}};
    int lastTop = -1;
    for (const auto& [code, caption] : shown) {
      QToolButton* button = mdi->optSection(code);
      QVERIFY(button != nullptr);
      QCOMPARE(button->text(), caption);
      QVERIFY(button->isVisible());
      QVERIFY2(button->y() > lastTop, qPrintable(caption + " is not below the button before it"));
      lastTop = button->y();
      QVERIFY(button->width() >= qve::TwipsToPixels(960));
      QVERIFY(button->height() >= qve::TwipsToPixels(710));
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(caption + " is cut off"));
    }
    QCOMPARE(mdi->optSection(22)->text(), QString("Activity Log"));
    QVERIFY(!mdi->optSection(22)->isVisible());
    QVERIFY(!mdi->optSection(0)->isVisible());
    QVERIFY(mdi->optSection(0)->isChecked());
    QVERIFY(mdi->optSection(18) == nullptr);
    mdi->hide();
  }

  void timers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("interval");
    QTest::newRow("Stand By pause") << "timerPW" << 2000;
    QTest::newRow("start-section delay") << "timerSplash" << 2000;
    QTest::newRow("idle countdown") << "timerTimeout" << 1000;
  }
  void timers() {
    QFETCH(QString, name);
    QFETCH(int, interval);
    auto* timer = mdi->findChild<QTimer*>(name);
    QVERIFY(timer != nullptr);
    QCOMPARE(timer->interval(), interval);
    QVERIFY(!timer->isActive());  // nothing runs before the window loads
  }

  // The wipe timer is the clipboard module's, one for the whole program.
  void clipboardTimer() {
    QCOMPARE(mdi->timerClipboard, ControlClipboard::timerClipboard());
    QCOMPARE(mdi->timerClipboard->interval(), 30000);
  }

  // A section's menu is its window's to show; the switch hides them all again.
  void sectionMenusStartHidden() {
    for (QMenu* menu : {mdi->mnuAddress, mdi->mnuCalendar, mdi->mnuMemo, mdi->mnuTodo, mdi->mnuBudget}) {
      QVERIFY(!menu->menuAction()->isVisible());
    }
  }
};

QVE_TEST_MAIN(frmMDI_menus_test)
#include "frmMDI_menus_test.moc"
