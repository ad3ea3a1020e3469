#pragma once
// Section windows for the main window's tests: each is a plain child window with a label
// naming its section; it shows its menu when it loads and records every operation called
// on it, so that a test can tell which section operation a button or menu item reached.
#include <QString>
#include <string>
#include <vector>

#include "shell/Sections.h"

class QCloseEvent;

namespace RecordingSections {

// Registers a recording window for every section code 11 to 17, in place of whatever
// the program registered.
void RegisterAll();
// Every call the recording windows received, in order, as "form.operation" (e.g.
// "frmAddress.cmdAdd_Click", "frmNotepad.mnuMemoDeleteAll(True)", "frmTodo.Load").
std::vector<std::string>& Calls();

// The body shared by the recording windows: the label and the record of calls.
void Build(QWidget* window, const char* form, const QString& caption);
void Record(const char* form, const std::string& operation);
// A date value as "yyyy-MM-dd", followed by " hh:mm" when it has a time of day.
std::string DateText(double date);

}  // namespace RecordingSections

class RecordingAddress : public AddressWindow {
 public:
  RecordingAddress();
  void cmdAdd_Click() override { Record("cmdAdd_Click"); }
  void cmdEdit_Click() override { Record("cmdEdit_Click"); }
  void cmdDelete_Click() override { Record("cmdDelete_Click"); }
  void mnuAddressDeleteAll(bool& onlyCategory) override;
  void ExportAddressTabDelimited() override { Record("ExportAddressTabDelimited"); }
  void showListitems() override { Record("showListitems"); }
  void ImportPalmAddressbook() override { Record("ImportPalmAddressbook"); }
  void ImportOutlookAddressbook() override { Record("ImportOutlookAddressbook"); }
  QString showNameText() const override { return contactName; }
  void SelectCategory(int32_t categoryId) override { Record("SelectCategory(" + std::to_string(categoryId) + ")"); }
  void SelectListRow(int32_t fPK) override { Record("SelectListRow(" + std::to_string(fPK) + ")"); }
  QString contactName;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { RecordingSections::Record("frmAddress", operation); }
};

