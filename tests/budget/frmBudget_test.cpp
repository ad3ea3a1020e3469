// The budget window inside the main window: loading on Budget 1, the switch to Budgets 2
// and 3 behind the PIN, the filter boxes from the view flags, the category filter, the
// column layouts of both lists with the labels under the balance grid, the period labels,
// the layout on resizing, and the transfers of the current transaction.
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QInputDialog>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "budget/frmBudget.h"
#include "platform/twips.h"
#include "shell/HookListview.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmEditCategories.h"
#include "shell/frmMDI.h"
#include "platform/modal.h"
#include "store/GlobalShared.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/db.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

int Twips(int pixels) { return pixels * qve::kTwipsPerPixel; }

QStringList Captions(const QTreeWidget* list) {
  QStringList c;
  for (int i = 0; i < list->columnCount(); ++i) c << list->headerItem()->text(i);
  return c;
}

QList<int> WidthsInTwips(const QTreeWidget* list) {
  QList<int> w;
  for (int i = 0; i < list->columnCount(); ++i) w << Twips(list->columnWidth(i));
  return w;
}

QStringList Entries(const QComboBox* box) {
  QStringList e;
  for (int i = 0; i < box->count(); ++i) e << QString("%1=%2").arg(box->itemText(i)).arg(box->itemData(i).toInt());
  return e;
}

}  // namespace

