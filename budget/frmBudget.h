#pragma once
// The budget section: three budgets ("Budget 1" to "Budget 3", sections 17 to 19) shown one
// at a time, the switch between them behind the PIN, a page of the month's transactions
// with its category and credit/debit/public/private filters, and a page of the balance by
// category over a period, with the column layouts of both lists and the layout on
// resizing. Geometry is designed in twips.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "budget/BudgetBalance.h"
#include "budget/BudgetRecord.h"
#include "shell/Sections.h"

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class frmEditBudget;

class frmBudget : public BudgetWindow {
 public:
  // One column of a list view: caption, width in twips, alignment.
  struct Column {
    const char* caption;
    int width;
    Qt::Alignment alignment;
  };

  // Pages of SSTab1.
  static constexpr int kPageTransactions = 0;
  static constexpr int kPageBalance = 1;
  // Below this main window width (pixels) or height (twips) the layout stays as it is.
  static constexpr int kMinLayoutWidthPixels = 656;
  static constexpr int kMinLayoutHeightTwips = 470;
  // The period "YEAR TO DATE" of the period selector.
  static constexpr int kPeriodYearToDate = 19;

  // The window's load.
  frmBudget();
  ~frmBudget() override;

  // --- operations the main window calls ---
  void cmdEdit_Click() override;
  void addTransaction(uint8_t& kind) override;
  void cmdDelete_Click() override;
  void mnuListitemRC(int16_t& index) override;
  void ShowPrivateBudget() override;
  void SelectBudgetPrimary(int16_t index) override;
  int showCDBWValue(int index) const override;
  void SetShowCDBWValue(int index, int value) override;
  void SetShowBWframeVisible(bool visible) override;
  void RefreshLV2() override;
  void ClickBudgetPrimary(int16_t index) override;
  void ShowMonthOf(double date) override;
  void SelectListRow(int32_t fPK) override;

  // --- the budget switch and the filters ---
  // Switches to budget index + 1 (index 0 to 2), asking the PIN for budgets 2 and 3.
  void BudgetPrimary_Click(int16_t index);
  // Chooses the option button; runs the switch unless it was chosen already.
  void ChooseBudgetPrimary(int16_t index);
  void FillCategoryFilter(int16_t section);
  void cboCategories_Click();
  void cmdEditCat_Click();
  void showCDBW_Click(int16_t index);
  void calDate_Click();

  // --- column layouts ---
  void InitLV1Columns();
  void InitLV2Columns();
  void ColumnsResize2();
  // The split balance layout (public, private and total columns) is shown.
  bool SplitLayout() const;

  // --- the current transaction (moved between a row and the window) ---
  void InitRecordFields();
  void ClearTransaction();
  // Reads the row of that key; when it has gone, message 31 and the list is reloaded,
  // and false is returned.
  bool LoadTransaction(int32_t key);
  void ReadTransaction(qve::dao::Recordset& rs);
  // Stores the current transaction in the budget shown; false after message 16 when its
  // key belongs to a row of another section.
  bool SaveTransaction();

  // --- the month's list ---
  // The query of the month's rows: category -1 for all, cd and bw the sums of the ticked
  // boxes of each pair (1 + 2), lo and hi the date codes of the month.
  static std::string TransactionListQuery(int32_t section, int32_t category, int cd, int bw, int32_t lo, int32_t hi);
  // Reloads the month's transactions of the chosen filters.
  void RefreshList();
  void LoadTransactionList();
  void FillTransactionItem(QTreeWidgetItem* item);
  void SumListColumns();
  // The category's name in the filter list; "Unfiled" for one it lacks.
  QString CategoryName(int32_t category) const;
  void LV1_ColumnClick(int column);
  void LV1_DblClick();
  void LV1_MouseDown(const QPoint& at);
  QTreeWidgetItem* SelectedRow() const;

  // --- the balance ---
  // Recomputes the balance of the chosen period.
  void RefreshResults();
  void ComputeCategoryTotals();
  void FillSummaryRow(QTreeWidgetItem* item, size_t k);
  // Private and total sums are written: the split layout shows private records and the
  // "Private" box is ticked.
  bool PrivateSumsShown() const;