class RecordingCalendar : public CalendarWindow {
 public:
  RecordingCalendar();
  void mnuNewAppointment() override { Record("mnuNewAppointment"); }
  void mnuNewAlldayEvent() override { Record("mnuNewAlldayEvent"); }
  void mnuGotoToday() override { Record("mnuGotoToday"); }
  void mnuCalendarRCAppoOpen() override { Record("mnuCalendarRCAppoOpen"); }
  void mnuCalendarRCAppoDelete() override { Record("mnuCalendarRCAppoDelete"); }
  void mnuArchive() override { Record("mnuArchive"); }
  void Import(std::string& source) override { Record("Import(" + source + ")"); }
  void TodoList_DblClick() override { Record("TodoList_DblClick"); }
  void DrawAppointments() override;
  // The date as "yyyy-MM-dd", with " hh:mm" when it has a time of day.
  void SetCalDate(double date) override { Record("SetCalDate(" + RecordingSections::DateText(date) + ")"); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { RecordingSections::Record("frmCalendar", operation); }
};

class RecordingDiary : public DiaryWindow {
 public:
  RecordingDiary();
  void ShowDay(double date) override {
    RecordingSections::Record("frmDiary", "ShowDay(" + RecordingSections::DateText(date) + ")");
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class RecordingNotepad : public NotepadWindow {
 public:
  RecordingNotepad();
  void cmdAdd_Click() override { Record("cmdAdd_Click"); }
  void cmdEdit_Click() override { Record("cmdEdit_Click"); }
  void cmdDelete_Click() override { Record("cmdDelete_Click"); }
  void mnuMemoDeleteAll(bool& onlyCategory) override;
  void listSelect_Initialize() override { Record("listSelect_Initialize"); }
  void ImportPalmMemopad() override { Record("ImportPalmMemopad"); }
  void SelectCategory(int32_t categoryId) override { Record("SelectCategory(" + std::to_string(categoryId) + ")"); }
  void SelectListRow(int32_t fPK) override { Record("SelectListRow(" + std::to_string(fPK) + ")"); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { RecordingSections::Record("frmNotepad", operation); }
};

class RecordingTodo : public TodoWindow {
 public:
  RecordingTodo();
  void cmdAdd_Click() override { Record("cmdAdd_Click"); }
  void mnuTodoEdit() override { Record("mnuTodoEdit"); }
  void mnuTodoDeleteItem() override { Record("mnuTodoDeleteItem"); }
  void mnuTodoDeleteCompleted() override { Record("mnuTodoDeleteCompleted"); }
  void mnuTodoDeleteAll() override { Record("mnuTodoDeleteAll"); }
  void mnuCompleted() override { Record("mnuCompleted"); }
  void mnuTodoPriority(int16_t& index) override { Record("mnuTodoPriority(" + std::to_string(index) + ")"); }
  void showListitems() override { Record("showListitems"); }
  void ImportPalmTodo() override { Record("ImportPalmTodo"); }
  void SelectCategory(int32_t categoryId) override { Record("SelectCategory(" + std::to_string(categoryId) + ")"); }
  void SetShowCompleted(bool show) override { Record(std::string("SetShowCompleted(") + (show ? "True" : "False") + ")"); }
  void SelectListRow(int32_t fPK) override { Record("SelectListRow(" + std::to_string(fPK) + ")"); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { RecordingSections::Record("frmTodo", operation); }
};

class RecordingClassified : public ClassifiedWindow {
 public:
  RecordingClassified();
  void listSelect_Initialize() override { Record("listSelect_Initialize"); }
  QString txtCtlText(int index) const override { return index == 0 ? firstBoxText : QString(); }
  void ChooseKind(int16_t kind) override { Record("ChooseKind(" + std::to_string(kind) + ")"); }
  void SelectListRow(int32_t fPK) override { Record("SelectListRow(" + std::to_string(fPK) + ")"); }
  QString firstBoxText;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { RecordingSections::Record("frmClassified", operation); }
};

class RecordingBudget : public BudgetWindow {
 public:
  RecordingBudget();
  void cmdEdit_Click() override { Record("cmdEdit_Click"); }
  void addTransaction(uint8_t& kind) override { Record("addTransaction(" + std::to_string(kind) + ")"); }
  void cmdDelete_Click() override { Record("cmdDelete_Click"); }
  void mnuListitemRC(int16_t& index) override { Record("mnuListitemRC(" + std::to_string(index) + ")"); }
  void ShowPrivateBudget() override { Record("ShowPrivateBudget"); }
  void SelectBudgetPrimary(int16_t index) override { Record("BudgetPrimary(" + std::to_string(index) + ")"); }
  int showCDBWValue(int index) const override { return (index >= 0 && index < 4) ? showCDBW[index] : 0; }
  void SetShowCDBWValue(int index, int value) override;
  void SetShowBWframeVisible(bool visible) override;
  void RefreshLV2() override { Record("RefreshLV2"); }
  // As the real window: choosing budget index + 1 shows it (CurrentSection 17 + index)
  // unless pinRefusedBudgets holds that index.
  void ClickBudgetPrimary(int16_t index) override;
  void ShowMonthOf(double date) override { Record("ShowMonthOf(" + RecordingSections::DateText(date) + ")"); }
  void SelectListRow(int32_t fPK) override { Record("SelectListRow(" + std::to_string(fPK) + ")"); }
  std::vector<int> pinRefusedBudgets;

  // The four filter boxes (Credit, Debit, Public, Private) and the frame of the last two.
  int showCDBW[4] = {1, 1, 1, 0};
  bool showBWframeVisible = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { RecordingSections::Record("frmBudget", operation); }
};