class frmBudget_test : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowOverFakeStore> main_;

  frmBudget* Budget() const { return main_->mdi->ActiveSection<frmBudget>(); }

  // Opens the budget section from its button.
  frmBudget* Open() {
    main_->mdi->optSection(Sections::kBudget)->click();
    return Budget();
  }

  bool GotoEnabled(int i) const { return main_->mdi->mnuBudgetShowBudget[static_cast<size_t>(i)]->isEnabled(); }

  void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

 private slots:
  void initTestCase() {
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kBudget, [] { return new frmBudget; });
  }

  void init() {
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    Sections::ShowPrivate = false;
    main_ = std::make_unique<MainWindowOverFakeStore>();
    main_->store->calls.clear();
  }

  void cleanup() {
    const std::string problems = main_->messages->problems();
    main_.reset();
    QVERIFY2(problems.empty(), problems.c_str());
  }

  // --- loading ---

  void loadsOnBudgetOne() {
    frmBudget* w = Open();
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QString("BUDGET"));
    QCOMPARE(w->BudgetSection, 17);
    QCOMPARE(int{Sections::CurrentSection}, 17);
    QVERIFY(w->BudgetPrimary[0]->isChecked());
    QVERIFY(main_->mdi->mnuBudget->menuAction()->isVisible());
    QVERIFY(main_->mdi->pBox->isEnabled());
    QVERIFY(!GotoEnabled(0) && GotoEnabled(1) && GotoEnabled(2));
    QCOMPARE(w->calDate->selectedDate(), QDate::currentDate());
    QCOMPARE(w->cboCategories->currentText(), QString("All"));
    QCOMPARE(w->SSTab1->tabText(0), QString("Transactions"));
    QCOMPARE(w->SSTab1->tabText(1), QString("Balance"));
    QCOMPARE(w->ctlFrom->date(), QDate(QDate::currentDate().year(), 1, 1));
    QCOMPARE(w->ctlTo->date(), QDate::currentDate());
    QCOMPARE(w->ctlTo->maximumDate(), QDate(2069, 4, 14));
    QCOMPARE(w->ctlFrom->minimumDate(), QDate(1925, 2, 22));
    QCOMPARE(w->cTimeRange[0]->text(), QString::number(QDate::currentDate().year()));
    QVERIFY(w->cTimeRange[1]->text().startsWith("W "));
    QVERIFY(w->cTimeRange[1]->isHidden() && w->cmdUp[1]->isHidden() && w->cmdDown[1]->isHidden());
    QVERIFY(!w->cTimeRange[0]->isHidden() && w->ctlCalendar->isHidden());
    QVERIFY(main_->store->calls.empty());  // Budget 1 asks no PIN
  }

  // --- the switch behind the PIN ---

  void budgetSwitchWithPin_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pinSections");
    QTest::addColumn<bool>("everyAccess");
    QTest::addColumn<bool>("unlockedBefore");
    QTest::addColumn<int>("answer");   // of the PIN prompt; 0 when none is expected
    QTest::addColumn<int>("shown");    // the SectionCode shown afterwards
    const int b2 = 128, b3 = 256;
    QTest::newRow("budget 2 unprotected") << 1 << 0 << false << false << 0 << 18;
    QTest::newRow("budget 3 unprotected") << 2 << b2 << false << false << 0 << 19;
    QTest::newRow("budget 2 right PIN") << 1 << b2 << false << false << 1 << 18;
    QTest::newRow("budget 3 right PIN") << 2 << b3 << false << false << 1 << 19;
    QTest::newRow("budget 2 wrong PIN") << 1 << b2 << false << false << 2 << 17;
    QTest::newRow("budget 2 cancelled") << 1 << (b2 | b3) << false << false << 3 << 17;
    QTest::newRow("budget 3 cancelled") << 2 << b3 << false << false << 3 << 17;
    QTest::newRow("budget 2 unlocked before") << 1 << b2 << false << true << 0 << 18;
    QTest::newRow("budget 2 every access") << 1 << b2 << true << true << 1 << 18;
    QTest::newRow("budget 2 every access cancelled") << 1 << b2 << true << true << 3 << 17;
  }
  void budgetSwitchWithPin() {
    QFETCH(int, index);
    QFETCH(int, pinSections);
    QFETCH(bool, everyAccess);
    QFETCH(bool, unlockedBefore);
    QFETCH(int, answer);
    QFETCH(int, shown);
    frmBudget* w = Open();
    main_->store->pinSections = pinSections;
    main_->store->pinEveryAccess = everyAccess;
    const int32_t bit = int32_t{1} << (17 + index - 11);
    if (unlockedBefore) Sections::UnlockedSections |= bit;
    if (answer != 0) main_->store->pinAnswers.push_back(answer);

    w->BudgetPrimary[static_cast<size_t>(index)]->click();

    QCOMPARE(main_->store->count("AskPIN"), answer != 0 ? 1 : 0);
    QCOMPARE(w->BudgetSection, shown);
    QCOMPARE(int{Sections::CurrentSection}, shown);
    const int shownIndex = shown - 17;
    QVERIFY(w->BudgetPrimary[static_cast<size_t>(shownIndex)]->isChecked());
    for (int i = 0; i < 3; ++i) QCOMPARE(GotoEnabled(i), i != shownIndex);
    // The bit joins on every entry that was let in, asked or not.
    QCOMPARE((Sections::UnlockedSections & bit) != 0, shown != 17 || unlockedBefore);
  }

  // Once unlocked in this run, the budget opens without a prompt; the main window's
  // "Goto Budget" items run the same switch.
  void unlockedBudgetOpensWithoutPromptAgain() {
    frmBudget* w = Open();
    main_->store->pinSections = 128;
    main_->store->pinAnswers.push_back(1);
    main_->mdi->mnuBudgetShowBudget[1]->trigger();
    QCOMPARE(w->BudgetSection, 18);
    main_->mdi->mnuBudgetShowBudget[0]->trigger();
    QCOMPARE(w->BudgetSection, 17);
    main_->mdi->mnuBudgetShowBudget[1]->trigger();
    QCOMPARE(w->BudgetSection, 18);
    QCOMPARE(main_->store->count("AskPIN"), 1);
    // Leaving the section releases the balance grid; a new entry starts on Budget 1.
    main_->mdi->optSection(0)->click();
    FlushDeletes();
    QCOMPARE(HookListview::HookedWindow(), nullptr);
    QCOMPARE(Open()->BudgetSection, 17);
  }

  // While code fills controls the switch stops after the PIN prompt.
  void skipEventsStopsAfterThePin() {
    frmBudget* w = Open();
    main_->store->pinSections = 256;
    main_->store->pinAnswers.push_back(1);
    Global::SkipEvents = true;
    w->BudgetPrimary_Click(2);
    Global::SkipEvents = false;
    QCOMPARE(main_->store->count("AskPIN"), 1);
    QCOMPARE(w->BudgetSection, 17);
    QCOMPARE(int{Sections::CurrentSection}, 17);
    QCOMPARE(Sections::UnlockedSections & 256, 0);
  }

  // --- filter boxes and the balance layout from the view flags ---

  void filtersAndLayoutFromViewFlags_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("showPrivate");
    QTest::addColumn<QString>("boxes");  // Credit, Debit, Public, Private ticked
    QTest::addColumn<bool>("split");
    QTest::newRow("7, private shown") << 7 << true << "1110" << false;
    QTest::newRow("15, private shown") << 15 << true << "1111" << true;
    QTest::newRow("15, private hidden") << 15 << false << "1110" << false;
    QTest::newRow("private alone, private hidden") << 9 << false << "1010" << false;
    QTest::newRow("debits only, public kept") << 2 << true << "0110" << false;
    QTest::newRow("9, private shown") << 9 << true << "1001" << true;
  }
  void filtersAndLayoutFromViewFlags() {
    QFETCH(int, flags);
    QFETCH(bool, showPrivate);
    QFETCH(QString, boxes);
    QFETCH(bool, split);
    Sections::ShowPrivate = showPrivate;
    main_->store->budgetViewFlags[2] = static_cast<uint8_t>(flags);
    frmBudget* w = Open();
    w->BudgetPrimary[2]->click();
    QCOMPARE(w->BudgetSection, 19);
    QString ticked;
    for (int k = 0; k < 4; ++k) ticked += QString::number(w->showCDBWValue(k));
    QCOMPARE(ticked, boxes);
    QVERIFY(!w->SkipFilterEvents);
    QCOMPARE(!w->showBWframe->isHidden(), split);
    QCOMPARE(w->SplitLayout(), split);
    for (QLabel* header : w->gridHeader) QCOMPARE(!header->isHidden(), split);
    for (int j = 0; j < 9; ++j) QCOMPARE(!w->result[static_cast<size_t>(j)]->isHidden(), split || j % 3 == 0);
    QCOMPARE(w->LV2FullWidth, split ? 10380 : 9345);
  }

  void balanceColumns_data() {
    QTest::addColumn<bool>("split");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("split") << true
                           << QStringList{"Category", "Public", "Private", "TOTAL", "Public", "Private", "TOTAL",
                                          "Public", "Private", "TOTAL"}
                           << QList<int>{1560, 945, 945, 945, 945, 945, 945, 945, 945, 945};
    QTest::newRow("simple") << false
                            << QStringList{"Category", "CREDIT", "", "", "DEBIT", "", "", "BALANCE", "", ""}
                            << QList<int>{3360, 1890, 0, 0, 1890, 0, 0, 1890, 0, 0};
  }
  void balanceColumns() {
    QFETCH(bool, split);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    Sections::ShowPrivate = true;
    main_->store->budgetViewFlags[0] = split ? 15 : 7;
    frmBudget* w = Open();
    QCOMPARE(Captions(w->LV2), captions);
    QCOMPARE(WidthsInTwips(w->LV2), widths);
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(w->LV2));
    // Each result label stands under its column, one border wider; the group headers
    // span three columns each and overlap by a border.
    const int firstLeft = w->result[0]->x();
    int expectedLeft = firstLeft;
    for (int j = 0; j < 9; ++j) {
      const int cw = widths[j + 1];
      QCOMPARE(w->result[static_cast<size_t>(j)]->x(), expectedLeft);
      QCOMPARE(Twips(w->result[static_cast<size_t>(j)]->width()), cw == 0 ? 0 : cw + 15);
      expectedLeft += qve::TwipsToPixels(cw);
    }
    QCOMPARE(w->result[0]->x(), w->LV2->x() + w->LV2->frameWidth() + w->LV2->header()->sectionPosition(1));
    if (split) {
      QCOMPARE(Twips(w->gridHeader[0]->width()), 3 * 945 + 15);
      QCOMPARE(w->gridHeader[0]->x(), firstLeft);
      QCOMPARE(w->gridHeader[1]->x(), w->gridHeader[0]->x() + w->gridHeader[0]->width() - 1);
      QCOMPARE(w->gridHeader[2]->x(), w->gridHeader[1]->x() + w->gridHeader[1]->width() - 1);
      QCOMPARE(w->gridHeader[0]->y() + w->gridHeader[0]->height() - 1, w->LV2->y());
    } else {
      QCOMPARE(w->LV2->y(), 0);
    }
  }

  void transactionColumns_data() {
    QTest::addColumn<bool>("showPrivate");
    QTest::addColumn<int>("privWidth");
    QTest::addColumn<int>("fullWidth");
    QTest::newRow("private shown") << true << 570 << 9810 + 420;
    QTest::newRow("private hidden") << false << 0 << 9240 + 420;
  }
  void transactionColumns() {
    QFETCH(bool, showPrivate);
    QFETCH(int, privWidth);
    QFETCH(int, fullWidth);
    Sections::ShowPrivate = showPrivate;
    frmBudget* w = Open();
    QCOMPARE(Captions(w->LV1), (QStringList{"Date", "Item", "Credit", "Debit", "Payment", "Priv", "Biz-Partner",
                                            "Note", "Category", "-"}));
    QCOMPARE(WidthsInTwips(w->LV1), (QList<int>{1080, 2400, 945, 945, 900, privWidth, 1200, 570, 1200, 0}));
    QCOMPARE(w->LV1FullWidth, fullWidth);
    QCOMPARE(w->LV1->headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, int{Qt::AlignRight});
    QCOMPARE(w->LV1->headerItem()->textAlignment(5) & Qt::AlignHorizontal_Mask, int{Qt::AlignHCenter});
    // Wide enough: the list shows all its columns, the sums stand under Credit and Debit.
    QCOMPARE(Twips(w->LV1->width()), fullWidth);
    QCOMPARE(Twips(w->lblSollHaben[0]->x() - w->LV1->x()), 1080 + 2400 + 15);
    QCOMPARE(Twips(w->lblSollHaben[1]->x() - w->LV1->x()), 1080 + 2400 + 945 + 15);
    QCOMPARE(w->lblSollHaben[0]->y(), w->LV1->y() + w->LV1->height() + 3);
    // The buttons end at the list's right edge.
    QCOMPARE(w->cmdEdit->x() + w->cmdEdit->width(), w->LV1->x() + w->LV1->width());
    QCOMPARE(w->cmdDelete->x() + w->cmdDelete->width(), w->cmdEdit->x());
    QCOMPARE(w->cmdAdd[1]->x() + w->cmdAdd[1]->width() + 6, w->cmdDelete->x());
  }

  // The main window's private switch reaches the Private box and the balance layout.
  void privateSwitchOfTheMainWindow() {
    main_->store->budgetViewFlags[0] = 15;
    frmBudget* w = Open();
    QVERIFY(!w->SplitLayout());
    Sections::ShowPrivate = true;
    main_->mdi->HideShow();
    QCOMPARE(w->showCDBWValue(3), 1);
    QVERIFY(w->SplitLayout());
    QCOMPARE(w->LV2->columnCount(), 10);
    QCOMPARE(w->LV2->headerItem()->text(2), QString("Private"));
    Sections::ShowPrivate = false;
    main_->mdi->HideShow();
    QCOMPARE(w->showCDBWValue(3), 0);
    QVERIFY(w->showBWframe->isHidden());
    QCOMPARE(w->LV2->headerItem()->text(1), QString("CREDIT"));
  }

  void periodLabels() {
    frmBudget* w = Open();
    QStringList captions;
    for (QLabel* label : w->cPeriod) captions << label->text();
    QCOMPARE(captions, (QStringList{"YEAR", "JAN - JUN", "JUL - DEC", "Q1", "Q2", "Q3", "Q4", "J", "F", "M", "A",
                                    "M", "J", "J", "A", "S", "O", "N", "D", "YEAR TO DATE", "DAY", "WEEK",
                                    "TOTAL"}));
    // Six rows overlapping by a border: widths w + 15, w / 2 + 15, w / 4 + 15, w / 12 + 15.
    QCOMPARE(Twips(w->cPeriod[0]->width()), 2895);
    QCOMPARE(Twips(w->cPeriod[1]->width()), 1455);
    QCOMPARE(Twips(w->cPeriod[3]->width()), 735);
    QCOMPARE(Twips(w->cPeriod[7]->width()), 255);
    QCOMPARE(Twips(w->cPeriod[20]->width()), 975);
    QCOMPARE(Twips(w->cPeriod[8]->x() - w->cPeriod[7]->x()), 240);
    QCOMPARE(Twips(w->cPeriod[19]->y() - w->cPeriod[0]->y()), 4 * 225);
    QCOMPARE(w->cmdDown[0]->x() + w->cmdDown[0]->width(), w->cTimeRange[0]->x());
    QCOMPARE(w->cmdUp[0]->x(), w->cTimeRange[0]->x() + w->cTimeRange[0]->width());
  }

  // A main window narrower than 656 pixels leaves every control where it was.
  void narrowMainWindowKeepsTheLayout() {
    frmBudget* w = Open();
    const QRect tab = w->SSTab1->geometry();
    const QRect list = w->LV1->geometry();
    const QRect edit = w->cmdEdit->geometry();
    main_->mdi->resize(640, 900);
    w->Form_Resize();
    QCOMPARE(w->SSTab1->geometry(), tab);
    QCOMPARE(w->LV1->geometry(), list);
    QCOMPARE(w->cmdEdit->geometry(), edit);
    // Wide enough to lay out, but with a tab narrower than the list: the list fits the
    // tab with the margin on both sides, and the buttons end at its right edge.
    main_->mdi->resize(680, 900);
    QCoreApplication::processEvents();
    w->Form_Resize();
    const int m = w->LV1->x();
    QVERIFY(w->LV1->width() < qve::TwipsToPixels(w->LV1FullWidth));
    QCOMPARE(w->LV1->x() + w->LV1->width(), w->SSTab1->width() - m);
  }

  // --- the category filter and the current transaction, on a real file ---

  void categoryFilterAndCurrentTransaction() {
    StoreFile file;
    QVERIFY(file.created());
    file.openAsMain();
    LoadRandomKeyPool();
    {
      QListWidget editor;
      CATEGORIES::ListControl box(&editor);
      box.AddItem("rent", 4);
      box.AddItem("Food", 2);
      QVERIFY(CATEGORIES::SaveCategories(box, 18));
    }
    frmBudget* w = Open();
    QCOMPARE(Entries(w->cboCategories), (QStringList{"All=-1", "Unfiled=0"}));
    w->BudgetPrimary[1]->click();
    QCOMPARE(Entries(w->cboCategories), (QStringList{"All=-1", "Food=2", "rent=4", "Unfiled=0"}));
    QCOMPARE(w->cboCategories->currentText(), QString("All"));

    // A new transaction takes the filter's category; "All" gives Unfiled.
    w->ClearTransaction();
    QCOMPARE(w->CurrentTransaction.category, int16_t{0});
    QCOMPARE(w->CurrentTransaction.key, -1);
    QCOMPARE(w->CurrentTransaction.date, QDate::currentDate());
    w->cboCategories->setCurrentIndex(2);
    w->ClearTransaction();
    QCOMPARE(w->CurrentTransaction.category, int16_t{4});

    // Stored in the budget shown; a row of another budget is refused with message 16.
    w->CurrentTransaction.amount = Money::Currency::FromCents(995);
    QVERIFY(w->SaveTransaction());
    const int32_t key = w->CurrentTransaction.key;
    QCOMPARE(RowsOfSection(18).size(), size_t{1});
    w->BudgetPrimary[2]->click();
    main_->messages->expect("Update impossible");
    QVERIFY(!w->SaveTransaction());
    QCOMPARE(RowsOfSection(19).size(), size_t{0});

    // A row that has gone: message 31, and the current transaction stays as it was.
    QVERIFY(w->LoadTransaction(key));
    QCOMPARE(w->CurrentTransaction.amount, Money::Currency::FromCents(995));
    file.deleteRows("fPK=" + std::to_string(key));
    main_->messages->expect("No record found");
    QVERIFY(!w->LoadTransaction(key));
    QCOMPARE(w->CurrentTransaction.key, key);
    QVE_VERIFY_SCRIPT(*main_->messages);
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // The Public/Private frame of the budget menu: showing it asks the passphrase.
  void showPrivateBudgetAsksThePassphrase() {
    frmBudget* w = Open();
    QVERIFY(w->showBWframe->isHidden());
    main_->store->passphraseAnswers = {0, 1};
    w->ShowPrivateBudget();
    QVERIFY(w->showBWframe->isHidden());
    QCOMPARE(main_->mdi->mnuBudgetShowPrivate->text(), QString("Show Private"));
    w->ShowPrivateBudget();
    QVERIFY(!w->showBWframe->isHidden());
    QCOMPARE(main_->mdi->mnuBudgetShowPrivate->text(), QString("Hide Private"));
    w->ShowPrivateBudget();
    QVERIFY(w->showBWframe->isHidden());
    QCOMPARE(main_->store->count("VerifyPassphrase(False)"), 2);
  }

  // The "..." button: the category editor for the budget shown; afterwards the filter
  // shows the new category, or "Unfiled" when none was made.
  void categoryEditorChoosesTheNewCategory_data() {
    QTest::addColumn<QString>("typed");  // the new category's name; empty: none made
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("closed without a new one") << "" << "Unfiled" << QStringList{"All=-1", "Cars=1", "Unfiled=0"};
    QTest::newRow("new category") << "Bike" << "Bike" << QStringList{"All=-1", "Bike=2", "Cars=1", "Unfiled=0"};
  }
  void categoryEditorChoosesTheNewCategory() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, entries);
    StoreFile file;
    QVERIFY(file.created());
    file.openAsMain();
    LoadRandomKeyPool();
    {
      QListWidget list;
      CATEGORIES::ListControl box(&list);
      box.AddItem("Cars", 1);
      QVERIFY(CATEGORIES::SaveCategories(box, 18));
    }
    frmBudget* w = Open();
    w->BudgetPrimary[1]->click();
    int editors = 0;
    qve::SetModalDriver([&](QWidget* form) {
      if (auto* editor = qobject_cast<frmEditCategories*>(form)) {
        ++editors;
        QCOMPARE(Global::CategorySection, 18);
        if (!typed.isEmpty()) editor->cmdNew_Click();
        editor->cmdOK_Click();
      } else if (auto* input = qobject_cast<QInputDialog*>(form)) {
        input->setTextValue(typed);
        input->accept();
      }
    });
    w->cmdEditCat->click();
    qve::SetModalDriver(nullptr);
    QCOMPARE(editors, 1);
    QCOMPARE(Entries(w->cboCategories), entries);
    QCOMPARE(w->cboCategories->currentText(), shown);
    QVE_VERIFY_SCRIPT(*main_->messages);
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }
};

QVE_TEST_MAIN(frmBudget_test)
#include "frmBudget_test.moc"
