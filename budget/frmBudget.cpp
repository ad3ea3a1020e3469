#include "budget/frmBudget.h"

#include "budget/frmEditBudget.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/msgbox.h"
#include "shell/HookListview.h"
#include "shell/StoreAccess.h"
#include "shell/frmMDI.h"
#include "shell/frmEditCategories.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/dbKeys.h"

namespace {

constexpr int kMsgUpdateImpossible = 16;
constexpr int kMsgNoRecordFound = 31;

// BudgetViewFlags bits, which are also the indexes of the filter boxes.
constexpr int kViewPublic = 2;
constexpr int kViewPrivate = 3;

// The main window's PIN bit of a section: 2 ^ (SectionCode - 11).
int32_t SectionBit(int32_t section) { return int32_t{1} << (section - Sections::kAddress); }

}  // namespace

frmBudget::frmBudget() {
  setObjectName("frmBudget");
  setWindowTitle("BUDGET");
  frmMDI* main = frmMDI::Instance();
  if (main != nullptr) main->OutlookBarEnabled(false);
  InitRecordFields();
  BudgetSection = 0;
  BuildControls();  // the period selector is laid out in here as well
  ConnectEvents();
  // "Budget 1" is chosen as designed, so choosing it runs no switch: run it directly.
  ChooseBudgetPrimary(0);
  if (BudgetSection == 0) BudgetPrimary_Click(0);
  // The balance grid's columns keep their widths and it shows no context menu.
  LV2Handle = LV2;
  HookListview::Hook(LV2Handle);
  if (main != nullptr) {
    main->OutlookBarEnabled(true);
    frmMDI::SetMenuVisible(main->mnuBudget, true);
  }
}

frmBudget::~frmBudget() { HookListview::Unhook(LV2Handle); }

