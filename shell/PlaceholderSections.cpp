#include "shell/PlaceholderSections.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/StoreAccess.h"
#include "shell/frmMDI.h"

namespace {

// The stand-in's label, and its menu of the main window shown.
void Build(QWidget* window, const char* form, const QString& caption, QMenu* frmMDI::*menu = nullptr) {
  PlaceholderSections::BuildStandIn(window, form, caption);
  if (frmMDI* mdi = frmMDI::Instance(); mdi && menu) frmMDI::SetMenuVisible(mdi->*menu, true);
}

}  // namespace

namespace PlaceholderSections {

void BuildStandIn(QWidget* window, const char* form, const QString& caption) {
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

PlaceholderAddress::PlaceholderAddress() { Build(this, "frmAddress", "Address", &frmMDI::mnuAddress); }

PlaceholderCalendar::PlaceholderCalendar() { Build(this, "frmCalendar", "Calendar", &frmMDI::mnuCalendar); }

PlaceholderDiary::PlaceholderDiary() { Build(this, "frmDiary", "Diary"); }

PlaceholderNotepad::PlaceholderNotepad() { Build(this, "frmNotepad", "Memo", &frmMDI::mnuMemo); }

PlaceholderTodo::PlaceholderTodo() { Build(this, "frmTodo", "To Do", &frmMDI::mnuTodo); }

PlaceholderClassified::PlaceholderClassified() { Build(this, "frmClassified", "Confidential"); }

PlaceholderBudget::PlaceholderBudget() {
  Build(this, "frmBudget", "Budget", &frmMDI::mnuBudget);
  // The filter boxes of budget 1 as its view flags give them; "Private" only while
  // private records are shown.
  const uint8_t flags = Store()->BudgetViewFlags(0);
  for (int bit = 0; bit < 4; ++bit) showCDBW_[bit] = (flags >> bit) & 1;
  if (!Sections::ShowPrivate) showCDBW_[3] = 0;
}
