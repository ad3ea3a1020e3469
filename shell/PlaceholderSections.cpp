#include "shell/PlaceholderSections.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/StoreAccess.h"
#include "shell/frmMDI.h"

namespace PlaceholderSections {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Record(const char* form, const std::string& operation) { Calls().push_back(std::string(form) + "." + operation); }

void Build(QWidget* window, const char* form, const QString& caption) {
  window->setObjectName(form);
  window->setWindowTitle(caption);
  auto* column = new QVBoxLayout(window);
  auto* name = new QLabel(caption, window);
  name->setObjectName("lblSection");
  name->setAlignment(Qt::AlignCenter);
  QFont big = name->font();
  big.setPointSize(20);
  big.setBold(true);
  name->setFont(big);
  auto* note = new QLabel("This section is being built.", window);
  note->setAlignment(Qt::AlignCenter);
  column->addStretch(1);
  column->addWidget(name);
  column->addWidget(note);
  column->addStretch(1);
  Record(form, "Load");
}

void RegisterAll() {
  Sections::RegisterSectionFactory(Sections::kAddress, [] { return new PlaceholderAddress; });
  Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new PlaceholderCalendar; });
  Sections::RegisterSectionFactory(Sections::kDiary, [] { return new PlaceholderDiary; });
  Sections::RegisterSectionFactory(Sections::kMemo, [] { return new PlaceholderNotepad; });
  Sections::RegisterSectionFactory(Sections::kTodo, [] { return new PlaceholderTodo; });
  Sections::RegisterSectionFactory(Sections::kConfidential, [] { return new PlaceholderClassified; });
  Sections::RegisterSectionFactory(Sections::kBudget, [] { return new PlaceholderBudget; });
}

}  // namespace PlaceholderSections

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A section's load shows its menu of the main window.
void ShowMenu(QMenu* frmMDI::*menu) {
  if (frmMDI* mdi = frmMDI::Instance()) frmMDI::SetMenuVisible(mdi->*menu, true);
}

}  // namespace

PlaceholderAddress::PlaceholderAddress() {
  PlaceholderSections::Build(this, "frmAddress", "Address");
  ShowMenu(&frmMDI::mnuAddress);
}
void PlaceholderAddress::mnuAddressDeleteAll(bool& onlyCategory) {
  Record(std::string("mnuAddressDeleteAll(") + TrueFalse(onlyCategory) + ")");
}
void PlaceholderAddress::closeEvent(QCloseEvent* event) {
  Record("Unload");
  AddressWindow::closeEvent(event);
}

PlaceholderCalendar::PlaceholderCalendar() {
  PlaceholderSections::Build(this, "frmCalendar", "Calendar");
  ShowMenu(&frmMDI::mnuCalendar);
}
void PlaceholderCalendar::DrawAppointments() {
  Record(std::string("DrawAppointments(CalReload=") + TrueFalse(Sections::CalReload) + ")");
  Sections::CalReload = false;
}
void PlaceholderCalendar::closeEvent(QCloseEvent* event) {
  Record("Unload");
  CalendarWindow::closeEvent(event);
}

PlaceholderDiary::PlaceholderDiary() { PlaceholderSections::Build(this, "frmDiary", "Diary"); }
void PlaceholderDiary::closeEvent(QCloseEvent* event) {
  PlaceholderSections::Record("frmDiary", "Unload");
  DiaryWindow::closeEvent(event);
}

PlaceholderNotepad::PlaceholderNotepad() {
  PlaceholderSections::Build(this, "frmNotepad", "Memo");
  ShowMenu(&frmMDI::mnuMemo);
}
void PlaceholderNotepad::mnuMemoDeleteAll(bool& onlyCategory) {
  Record(std::string("mnuMemoDeleteAll(") + TrueFalse(onlyCategory) + ")");
}
void PlaceholderNotepad::closeEvent(QCloseEvent* event) {
  Record("Unload");
  NotepadWindow::closeEvent(event);
}

PlaceholderTodo::PlaceholderTodo() {
  PlaceholderSections::Build(this, "frmTodo", "To Do");
  ShowMenu(&frmMDI::mnuTodo);
}
void PlaceholderTodo::closeEvent(QCloseEvent* event) {
  Record("Unload");
  TodoWindow::closeEvent(event);
}

PlaceholderClassified::PlaceholderClassified() {
  PlaceholderSections::Build(this, "frmClassified", "Confidential");
}
void PlaceholderClassified::closeEvent(QCloseEvent* event) {
  Record("Unload");
  ClassifiedWindow::closeEvent(event);
}

PlaceholderBudget::PlaceholderBudget() {
  PlaceholderSections::Build(this, "frmBudget", "Budget");
  ShowMenu(&frmMDI::mnuBudget);
  // The filter boxes of budget 1 as its view flags give them; "Private" only while
  // private records are shown.
  const uint8_t flags = Store()->BudgetViewFlags(0);
  for (int bit = 0; bit < 4; ++bit) showCDBW[bit] = (flags >> bit) & 1;
  if (!Sections::ShowPrivate) showCDBW[3] = 0;
  showBWframeVisible = showCDBW[3] == 1;
}
void PlaceholderBudget::SetShowCDBWValue(int index, int value) {
  if (index >= 0 && index < 4) showCDBW[index] = value;
  Record("showCDBW(" + std::to_string(index) + ")=" + std::to_string(value));
}
void PlaceholderBudget::SetShowBWframeVisible(bool visible) {
  showBWframeVisible = visible;
  Record(std::string("showBWframe.Visible=") + TrueFalse(visible));
}
void PlaceholderBudget::closeEvent(QCloseEvent* event) {
  Record("Unload");
  BudgetWindow::closeEvent(event);
}
