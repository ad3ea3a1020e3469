#pragma once
// Stand-in windows for the sections that are not built yet: each is a plain child window
// with a label naming its section, and shows its menu when it loads. Their operations
// do nothing. A section that is built registers its own window in place of its stand-in.
#include <QString>
#include <string>

#include "shell/Sections.h"

namespace PlaceholderSections {

// Registers a stand-in for every section code 11 to 17.
void RegisterAll();

// Names the window after its form and lays out the label naming its section.
void BuildStandIn(QWidget* window, const char* form, const QString& caption);

}  // namespace PlaceholderSections

class PlaceholderAddress : public AddressWindow {
 public:
  PlaceholderAddress();
  void cmdAdd_Click() override {}
  void cmdEdit_Click() override {}
  void cmdDelete_Click() override {}
  void mnuAddressDeleteAll(bool&) override {}
  void ExportAddressTabDelimited() override {}
  void showListitems() override {}
  void ImportPalmAddressbook() override {}
  void ImportOutlookAddressbook() override {}
  QString showNameText() const override { return {}; }
  void SelectCategory(int32_t) override {}
  void SelectListRow(int32_t) override {}
};

class PlaceholderCalendar : public CalendarWindow {
 public:
  PlaceholderCalendar();
  void mnuNewAppointment() override {}
  void mnuNewAlldayEvent() override {}
  void mnuGotoToday() override {}
  void mnuCalendarRCAppoOpen() override {}
  void mnuCalendarRCAppoDelete() override {}
  void mnuArchive() override {}
  void Import(std::string&) override {}
  void TodoList_DblClick() override {}
  void DrawAppointments() override { Sections::CalReload = false; }
  void SetCalDate(double) override {}
};

class PlaceholderDiary : public DiaryWindow {
 public:
  PlaceholderDiary();
  void ShowDay(double) override {}
};

class PlaceholderNotepad : public NotepadWindow {
 public:
  PlaceholderNotepad();
  void cmdAdd_Click() override {}
  void cmdEdit_Click() override {}
  void cmdDelete_Click() override {}
  void mnuMemoDeleteAll(bool&) override {}
  void listSelect_Initialize() override {}
  void ImportPalmMemopad() override {}
  void SelectCategory(int32_t) override {}
  void SelectListRow(int32_t) override {}
};

class PlaceholderTodo : public TodoWindow {
 public:
  PlaceholderTodo();
  void cmdAdd_Click() override {}
  void mnuTodoEdit() override {}
  void mnuTodoDeleteItem() override {}
  void mnuTodoDeleteCompleted() override {}
  void mnuTodoDeleteAll() override {}
  void mnuCompleted() override {}
  void mnuTodoPriority(int16_t&) override {}
  void showListitems() override {}
  void ImportPalmTodo() override {}
  void SelectCategory(int32_t) override {}
  void SetShowCompleted(bool) override {}
  void SelectListRow(int32_t) override {}
};

class PlaceholderClassified : public ClassifiedWindow {
 public:
  PlaceholderClassified();
  void listSelect_Initialize() override {}
  QString txtCtlText(int) const override { return {}; }
  void ChooseKind(int16_t) override {}
  void SelectListRow(int32_t) override {}
};

class PlaceholderBudget : public BudgetWindow {
 public:
  PlaceholderBudget();
  void cmdEdit_Click() override {}
  void addTransaction(uint8_t&) override {}
  void cmdDelete_Click() override {}
  void mnuListitemRC(int16_t&) override {}
  void ShowPrivateBudget() override {}
  void SelectBudgetPrimary(int16_t) override {}
  // The main window reads and sets the four filter boxes (Credit, Debit, Public,
  // Private) and shows or hides the frame of the last two.
  int showCDBWValue(int index) const override { return (index >= 0 && index < 4) ? showCDBW_[index] : 0; }
  void SetShowCDBWValue(int index, int value) override {
    if (index >= 0 && index < 4) showCDBW_[index] = value;
  }
  void SetShowBWframeVisible(bool) override {}
  void RefreshLV2() override {}
  void ClickBudgetPrimary(int16_t) override {}
  void ShowMonthOf(double) override {}
  void SelectListRow(int32_t) override {}

 private:
  int showCDBW_[4] = {1, 1, 1, 0};
};
