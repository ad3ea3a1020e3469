#pragma once
// The main window: a frame holding one section window at a time, the section buttons on
// the left-hand panel, the menus, the toolbar, the status bar and the four timers.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "shell/Sections.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class frmSplash;

class frmMDI : public QMainWindow {
  Q_OBJECT

 public:
  // Timer intervals in milliseconds (the clipboard wipe's is ControlClipboard's).
  static constexpr int kStandByInterval = 2000;
  static constexpr int kSplashInterval = 2000;
  static constexpr int kTimeoutInterval = 1000;

  explicit frmMDI(QWidget* parent = nullptr);
  ~frmMDI() override;

  // The main window while it exists, else null.
  static frmMDI* Instance();

  // True when another instance of the program runs; app/ installs the check. Without
  // one, none is assumed.
  static inline std::function<bool()> AnotherInstanceRunning;

  // --- start-up, File menu and ways out ---
  void MDIForm_Load();
  void MDIForm_QueryUnload();
  void MDIForm_Unload();
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileCloseSection_Click();
  void mnuFileCloseDB_Click();
  void mnuFileQuit_Click();
  void mnuHelpAbout_Click();
  void ResetExit();

  // The section panel and the toolbar's "Find" button.
  void OutlookBarEnabled(bool enabled);
  // The Edit, View and Tools menus and the toolbar's "Find" button.
  void EnableDbMenus(bool enabled);

  // --- sections and private records ---
  // The section switch; index is a SectionCode (0, 11 to 17; any other value only
  // closes the current window).
  void optSection_Click(int16_t index);
  // Selects the section button of that code, which runs the switch unless the button is
  // selected already. Codes without a button do nothing.
  void SelectOptSection(int16_t index);
  QToolButton* optSection(int16_t index) const;
  // Applies a changed ShowPrivate to the toolbar, the View menu and the open section.
  void HideShow();
  void mnuViewShowPrivate_Switch();
  // Shows (after the passphrase) or hides private records.
  void mnuViewShowPrivate_Click();
  void mnuViewSection_Click(int index);
  void Toolbar1_ButtonClick(const QString& key);
  QAction* Toolbar1Button(const QString& key) const;

  // The open section's window as the given kind, or null.
  template <class Window>
  Window* ActiveSection() const {
    return dynamic_cast<Window*>(ActiveSectionWindow());
  }
  SectionWindow* ActiveSectionWindow() const;
  // The start screen, loaded (not shown) when load is set and it is not loaded.
  frmSplash* SplashWindow(bool load);
  // Unloads the open section window; the start screen stays.
  void UnloadActiveSection();
  // Shows or hides a top-level menu (the sections show their own when they load).
  static void SetMenuVisible(QMenu* menu, bool visible);
  // The contact name that "Dial..." passes: the address book's name line, the
  // confidential entry's first box, else "".
  QString DialContactName() const;

  // --- Edit, Tools and Help ---
  void mnuEditCut_Click();
  void mnuEditCopy_Click();
  void mnuEditPaste_Click();
  void mnuEditFind_Click();
  void mnuEditChangePW_Click();
  void DbBackup();
  // True when the compaction succeeded.
  bool mnuDbRepair(const std::string& path);
  // Compacts source into the new file temporary and renames that over source; the old
  // file is never deleted first. False at the first step that fails.
  bool CompactAndReplace(const std::string& source, const std::string& temporary);
  void DbRestore();
  void mnuToolsPreferences_Click();
  void mnuHelpOnline_Click();
  void mnuHelpWebsite_Click();

  // --- timers ---
  void timerClipboard_Timer();
  void timerPW_Timer();
  void timerSplash_Timer();
  void timerTimeout_Timer();

  // The status bar panels by key ("comment", "autoshutoff").
  QLabel* staBar1Panel(const QString& key) const;

  // Controls.
  QMdiArea* mdiArea;
  QFrame* pBox;
  QToolBar* Toolbar1;
  QTimer* timerClipboard;  // ControlClipboard's, shared by the whole program
  QTimer* timerPW;
  QTimer* timerSplash;
  QTimer* timerTimeout;

  QMenu* mnuFile;
  QAction* mnuFileNew;
  QAction* mnuFileOpen;
  QAction* mnuFileCloseSection;
  QAction* mnuFileCloseDB;
  QAction* mnuFileQuit;

  QMenu* mnuEdit;
  QAction* mnuEditCut;
  QAction* mnuEditCopy;
  QAction* mnuEditPaste;
  QAction* mnuEditFind;
  QAction* mnuEditChangePW;
  QAction* mnuEditUsers;

  QMenu* mnuView;
  std::array<QAction*, 8> mnuViewSection{};
  QAction* mnuViewShowPrivate;

  QMenu* mnuTodo;
  QAction* mnuTodoNew;
  QAction* mnuTodoEdit;
  QMenu* mnuTodoDelete;
  QAction* mnuTodoDeleteSelected;
  QAction* mnuTodoDeleteCompleted;
  QAction* mnuTodoDeleteAll;
  QMenu* mnuTodoImport;
  QAction* mnuTodoImportPalm;

