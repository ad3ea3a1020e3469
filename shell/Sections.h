#pragma once
// The section windows as the main window sees them: one abstract class per section with
// the public operations that the main window's menus, toolbar and private-records switch
// call, a registry of the windows by section code, and the section state that the main
// window, the sections and the search share.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace Sections {

// SectionCode: the fSec value of a section's rows and the index of its button.
inline constexpr int16_t kStartScreen = 0;
inline constexpr int16_t kAddress = 11;
inline constexpr int16_t kCalendar = 12;
inline constexpr int16_t kDiary = 13;
inline constexpr int16_t kMemo = 14;
inline constexpr int16_t kTodo = 15;
inline constexpr int16_t kConfidential = 16;
inline constexpr int16_t kBudget = 17;  // budgets 1 to 3 are 17 to 19, one window
inline constexpr int16_t kActivityLog = 22;

// The section shown: 0 the start screen, 11 to 16, 17 to 19 for the budget window (which
// sets 18 and 19 itself when it switches budgets).
extern uint8_t CurrentSection;
// Bit 2^(SectionCode - 11) for each section entered in this run of the program. Only
// grows; closing or opening a file does not clear it.
extern int32_t UnlockedSections;
// Private records are shown.
extern bool ShowPrivate;
// Set to make the calendar re-read its appointments at its next drawing.
extern bool CalReload;

}  // namespace Sections

// A section's window, shown maximised inside the main window. Its constructor is its
// load (it shows the section's menu of the main window); its closeEvent is its unload.
// The operations of the search's Go To do nothing unless a window has them.
class SectionWindow : public QWidget {
 public:
  using QWidget::QWidget;
  virtual int16_t SectionCode() const = 0;
};

// frmAddress, section 11.
class AddressWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kAddress; }
  virtual void cmdAdd_Click() = 0;
  virtual void cmdEdit_Click() = 0;
  virtual void cmdDelete_Click() = 0;
  virtual void mnuAddressDeleteAll(bool& onlyCategory) = 0;
  virtual void ExportAddressTabDelimited() = 0;
  virtual void showListitems() = 0;
  virtual void ImportPalmAddressbook() = 0;
  virtual void ImportOutlookAddressbook() = 0;
  // The text of the contact's name line showName.
  virtual QString showNameText() const = 0;
  // The search's Go To. Chooses the entry of that category in the filter box
  // cboCategories (the first entry when it has none), which reloads the list.
  virtual void SelectCategory(int32_t) {}
  // Selects the list row whose Tag is fPK (the first row when none is), scrolls it into
  // view and shows the contact.
  virtual void SelectListRow(int32_t) {}
};

// frmCalendar, section 12.
class CalendarWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kCalendar; }
  virtual void mnuNewAppointment() = 0;
  virtual void mnuNewAlldayEvent() = 0;
  virtual void mnuGotoToday() = 0;
  virtual void mnuCalendarRCAppoOpen() = 0;
  virtual void mnuCalendarRCAppoDelete() = 0;
  virtual void mnuArchive() = 0;
  // source: "Palm" or "Outlook"; any other text only redraws.
  virtual void Import(std::string& source) = 0;
  virtual void TodoList_DblClick() = 0;
  virtual void DrawAppointments() = 0;
  // The search's Go To: sets the month picker calDate to the date, whose change moves
  // the view to that day.
  virtual void SetCalDate(double) {}
};

// frmDiary, section 13; shown only while private records are shown.
class DiaryWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kDiary; }
  // The search's Go To: sets the month view calDate to the date and shows its period.
  virtual void ShowDay(double) {}
};

// frmNotepad, the memos, section 14.
class NotepadWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kMemo; }
  virtual void cmdAdd_Click() = 0;
  virtual void cmdEdit_Click() = 0;
  virtual void cmdDelete_Click() = 0;
  virtual void mnuMemoDeleteAll(bool& onlyCategory) = 0;
  virtual void listSelect_Initialize() = 0;
  virtual void ImportPalmMemopad() = 0;
  // The search's Go To: the category filter as for the address book, then the list
  // entry whose item data is fPK (the first entry when none is) is chosen and shown.
  virtual void SelectCategory(int32_t) {}
  virtual void SelectListRow(int32_t) {}
};

