// The main window's menus, context menus included, and what each item is wired to.
#include "shell/frmMDI.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/cp1252.h"
#include "shell/ControlClipboard.h"
#include "shell/MenuBuilding.h"
#include "shell/Menus.h"
#include "platform/modal.h"
#include "shell/frmBrowser.h"
#include "shell/frmFind.h"
#include "shell/StoreAccess.h"
#include "shell/frmOptions.h"
#include "store/GlobalShared.h"

namespace {

using MenuBuilding::Indexed;
using MenuBuilding::Item;
using MenuBuilding::Separator;
using MenuBuilding::SubMenu;

}  // namespace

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
  on(mnuAddressBoxRCStripped, [] { Menus::CopyWithoutSpaces(Global::DialogResult.toText()); });
  on(mnuAddressBoxRCSendMail, [] { Menus::SendMail(Global::DialogResult.toText()); });
  on(mnuAddressBoxRCDialPhone,
     [this] { Menus::DialPrompt(Global::DialogResult.toText(), qve::ToBytes(DialContactName())); });
  on(mnuAddressBoxRCwww, [] { Menus::OpenWebsite(Global::DialogResult.toText()); });
}

// ---------------------------------------------------------------------------------------
// Edit, Tools and Help

void frmMDI::mnuEditCopy_Click() { ControlClipboard::CopySelection(); }

void frmMDI::mnuEditCut_Click() { ControlClipboard::CutSelection(); }

void frmMDI::mnuEditPaste_Click() { ControlClipboard::PasteClipboard(); }

void frmMDI::mnuEditFind_Click() {
  frmFind find(this);
  qve::RunModal(&find);
}

void frmMDI::mnuEditChangePW_Click() {
  frmOptions options(this);
  options.cmdPWchange_Click();
}

// DbBackup, mnuDbRepair and DbRestore are in frmMDI_backup.cpp.

void frmMDI::mnuToolsPreferences_Click() { frmOptions::ShowModal(this); }

void frmMDI::mnuHelpOnline_Click() {
  // There is no help file yet for the help key to open.
}

void frmMDI::mnuHelpWebsite_Click() {
  // The open section closes first; from the start screen nothing changes.
  SelectOptSection(Sections::kStartScreen);
  frmBrowser::ShowInMainWindow();
}