  QMenu* mnuMemo;
  QAction* mnuMemoAdd;
  QAction* mnuMemoEdit;
  QMenu* mnuMemoDelete;
  QAction* mnuMemoDeleteSelected;
  QAction* mnuMemoDeleteCategory;
  QAction* mnuMemoDeleteAll;
  QMenu* mnuMemoImport;
  QAction* mnuMemoImportPalm;

  QMenu* mnuAddress;
  QAction* mnuAddressAdd;
  QAction* mnuAddressEdit;
  QMenu* mnuAddressDelete;
  QAction* mnuAddressDeleteSelected;
  QAction* mnuAddressDeleteCategory;
  QAction* mnuAddressDeleteAll;
  QMenu* mnuAddressImport;
  QAction* mnuAddressImportPalm;
  QAction* mnuAddressImportOutlook;
  QMenu* mnuAddressExport;
  QAction* mnuAddressExportTab;

  QMenu* mnuBudget;
  QAction* mnuBudgetEdit;
  std::array<QAction*, 3> mnuBudgetAdd{};
  QAction* mnuBudgetDelete;
  QAction* mnuBudgetShowPrivate;
  std::array<QAction*, 3> mnuBudgetShowBudget{};

  QMenu* mnuCalendar;
  QAction* mnuCalendarNewApp;
  QAction* mnuCalendarNewAllday;
  QAction* mnuCalendarGotoToday;
  QMenu* mnuCalendarImport;
  QAction* mnuCalendarImportPalm;
  QAction* mnuCalendarImportOutlook;
  QAction* mnuCalendarArchive;

  QMenu* mnuTools;
  QAction* mnuToolsBackup;
  QMenu* mnuToolsDbUtilities;
  QAction* mnuToolsDbUtilitiesRepairCompact;
  QAction* mnuToolsDbUtilitiesRestore;
  QAction* mnuToolsPreferences;

  QMenu* mnuHelp;
  QAction* mnuHelpOnline;
  QAction* mnuHelpWebsite;
  QAction* mnuHelpAbout;

  // Context menus: hidden top-level menus that the section windows pop up.
  QMenu* mnuCalendarRC;
  QAction* mnuCalendarRCNewAppo;
  QAction* mnuCalendarRCNewAllday;
  QMenu* mnuCalendarAppoRC;
  QAction* mnuCalendarAppoRCOpen;
  QAction* mnuCalendarAppoRCDelete;
  QMenu* mnuCalendarTodoRC;
  QAction* mnuCalendarTodoRCEdit;
  QMenu* mnuBudgetItemlistRClk;
  std::array<QAction*, 7> mnuBudgetItemlistRC{};
  QMenu* mnuAddressListRC;
  QAction* mnuAddressRCEdit;
  QAction* mnuAddressRCDelete;
  QMenu* mnuTodoRC;
  QAction* mnuTodoRCEdit;
  QAction* mnuTodoRCCompleted;
  QMenu* mnuTodoRCPriority;
  std::array<QAction*, 3> mnuTodoRCPriorityLevel{};
  QMenu* mnuTodoRCDueDate;
  QAction* mnuTodoRCDueDateNoDate;
  QAction* mnuTodoRCDueDateChooseDate;
  QAction* mnuTodoRCDeleteItem;
  QMenu* mnuAddressBoxRC;
  QAction* mnuAddressBoxRCcopy;
  QAction* mnuAddressBoxRCStripped;
  QAction* mnuAddressBoxRCSendMail;
  QAction* mnuAddressBoxRCDialPhone;
  QAction* mnuAddressBoxRCwww;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildSectionPanel();
  void BuildToolbar();
  void BuildStatusBar();
  void BuildTimers();
  void BuildMenus();
  void BuildFileEditViewMenus();
  void BuildSectionMenus();
  void BuildToolsHelpMenus();
  void BuildContextMenus();
  void ConnectMenus();
  void ListChildWindows();

  void ShowHidePrivate();
  void HideSectionMenus();
  // Closes the file; then nothing that needs one stays live until a file is open again.
  void CloseDatabase();
  bool PinRefused(int16_t index);
  void ShowChildWindow(QMdiSubWindow* sub);
  QMdiSubWindow* LoadSectionWindow(int16_t index);
  QMdiSubWindow* SplashSubWindow();
  void CentreOnScreen();
  void FirstRunOrChooser();

  std::map<int16_t, QToolButton*> optSection_;
  std::map<QString, QAction*> toolbarButtons_;
  std::map<QString, QLabel*> statusPanels_;
  QPointer<frmSplash> splash_;
  QPointer<QMdiSubWindow> splashSub_;
  // The child window that the section switch shows now.
  QPointer<QMdiSubWindow> activeChild_;
  QAction* viewWindowListSeparator_ = nullptr;
  bool centred_ = false;
};