// frmTodo, the task list, section 15.
class TodoWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kTodo; }
  virtual void cmdAdd_Click() = 0;
  virtual void mnuTodoEdit() = 0;
  virtual void mnuTodoDeleteItem() = 0;
  virtual void mnuTodoDeleteCompleted() = 0;
  virtual void mnuTodoDeleteAll() = 0;
  virtual void mnuCompleted() = 0;
  // index: 0 High, 1 Normal, 2 Low.
  virtual void mnuTodoPriority(int16_t& index) = 0;
  virtual void showListitems() = 0;
  virtual void ImportPalmTodo() = 0;
  // The search's Go To: the category filter, the box "Show Completed Items" (its click
  // runs when the value changes) and the list row as for the address book.
  virtual void SelectCategory(int32_t) {}
  virtual void SetShowCompleted(bool) {}
  virtual void SelectListRow(int32_t) {}
};

// frmClassified, the confidential records, section 16.
class ClassifiedWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kConfidential; }
  virtual void listSelect_Initialize() = 0;
  // The text of the entry's text box txtCtl(index).
  virtual QString txtCtlText(int index) const = 0;
  // The search's Go To: chooses the kind's button cat(kind), which runs cat_Click(kind)
  // also when it is chosen already, then the list entry whose item data is fPK (the first
  // entry when none is).
  virtual void ChooseKind(int16_t) {}
  virtual void SelectListRow(int32_t) {}
};

// frmBudget, the three budgets, section button 17.
class BudgetWindow : public SectionWindow {
 public:
  using SectionWindow::SectionWindow;
  int16_t SectionCode() const override { return Sections::kBudget; }
  virtual void cmdEdit_Click() = 0;
  // kind: 0 let the user choose, 1 credit, 2 debit.
  virtual void addTransaction(uint8_t& kind) = 0;
  virtual void cmdDelete_Click() = 0;
  // index: 0 edit, 2 add (choose), 3 add credit, 4 add debit, 6 delete.
  virtual void mnuListitemRC(int16_t& index) = 0;
  virtual void ShowPrivateBudget() = 0;
  // Selects the option button BudgetPrimary(index), which switches to budget index + 1.
  virtual void SelectBudgetPrimary(int16_t index) = 0;
  // The filter check box showCDBW(index) (2 "Public", 3 "Private"): 0 or 1. Setting a
  // value runs the box's click handler.
  virtual int showCDBWValue(int index) const = 0;
  virtual void SetShowCDBWValue(int index, int value) = 0;
  // The frame showBWframe of the "Public" and "Private" boxes.
  virtual void SetShowBWframeVisible(bool visible) = 0;
  virtual void RefreshLV2() = 0;
  // The search's Go To: runs BudgetPrimary_Click(index) when that button is chosen
  // already, else chooses it (which runs the same); sets the month view calDate to the
  // date and reloads the month; selects the row of LV1 whose Tag is fPK (the first row
  // when none is) and scrolls it into view.
  virtual void ClickBudgetPrimary(int16_t) {}
  virtual void ShowMonthOf(double) {}
  virtual void SelectListRow(int32_t) {}
};

namespace Sections {

// Makes (loads) the window of a section; parent is null, the main window adopts it.
using SectionFactory = std::function<SectionWindow*()>;

// Registers the window of a section code (11 to 17); a later registration replaces it.
void RegisterSectionFactory(int16_t code, SectionFactory factory);
// A new window of the section, or null when none is registered.
SectionWindow* CreateSectionWindow(int16_t code);

// The search's Go To in a list view: row k (from 1) is the row whose Tag is fPK, the
// first row when none is; it is selected, and row k + 1 is scrolled into view when
// 2 < k < the number of rows (so it does not end up at the lower edge), else row k.
// Returns the row, or null for an empty list.
QTreeWidgetItem* SelectFoundRow(QTreeWidget* list, int32_t fPK);

}  // namespace Sections