void frmBudget::closeEvent(QCloseEvent* event) {
  // The unload reads and writes no row; it only releases the grid.
  HookListview::Unhook(LV2Handle);
  BudgetWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------------------
// The budget switch

void frmBudget::ChooseBudgetPrimary(int16_t index) {
  if (index < 0 || index > 2) return;
  QPushButton* button = BudgetPrimary[static_cast<size_t>(index)];
  if (button->isChecked()) return;
  button->setChecked(true);  // its toggled signal runs the switch
}

void frmBudget::SelectBudgetPrimary(int16_t index) { ChooseBudgetPrimary(index); }

void frmBudget::BudgetPrimary_Click(int16_t index) {
  if (index < 0 || index > 2) return;
  const int32_t section = BudgetRecord::kFirstBudget + index;
  const int32_t bit = SectionBit(section);
  if (index > 0) {
    StoreAccess* store = Store();
    const bool gated = (store->PinSections() & bit) != 0;
    if (gated && (store->PinEveryAccess() || (Sections::UnlockedSections & bit) == 0) && store->AskPIN() != 1) {
      // A wrong or cancelled PIN shows Budget 1 instead.
      ChooseBudgetPrimary(0);
      return;
    }
  }
  if (Global::SkipEvents) return;  // the PIN has been asked all the same
  if (index > 0) Sections::UnlockedSections |= bit;
  BudgetSection = section;
  Sections::CurrentSection = static_cast<uint8_t>(section);

  FillCategoryFilter(static_cast<int16_t>(section));
  calDate->setSelectedDate(QDate::currentDate());

  SkipFilterEvents = true;
  const uint8_t flags = ViewFlags();
  for (int k = 0; k < 4; ++k) showCDBW[static_cast<size_t>(k)]->setChecked(((flags >> k) & 1) != 0);
  // "Private" is ticked only while private records are shown, as the main window's private
  // switch sets it; else showing them later would leave it unchanged, the frame hidden and
  // the balance in its simple layout. Of the pair one stays ticked.
  if (!Sections::ShowPrivate) showCDBW[kViewPrivate]->setChecked(false);
  if (!showCDBW[kViewPublic]->isChecked() && !showCDBW[kViewPrivate]->isChecked()) {
    showCDBW[kViewPublic]->setChecked(true);
  }
  showBWframe->setVisible(showCDBW[kViewPrivate]->isChecked() && Sections::ShowPrivate);
  SkipFilterEvents = false;

  EnableGotoBudgetItems();
  InitLV1Columns();
  RefreshList();
  InitLV2Columns();
  cPeriod_Click(kPeriodYearToDate);
}

uint8_t frmBudget::ViewFlags() const {
  if (BudgetSection < BudgetRecord::kFirstBudget || BudgetSection > BudgetRecord::kLastBudget) return 0;
  return Store()->BudgetViewFlags(BudgetIndex());
}

void frmBudget::EnableGotoBudgetItems() {
  frmMDI* main = frmMDI::Instance();
  if (main == nullptr) return;
  for (int i = 0; i < 3; ++i) main->mnuBudgetShowBudget[static_cast<size_t>(i)]->setEnabled(i != BudgetIndex());
}

// ---------------------------------------------------------------------------------------
// Filters

void frmBudget::FillCategoryFilter(int16_t section) {
  const bool wasFilling = SkipFilterEvents;
  SkipFilterEvents = true;  // filling raises no reload
  cboCategories->clear();
  CATEGORIES::FillCategoryList(cboCategories, static_cast<uint8_t>(section), true, true, false);
  SkipFilterEvents = wasFilling;
}

void frmBudget::cboCategories_Click() {
  if (SkipFilterEvents) return;
  RefreshList();
}

int frmBudget::showCDBWValue(int index) const {
  if (index < 0 || index > 3) return 0;
  return showCDBW[static_cast<size_t>(index)]->isChecked() ? 1 : 0;
}

void frmBudget::SetShowCDBWValue(int index, int value) {
  if (index < 0 || index > 3) return;
  // A changed value runs the box's click handling through its toggled signal.
  showCDBW[static_cast<size_t>(index)]->setChecked(value != 0);
}

void frmBudget::SetShowBWframeVisible(bool visible) { showBWframe->setVisible(visible); }

void frmBudget::ShowPrivateBudget() {
  frmMDI* main = frmMDI::Instance();
  if (showBWframe->isVisible()) {
    showBWframe->setVisible(false);
  } else if (Store()->VerifyPassphrase(false)) {
    showBWframe->setVisible(true);
  }
  if (main != nullptr) main->mnuBudgetShowPrivate->setText(showBWframe->isVisible() ? "Hide Private" : "Show Private");
}

// ---------------------------------------------------------------------------------------
// Menu items of the list and the commands of the transactions

void frmBudget::mnuListitemRC(int16_t& index) {
  uint8_t kind = 0;
  switch (index) {
    case 0: cmdEdit_Click(); break;
    case 2: case 3: case 4:
      kind = static_cast<uint8_t>(index - 2);
      addTransaction(kind);
      break;
    case 6: cmdDelete_Click(); break;
    default: break;
  }
}

void frmBudget::RefreshLV2() {
  InitLV2Columns();
  RefreshResults();
}

// ---------------------------------------------------------------------------------------
// The current transaction

void frmBudget::InitRecordFields() { RecordFields = BudgetRecord::FieldTable(); }

void frmBudget::ClearTransaction() {
  CurrentTransaction = BudgetRecord::ClearTransaction(CATEGORIES::GetListItemData(cboCategories), QDate::currentDate());
}

bool frmBudget::LoadTransaction(int32_t key) {
  if (BudgetRecord::LoadTransaction(key, CurrentTransaction, RecordFields)) return true;
  // The row has gone meanwhile: say so and show what is stored now.
  qve::MsgBox(LanguageUS::GetText(kMsgNoRecordFound), qve::vbOKOnly);
  RefreshList();
  return false;
}

void frmBudget::ReadTransaction(qve::dao::Recordset& rs) { BudgetRecord::ReadTransaction(rs, CurrentTransaction, RecordFields); }

bool frmBudget::SaveTransaction() {
  const auto saved = BudgetRecord::SaveTransaction(CurrentTransaction, static_cast<int16_t>(BudgetSection),
                                                   db::CurrentUser.Number, RecordFields);
  if (saved == BudgetRecord::SaveResult::Stored) return true;
  qve::MsgBox(LanguageUS::GetText(kMsgUpdateImpossible), qve::vbOKOnly);
  return false;
}

void frmBudget::cmdEditCat_Click() {
  Global::CategorySection = BudgetSection;
  FillCategoryFilter(static_cast<int16_t>(BudgetSection));
  frmEditCategories::ShowModal(this);
  FillCategoryFilter(static_cast<int16_t>(BudgetSection));
  // The new category, "Unfiled" when none was made, "All" for a number no longer listed;
  // only a changed choice reloads the list.
  const int index = CONTROLS::ListIndexFromItemData(cboCategories, qve::Variant(Global::NewCategoryId));
  if (index >= 0) cboCategories->setCurrentIndex(index);
}
