// Go To of the dialog "Find": the hit's section opened through the main window's section
// switch, then the section's own category, kind, date or budget and the hit's row chosen.
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "shell/Sections.h"
#include "shell/frmFind.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/Startvariables.h"

namespace {

// The date part of a date value kept with a hit's text; no value gives none.
bool DatePart(const QVariant& value, double* day) {
  if (!value.isValid()) return false;
  *day = std::trunc(value.toDouble());
  return true;
}

// Opens section n: runs the switch directly when its button is down already, else presses
// the button, which runs the same. True when the main window shows the section then.
bool OpenSection(frmMDI* mdi, int16_t n) {
  QToolButton* button = mdi->optSection(n);
  if (button != nullptr && button->isChecked()) {
    mdi->optSection_Click(n);
  } else {
    mdi->SelectOptSection(n);
  }
  if (n == Sections::kBudget) {
    return Sections::CurrentSection >= Sections::kBudget && Sections::CurrentSection <= Sections::kBudget + 2;
  }
  return Sections::CurrentSection == n;
}

void GotoBudget(frmMDI* mdi, int b, int32_t fPK, const QVariant& specDate) {
  auto* w = mdi->ActiveSection<BudgetWindow>();
  if (w == nullptr) return;
  w->ClickBudgetPrimary(static_cast<int16_t>(b - 1));
  if (Sections::CurrentSection != Sections::kBudget + b - 1) return;  // the budget's PIN was refused
  constexpr int kPrivateBox = 3;
  if (w->showCDBWValue(kPrivateBox) == 0 && Sections::ShowPrivate) w->SetShowCDBWValue(kPrivateBox, 1);
  double day = 0;
  if (DatePart(specDate, &day)) w->ShowMonthOf(day);
  w->SelectListRow(fPK);
}

}  // namespace

void frmFind::LV_DblClick() {
  if (LV->topLevelItemCount() > 0 && LV->isEnabled()) cmdGoto_Click();
}

void frmFind::cmdGoto_Click() {
  if (searching_ || LV->topLevelItemCount() == 0) return;
  cmdGoto->setEnabled(false);
  // The selected row; the first one until the user selects another.
  QTreeWidgetItem* row = LV->currentItem() != nullptr ? LV->currentItem() : LV->topLevelItem(0);
  const int32_t fPK = row->data(0, Qt::UserRole).toString().toInt();
  const QString section = row->text(0);
  const QVariant itemDate = row->data(1, Qt::UserRole);
  const QVariant specDate = row->data(2, Qt::UserRole);
  done(QDialog::Accepted);
  GotoHit(fPK, section, itemDate, specDate);
}

void frmFind::GotoHit(int32_t fPK, const QString& section, const QVariant& itemDate, const QVariant& specDate) {
  frmMDI* mdi = frmMDI::Instance();
  if (mdi == nullptr) return;
  double day = 0;
  if (section == SectionCaption(0)) {
    if (!OpenSection(mdi, Sections::kAddress)) return;
    if (auto* w = mdi->ActiveSection<AddressWindow>()) {
      w->SelectCategory(CATEGORIES::GetRecordCategory(fPK));
      w->SelectListRow(fPK);
    }
  } else if (section == SectionCaption(1)) {
    Startvariables::InitialCalView = 0;  // the day view
    if (!OpenSection(mdi, Sections::kCalendar)) return;
    auto* w = mdi->ActiveSection<CalendarWindow>();
    if (w != nullptr && DatePart(specDate, &day)) w->SetCalDate(day);
  } else if (section == SectionCaption(2)) {
    Startvariables::InitialDiaryView = 0;  // one day
    if (!OpenSection(mdi, Sections::kDiary)) return;
    auto* w = mdi->ActiveSection<DiaryWindow>();
    if (w != nullptr && DatePart(itemDate, &day)) w->ShowDay(day);
  } else if (section == SectionCaption(3)) {
    if (!OpenSection(mdi, Sections::kMemo)) return;
    if (auto* w = mdi->ActiveSection<NotepadWindow>()) {
      w->SelectCategory(CATEGORIES::GetRecordCategory(fPK));
      w->SelectListRow(fPK);
    }
  } else if (section == SectionCaption(4)) {
    if (!OpenSection(mdi, Sections::kTodo)) return;
    if (auto* w = mdi->ActiveSection<TodoWindow>()) {
      w->SelectCategory(CATEGORIES::GetRecordCategory(fPK));
      w->SetShowCompleted(true);
      w->showListitems();
      w->SelectListRow(fPK);
    }
  } else if (section == SectionCaption(5)) {
    if (!OpenSection(mdi, Sections::kConfidential)) return;
    if (auto* w = mdi->ActiveSection<ClassifiedWindow>()) {
      // The kind is stored where the other sections store the category.
      w->ChooseKind(CATEGORIES::GetRecordCategory(fPK));
      w->SelectListRow(fPK);
    }
  } else if (section == SectionCaption(6) || section == SectionCaption(7) || section == SectionCaption(8)) {
    const int b = section.right(1).toInt();
    Startvariables::InitialBudgetDisplay = static_cast<uint8_t>(b);
    if (!OpenSection(mdi, Sections::kBudget)) return;
    GotoBudget(mdi, b, fPK, specDate);
  }
}