  // --- the period selector ---
  // The Click of a period label (index 0 to 22).
  void cPeriod_Click(int16_t index);
  void cmdUp_Click(int index);
  void cmdDown_Click(int index);
  void StepYear(int s);
  void StepWeek(int s);
  void ctlCalendar_DateClick();
  void ctlFrom_Change();
  void ctlTo_Change();
  // The year label as a number, when it is one; the year of a period choice.
  std::optional<int> YearLabel() const;
  int PeriodYear() const;
  // The chosen period, the Tag of Pointer.
  int ChosenPeriod() const;

  // --- the exchanges with the editor ---
  void TransactionToForm(frmEditBudget& editor);
  void FormToTransaction(const frmEditBudget& editor);

  // Layout on resizing and on a change of page.
  void Form_Resize();

  // Window variables.
  int32_t BudgetSection = 0;
  bool SkipFilterEvents = false;
  int32_t LV1FullWidth = 0;  // twips
  int32_t LV2FullWidth = 0;  // twips
  QPointer<QWidget> LV2Handle;  // the balance grid while it is locked
  BudgetRecord::Transaction CurrentTransaction;
  BudgetRecord::FieldTable RecordFields;
  BudgetBalance::Totals Balance;  // of the last computation
  // The list's sort key and order after a click on a heading; -1 until then.
  int SortColumn = -1;
  Qt::SortOrder SortOrder = Qt::AscendingOrder;
  bool SkipPeriodEvents = false;  // set while the selector sets the pickers

  static const std::array<Column, 10> kLV1Columns;
  static const std::array<Column, 10> kLV2SplitColumns;
  static const std::array<Column, 10> kLV2SimpleColumns;

  // Controls.
  QLabel* Titel = nullptr;
  QWidget* BudgetFrame = nullptr;
  std::array<QPushButton*, 3> BudgetPrimary{};
  QButtonGroup* BudgetPrimaryGroup = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QWidget* pageTransactions = nullptr;
  QWidget* pageBalance = nullptr;
  QComboBox* cboCategories = nullptr;
  QPushButton* cmdEditCat = nullptr;
  QCalendarWidget* calDate = nullptr;
  QWidget* showCDframe = nullptr;
  QWidget* showBWframe = nullptr;
  std::array<QCheckBox*, 4> showCDBW{};
  std::array<QPushButton*, 2> cmdAdd{};
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdEdit = nullptr;
  QTreeWidget* LV1 = nullptr;
  std::array<QLabel*, 2> lblSollHaben{};
  QWidget* dateFrame = nullptr;
  std::array<QLabel*, 23> cPeriod{};
  std::array<QLabel*, 2> cTimeRange{};
  std::array<QPushButton*, 2> cmdDown{};
  std::array<QPushButton*, 2> cmdUp{};
  QLabel* Pointer = nullptr;
  QCalendarWidget* ctlCalendar = nullptr;
  QDateEdit* ctlFrom = nullptr;
  QLabel* lblFromTo = nullptr;
  QDateEdit* ctlTo = nullptr;
  QComboBox* ctlPayment = nullptr;
  QWidget* resultFrame = nullptr;
  QTreeWidget* LV2 = nullptr;
  std::array<QLabel*, 3> gridHeader{};
  std::array<QLabel*, 9> result{};
  QCheckBox* recordChanged = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildTransactionsPage();
  void BuildBalancePage();
  void BuildPeriodSelector();
  void ConnectEvents();
  // The budget's BudgetViewFlags byte.
  uint8_t ViewFlags() const;
  int16_t BudgetIndex() const { return static_cast<int16_t>(BudgetSection - BudgetRecord::kFirstBudget); }
  void EnableGotoBudgetItems();
  std::unique_ptr<frmEditBudget> NewEditor();
  void ApplyMonthViewRule();
  // Selects the row of that key, the first row when none has it.
  void SelectRowOf(int32_t key);
  // Stores the current transaction after an exchange and lets the list and the balance
  // follow; a private one is selected only while private records are shown, unless asked.
  void StoreEdited(bool selectAlways);
  void SetPeriodDates(const QDate& from, const QDate& to, bool toFirst);
  void ApplyColumns(QTreeWidget* list, const std::array<Column, 10>& columns, int privWidth = -1);
};
