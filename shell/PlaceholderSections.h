#pragma once
// Stand-in windows for the sections that are not built yet: each is a plain child window
// with a label naming its section; it shows its menu when it loads and records every
// operation called on it, so that every button and menu item can be worked.
#include <QString>
#include <string>
#include <vector>

#include "shell/Sections.h"

class QCloseEvent;

namespace PlaceholderSections {

// Registers a stand-in for every section code 11 to 17.
void RegisterAll();
// Every call the stand-ins received, in order, as "form.operation" (e.g.
// "frmAddress.cmdAdd_Click", "frmNotepad.mnuMemoDeleteAll(True)", "frmTodo.Load").
std::vector<std::string>& Calls();

// The body shared by the stand-ins: the label and the record of calls.
void Build(QWidget* window, const char* form, const QString& caption);
void Record(const char* form, const std::string& operation);

}  // namespace PlaceholderSections

class PlaceholderAddress : public AddressWindow {
 public:
  PlaceholderAddress();
  void cmdAdd_Click() override { Record("cmdAdd_Click"); }
  void cmdEdit_Click() override { Record("cmdEdit_Click"); }
  void cmdDelete_Click() override { Record("cmdDelete_Click"); }
  void mnuAddressDeleteAll(bool& onlyCategory) override;
  void ExportAddressTabDelimited() override { Record("ExportAddressTabDelimited"); }
  void showListitems() override { Record("showListitems"); }
  void ImportPalmAddressbook() override { Record("ImportPalmAddressbook"); }
  void ImportOutlookAddressbook() override { Record("ImportOutlookAddressbook"); }
  QString showNameText() const override { return contactName; }
  QString contactName;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { PlaceholderSections::Record("frmAddress", operation); }
};

class PlaceholderCalendar : public CalendarWindow {
 public:
  PlaceholderCalendar();
  void mnuNewAppointment() override { Record("mnuNewAppointment"); }
  void mnuNewAlldayEvent() override { Record("mnuNewAlldayEvent"); }
  void mnuGotoToday() override { Record("mnuGotoToday"); }
  void mnuCalendarRCAppoOpen() override { Record("mnuCalendarRCAppoOpen"); }
  void mnuCalendarRCAppoDelete() override { Record("mnuCalendarRCAppoDelete"); }
  void mnuArchive() override { Record("mnuArchive"); }
  void Import(std::string& source) override { Record("Import(" + source + ")"); }
  void TodoList_DblClick() override { Record("TodoList_DblClick"); }
  void DrawAppointments() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { PlaceholderSections::Record("frmCalendar", operation); }
};

class PlaceholderDiary : public DiaryWindow {
 public:
  PlaceholderDiary();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class PlaceholderNotepad : public NotepadWindow {
 public:
  PlaceholderNotepad();
  void cmdAdd_Click() override { Record("cmdAdd_Click"); }
  void cmdEdit_Click() override { Record("cmdEdit_Click"); }
  void cmdDelete_Click() override { Record("cmdDelete_Click"); }
  void mnuMemoDeleteAll(bool& onlyCategory) override;
  void listSelect_Initialize() override { Record("listSelect_Initialize"); }
  void ImportPalmMemopad() override { Record("ImportPalmMemopad"); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { PlaceholderSections::Record("frmNotepad", operation); }
};

class PlaceholderTodo : public TodoWindow {
 public:
  PlaceholderTodo();
  void cmdAdd_Click() override { Record("cmdAdd_Click"); }
  void mnuTodoEdit() override { Record("mnuTodoEdit"); }
  void mnuTodoDeleteItem() override { Record("mnuTodoDeleteItem"); }
  void mnuTodoDeleteCompleted() override { Record("mnuTodoDeleteCompleted"); }
  void mnuTodoDeleteAll() override { Record("mnuTodoDeleteAll"); }
  void mnuCompleted() override { Record("mnuCompleted"); }
  void mnuTodoPriority(int16_t& index) override { Record("mnuTodoPriority(" + std::to_string(index) + ")"); }
  void showListitems() override { Record("showListitems"); }
  void ImportPalmTodo() override { Record("ImportPalmTodo"); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { PlaceholderSections::Record("frmTodo", operation); }
};

class PlaceholderClassified : public ClassifiedWindow {
 public:
  PlaceholderClassified();
  void listSelect_Initialize() override { Record("listSelect_Initialize"); }
  QString txtCtlText(int index) const override { return index == 0 ? firstBoxText : QString(); }
  QString firstBoxText;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { PlaceholderSections::Record("frmClassified", operation); }
};

class PlaceholderBudget : public BudgetWindow {
 public:
  PlaceholderBudget();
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

  // The four filter boxes (Credit, Debit, Public, Private) and the frame of the last two.
  int showCDBW[4] = {1, 1, 1, 0};
  bool showBWframeVisible = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static void Record(const std::string& operation) { PlaceholderSections::Record("frmBudget", operation); }
};
