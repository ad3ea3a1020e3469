#include "support/recording_sections.h"

#include <QCloseEvent>
#include <algorithm>

#include "platform/variant.h"
#include "shell/PlaceholderSections.h"
#include "shell/StoreAccess.h"
#include "shell/frmMDI.h"

namespace RecordingSections {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Record(const char* form, const std::string& operation) { Calls().push_back(std::string(form) + "." + operation); }

std::string DateText(double date) {
  const QDateTime at = qve::SerialToDateTime(date);
  const QString format = at.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm");
  return at.toString(format).toStdString();
}

void Build(QWidget* window, const char* form, const QString& caption) {
  PlaceholderSections::BuildStandIn(window, form, caption);
  Record(form, "Load");
}

void RegisterAll() {
  Sections::RegisterSectionFactory(Sections::kAddress, [] { return new RecordingAddress; });
  Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new RecordingCalendar; });
  Sections::RegisterSectionFactory(Sections::kDiary, [] { return new RecordingDiary; });
  Sections::RegisterSectionFactory(Sections::kMemo, [] { return new RecordingNotepad; });
  Sections::RegisterSectionFactory(Sections::kTodo, [] { return new RecordingTodo; });
  Sections::RegisterSectionFactory(Sections::kConfidential, [] { return new RecordingClassified; });
  Sections::RegisterSectionFactory(Sections::kBudget, [] { return new RecordingBudget; });
}

}  // namespace RecordingSections

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A section's load shows its menu of the main window.
void ShowMenu(QMenu* frmMDI::*menu) {
  if (frmMDI* mdi = frmMDI::Instance()) frmMDI::SetMenuVisible(mdi->*menu, true);
}

}  // namespace

RecordingAddress::RecordingAddress() {
  RecordingSections::Build(this, "frmAddress", "Address");
  ShowMenu(&frmMDI::mnuAddress);
}
void RecordingAddress::mnuAddressDeleteAll(bool& onlyCategory) {
  Record(std::string("mnuAddressDeleteAll(") + TrueFalse(onlyCategory) + ")");
}
void RecordingAddress::closeEvent(QCloseEvent* event) {
  Record("Unload");
  AddressWindow::closeEvent(event);
}

RecordingCalendar::RecordingCalendar() {
  RecordingSections::Build(this, "frmCalendar", "Calendar");
  ShowMenu(&frmMDI::mnuCalendar);
}
void RecordingCalendar::DrawAppointments() {
  Record(std::string("DrawAppointments(CalReload=") + TrueFalse(Sections::CalReload) + ")");
  Sections::CalReload = false;
}
void RecordingCalendar::closeEvent(QCloseEvent* event) {
  Record("Unload");
  CalendarWindow::closeEvent(event);
}

RecordingDiary::RecordingDiary() { RecordingSections::Build(this, "frmDiary", "Diary"); }
void RecordingDiary::closeEvent(QCloseEvent* event) {
  RecordingSections::Record("frmDiary", "Unload");
  DiaryWindow::closeEvent(event);
}

RecordingNotepad::RecordingNotepad() {
  RecordingSections::Build(this, "frmNotepad", "Memo");
  ShowMenu(&frmMDI::mnuMemo);
}
void RecordingNotepad::mnuMemoDeleteAll(bool& onlyCategory) {
  Record(std::string("mnuMemoDeleteAll(") + TrueFalse(onlyCategory) + ")");
}
void RecordingNotepad::closeEvent(QCloseEvent* event) {
  Record("Unload");
  NotepadWindow::closeEvent(event);
}

RecordingTodo::RecordingTodo() {
  RecordingSections::Build(this, "frmTodo", "To Do");
  ShowMenu(&frmMDI::mnuTodo);
}
void RecordingTodo::closeEvent(QCloseEvent* event) {
  Record("Unload");
  TodoWindow::closeEvent(event);
}

RecordingClassified::RecordingClassified() {
  RecordingSections::Build(this, "frmClassified", "Confidential");
}
void RecordingClassified::closeEvent(QCloseEvent* event) {
  Record("Unload");
  ClassifiedWindow::closeEvent(event);
}

RecordingBudget::RecordingBudget() {
  RecordingSections::Build(this, "frmBudget", "Budget");
  ShowMenu(&frmMDI::mnuBudget);
  // The filter boxes of budget 1 as its view flags give them; "Private" only while
  // private records are shown.
  const uint8_t flags = Store()->BudgetViewFlags(0);
  for (int bit = 0; bit < 4; ++bit) showCDBW[bit] = (flags >> bit) & 1;
  if (!Sections::ShowPrivate) showCDBW[3] = 0;
  showBWframeVisible = showCDBW[3] == 1;
}
void RecordingBudget::SetShowCDBWValue(int index, int value) {
  if (index >= 0 && index < 4) showCDBW[index] = value;
  Record("showCDBW(" + std::to_string(index) + ")=" + std::to_string(value));
}
void RecordingBudget::SetShowBWframeVisible(bool visible) {
  showBWframeVisible = visible;
  Record(std::string("showBWframe.Visible=") + TrueFalse(visible));
}
void RecordingBudget::ClickBudgetPrimary(int16_t index) {
  Record("ClickBudgetPrimary(" + std::to_string(index) + ")");
  const bool refused = std::find(pinRefusedBudgets.begin(), pinRefusedBudgets.end(), index) != pinRefusedBudgets.end();
  Sections::CurrentSection = static_cast<uint8_t>(Sections::kBudget + (refused ? 0 : index));
}
void RecordingBudget::closeEvent(QCloseEvent* event) {
  Record("Unload");
  BudgetWindow::closeEvent(event);
}
