// The budget window on a file of stored transactions: the month's list (its query, rows,
// filters, footers and sorting), the balance by category in both layouts, and the period
// selector driving the pickers and the balance.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <map>
#include <memory>

#include "budget/BudgetPeriod.h"
#include "budget/frmBudget.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

using Money::Currency;

namespace {

constexpr int16_t kBudget1 = 17;

struct Planted {
  QDate date;
  int16_t cdbw;
  int64_t scaled;
  const char* description;
  int16_t category = 0;
  int16_t payment = 0;
  const char* partner = "";
  const char* note = "";
};

int32_t Plant(const Planted& p, int16_t section = kBudget1) {
  BudgetRecord::Transaction t;
  t.date = p.date;
  t.cdbw = p.cdbw;
  t.isPrivate = (p.cdbw & BudgetRecord::kPrivateBit) != 0;
  t.amount = Currency::FromScaled(p.scaled);
  t.description = p.description;
  t.category = p.category;
  t.paymentKind = p.payment;
  t.partner = p.partner;
  t.note = p.note;
  t.hasNote = !t.note.empty();
  BudgetRecord::FieldTable fields;
  BudgetRecord::SaveTransaction(t, section, 1, fields);
  return t.key;
}

QStringList Column(const QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

QStringList Row(const QTreeWidgetItem* item) {
  QStringList texts;
  for (int i = 0; i < item->columnCount(); ++i) texts << item->text(i);
  return texts;
}

QStringList Sorted(QStringList list) {
  list.sort();
  return list;
}

// The month of March 2024 in Budget 1 (Food 1, Rent 2), with rows around it.
const Planted kMarch[] = {
    {{2024, 3, 5}, 0, 10000000, "Salary", 1, 2, "ACME", "monthly"},  // 1,000.00
    {{2024, 3, 5}, 1, 9000050, "Rent", 2, 1},                        // 900.005 shows 900.01
    {{2024, 3, 10}, 2, 200000, "Gift", 1},                           // private credit 20.00
    {{2024, 3, 20}, 1, 50, "Bread", 2, 0},                            // 0.005 shows 0.01
    {{2024, 3, 31}, 1, 50, "Old", 99, 11},                            // a gone category and payment kind
    {{2024, 4, 1}, 0, 10000, "April"},
    {{2024, 2, 29}, 0, 10000, "February"},
};

}  // namespace

class frmBudgetLists_test : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowOverFakeStore> main_;
  std::unique_ptr<StoreFile> file;

  frmBudget* Open() {
    main_->mdi->optSection(Sections::kBudget)->click();
    return main_->mdi->ActiveSection<frmBudget>();
  }

  std::map<QString, int32_t> keys;  // of the March rows, by description

  void PlantMarch() {
    for (const Planted& p : kMarch) keys[p.description] = Plant(p);
  }

  frmBudget* OpenOnMarch() {
    PlantMarch();
    frmBudget* w = Open();
    w->calDate->setSelectedDate(QDate(2024, 3, 15));
    w->calDate_Click();
    return w;
  }

  void SetBoxes(frmBudget* w, const QString& ticked) {
    w->SkipFilterEvents = true;
    for (int k = 0; k < 4; ++k) w->SetShowCDBWValue(k, ticked[k] == '1' ? 1 : 0);
    w->SkipFilterEvents = false;
    w->RefreshList();
  }

 private slots:
  void initTestCase() {
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kBudget, [] { return new frmBudget; });
  }

  void init() {
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    Sections::ShowPrivate = false;
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    file->openAsMain();
    LoadRandomKeyPool();
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    box.AddItem("Rent", 2);
    box.AddItem("Food", 1);
    QVERIFY(CATEGORIES::SaveCategories(box, kBudget1));
    main_ = std::make_unique<MainWindowOverFakeStore>();
  }

  void cleanup() {
    const std::string problems = main_->messages->problems();
    main_.reset();
    file.reset();
    QVERIFY2(problems.empty(), problems.c_str());
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // --- the month's list ---

  void listQuery_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("cd");
    QTest::addColumn<int>("bw");
    QTest::addColumn<QString>("sql");
    QTest::newRow("all four, All") << -1 << 3 << 3
        << "SELECT * FROM tt WHERE fSec=17 And (fR3 Between 100 And 200) ORDER BY fR3 WITH OWNERACCESS OPTION;";
    QTest::newRow("Debit and Private alone") << -1 << 2 << 2
        << "SELECT * FROM tt WHERE fSec=17 And (fR3 Between 100 And 200) And (((fR1 Mod 4) Mod 2) =1)  And "
           "(((fR1 Mod 4) \\ 2) =1)  ORDER BY fR3 WITH OWNERACCESS OPTION;";
    QTest::newRow("Credit and Public alone, a category") << 4 << 1 << 1
        << "SELECT * FROM tt WHERE fSec=17 And fG1 = 4 And (fR3 Between 100 And 200) And (((fR1 Mod 4) Mod 2) =0)  "
           "And (((fR1 Mod 4) \\ 2) =0)  ORDER BY fR3 WITH OWNERACCESS OPTION;";
  }
  void listQuery() {
    QFETCH(int, category);
    QFETCH(int, cd);
    QFETCH(int, bw);
    QFETCH(QString, sql);
    QCOMPARE(QString::fromStdString(frmBudget::TransactionListQuery(17, category, cd, bw, 100, 200)), sql);
  }

  // The rows of the month, each column as listed, and footers that sum what is shown.
  void monthRowsAndFooters() {
    Sections::ShowPrivate = false;
    frmBudget* w = OpenOnMarch();
    QCOMPARE(Sorted(Column(w->LV1, 1)), (QStringList{"Bread", "Old", "Rent", "Salary"}));
    const QTreeWidgetItem* salary = w->LV1->findItems("Salary", Qt::MatchExactly, 1).front();
    QCOMPARE(Row(salary), (QStringList{"3/5/2024", "Salary", "1,000.00", " ", "Bank Transfer", " ", "ACME", "N", "Food", "045356"}));
    const QTreeWidgetItem* old = w->LV1->findItems("Old", Qt::MatchExactly, 1).front();
    QCOMPARE(Row(old), (QStringList{"3/31/2024", "Old", " ", "0.01", "All", " ", "", " ", "Unfiled", "045382"}));
    QCOMPARE(w->LV1->findItems("Bread", Qt::MatchExactly, 1).front()->text(4), QString("Unfiled"));
    QCOMPARE(w->LV1->findItems("Rent", Qt::MatchExactly, 1).front()->text(3), QString("900.01"));
    // 900.01 + 0.01 + 0.01 as listed, not the exact 900.0150.
    QCOMPARE(w->lblSollHaben[0]->text(), QString("1000.00 "));
    QCOMPARE(w->lblSollHaben[1]->text(), QString("900.03 "));
    QVERIFY(!w->cmdEdit->isHidden() && !w->cmdDelete->isHidden());
    // The tag is the row's key.
    QCOMPARE(salary->data(0, Qt::UserRole).toString(), QString::number(keys["Salary"]));
  }

  void filters_data() {
    QTest::addColumn<QString>("boxes");  // Credit, Debit, Public, Private
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("debit");
    QTest::newRow("all four") << "1111" << -1 << QStringList{"Bread", "Gift", "Old", "Rent", "Salary"} << "1020.00 " << "900.03 ";
    QTest::newRow("debits") << "0111" << -1 << QStringList{"Bread", "Old", "Rent"} << "0.00 " << "900.03 ";
    QTest::newRow("private") << "1101" << -1 << QStringList{"Gift"} << "20.00 " << "0.00 ";
    QTest::newRow("public credits") << "1010" << -1 << QStringList{"Salary"} << "1000.00 " << "0.00 ";
    QTest::newRow("Food") << "1111" << 1 << QStringList{"Gift", "Salary"} << "1020.00 " << "0.00 ";
    QTest::newRow("Unfiled lists a gone category as such only by name") << "1111" << 0 << QStringList{} << "0.00 " << "0.00 ";
  }
  void filters() {
    QFETCH(QString, boxes);
    QFETCH(int, category);
    QFETCH(QStringList, items);
    QFETCH(QString, credit);
    QFETCH(QString, debit);
    Sections::ShowPrivate = true;
    frmBudget* w = OpenOnMarch();
    w->SkipFilterEvents = true;
    w->cboCategories->setCurrentIndex(w->cboCategories->findData(category));
    w->SkipFilterEvents = false;
    SetBoxes(w, boxes);
    QCOMPARE(Sorted(Column(w->LV1, 1)), items);
    QCOMPARE(w->lblSollHaben[0]->text(), credit);
    QCOMPARE(w->lblSollHaben[1]->text(), debit);
  }

  // Of each pair one box stays ticked.
  void pairsKeepOneBoxTicked() {
    Sections::ShowPrivate = true;
    frmBudget* w = OpenOnMarch();
    SetBoxes(w, "1011");
    w->showCDBW[0]->click();  // Credit off while Debit is off
    QCOMPARE(w->showCDBWValue(0), 0);
    QCOMPARE(w->showCDBWValue(1), 1);
    QCOMPARE(Sorted(Column(w->LV1, 1)), (QStringList{"Bread", "Old", "Rent"}));
    w->showCDBW[3]->click();  // Private off while Public is on
    QCOMPARE(w->showCDBWValue(2), 1);
    w->showCDBW[2]->click();  // Public off while Private is off
    QCOMPARE(w->showCDBWValue(3), 1);
    QCOMPARE(Column(w->LV1, 1), QStringList{});
  }

  // Private rows pass the query but are not listed while private records are hidden.
  void privateRowsNeedShowPrivate() {
    Plant({{2024, 5, 9}, 2, 10000, "Hidden"});
    Sections::ShowPrivate = false;
    frmBudget* w = Open();
    SetBoxes(w, "1111");
    w->calDate->setSelectedDate(QDate(2024, 5, 1));
    w->calDate_Click();
    QCOMPARE(w->LV1->topLevelItemCount(), 0);
    QVERIFY(!w->cmdEdit->isHidden() && !w->cmdDelete->isHidden());
    QCOMPARE(w->lblSollHaben[0]->text(), QString("0.00 "));
    // An empty month: no buttons.
    w->calDate->setSelectedDate(QDate(2024, 6, 1));
    w->calDate_Click();
    QVERIFY(w->cmdEdit->isHidden() && w->cmdDelete->isHidden());
    QCOMPARE(w->lblSollHaben[1]->text(), QString("0.00 "));
  }

  // Amount columns sort by amount; "Date" stays ascending; the order holds over reloads.
  void sorting() {
    Sections::ShowPrivate = true;
    Plant({{2024, 3, 1}, 0, 9000000, "Nine hundred"});
    frmBudget* w = OpenOnMarch();
    SetBoxes(w, "1111");
    w->LV1->header()->sectionClicked(2);  // Credit
    QCOMPARE(Column(w->LV1, 2).mid(0, 4), (QStringList{"1,000.00", "900.00", "20.00", " "}));
    w->RefreshList();
    QCOMPARE(Column(w->LV1, 2).mid(0, 4), (QStringList{"1,000.00", "900.00", "20.00", " "}));
    w->LV1->header()->sectionClicked(3);  // Debit
    QCOMPARE(Column(w->LV1, 3).mid(0, 3), (QStringList{"900.01", "0.01", "0.01"}));
    for (int click = 0; click < 2; ++click) {
      w->LV1->header()->sectionClicked(0);  // Date, twice: still ascending
      const QStringList days = Column(w->LV1, 9);
      QStringList ascending = days;
      ascending.sort();
      QCOMPARE(days, ascending);
    }
    w->LV1->header()->sectionClicked(1);
    QCOMPARE(Column(w->LV1, 1).front(), QString("Bread"));
  }

  // --- the balance ---

  void balance_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("showPrivate");
    QTest::addColumn<bool>("privateBox");
    QTest::addColumn<QStringList>("food");  // the Food row
    QTest::addColumn<QStringList>("results");
    QTest::newRow("split") << 15 << true << true
        << QStringList{"Food", "1000.00", "20.00", "1020.00", "0.00", "50.00", "50.00", "1000.00", "-30.00", "970.00"}
        << QStringList{"1000.00 ", "20.00 ", "1020.00 ", "900.02 ", "50.00 ", "950.02 ", "99.99 ", "-30.00 ", "69.99 "};
    QTest::newRow("simple") << 7 << true << true
        << QStringList{"Food", "1000.00", "", "", "0.00", "", "", "1000.00", "", ""}
        << QStringList{"1000.00 ", "", "", "900.02 ", "", "", "99.99 ", "", ""};
    QTest::newRow("split, Private cleared") << 15 << true << false
        << QStringList{"Food", "1000.00", "", "", "0.00", "", "", "1000.00", "", ""}
        << QStringList{"1000.00 ", "", "", "900.02 ", "", "", "99.99 ", "", ""};
    QTest::newRow("private records hidden") << 15 << false << true
        << QStringList{"Food", "1000.00", "", "", "0.00", "", "", "1000.00", "", ""}
        << QStringList{"1000.00 ", "", "", "900.02 ", "", "", "99.99 ", "", ""};
  }
  void balance() {
    QFETCH(int, flags);
    QFETCH(bool, showPrivate);
    QFETCH(bool, privateBox);
    QFETCH(QStringList, food);
    QFETCH(QStringList, results);
    Plant({{2024, 3, 12}, 3, 500000, "Private debit", 1});  // 50.00
    Sections::ShowPrivate = showPrivate;
    main_->store->budgetViewFlags[0] = static_cast<uint8_t>(flags);
    frmBudget* w = OpenOnMarch();
    w->SkipFilterEvents = true;
    w->SetShowCDBWValue(3, privateBox ? 1 : 0);
    w->SkipFilterEvents = false;
    w->cTimeRange[0]->setText("2024");
    w->cPeriod_Click(BudgetPeriod::kFirstMonth + 2);  // March
    QCOMPARE(Column(w->LV2, 0), (QStringList{"Food", "Rent", "Unfiled"}));
    QCOMPARE(Row(w->LV2->topLevelItem(0)), food);
    QStringList shown;
    for (QLabel* label : w->result) shown << label->text();
    QCOMPARE(shown, results);
    // The gone category's debit is in the Unfiled row.
    QCOMPARE(w->LV2->topLevelItem(2)->text(4), QString("0.01"));
  }

  // --- the period selector in the window ---

  void periodChoiceSetsPickersAndBalance() {
    Plant({{2004, 7, 15}, 0, 123456, "Summer"});
    frmBudget* w = Open();
    w->cTimeRange[0]->setText("2004");
    QTest::mouseClick(w->cPeriod[5], Qt::LeftButton);
    QCOMPARE(w->ctlFrom->date(), QDate(2004, 7, 1));
    QCOMPARE(w->ctlTo->date(), QDate(2004, 9, 30));
    QCOMPARE(w->Pointer->property("Tag").toString(), QString("5"));
    QCOMPARE(w->Pointer->text(), QString("Q3"));
    QCOMPARE(w->Pointer->geometry(), w->cPeriod[5]->geometry());
    QCOMPARE(w->result[0]->text(), QString("12.35 "));
    // A year step works February out afresh: 29 days in 2004 again.
    w->cPeriod_Click(BudgetPeriod::kFirstMonth + 1);
    w->cmdUp[0]->click();
    QCOMPARE(w->ctlTo->date(), QDate(2005, 2, 28));
    QCOMPARE(w->cTimeRange[0]->text(), QString("2005"));
    w->cmdDown[0]->click();
    QCOMPARE(w->ctlTo->date(), QDate(2004, 2, 29));
    // A label that is no number: the current year.
    w->cTimeRange[0]->setText("");
    w->cPeriod_Click(BudgetPeriod::kYear);
    QCOMPARE(w->ctlFrom->date(), QDate(QDate::currentDate().year(), 1, 1));
    // TOTAL sums everything stored.
    w->cPeriod_Click(BudgetPeriod::kTotal);
    QCOMPARE(w->result[0]->text(), QString("12.35 "));
  }

  void dayAndWeekControls() {
    frmBudget* w = Open();
    w->cPeriod_Click(BudgetPeriod::kDay);
    QVERIFY(w->ctlTo->isHidden() && w->lblFromTo->isHidden() && w->cTimeRange[0]->isHidden());
    QVERIFY(!w->ctlCalendar->isHidden());
    QCOMPARE(w->ctlFrom->date(), QDate::currentDate());
    w->ctlCalendar->setSelectedDate(QDate(2010, 6, 3));
    QCOMPARE(w->ctlFrom->date(), QDate(2010, 6, 3));
    QCOMPARE(w->ctlTo->date(), QDate(2010, 6, 3));
    QCOMPARE(w->cTimeRange[0]->text(), QString("2010"));
    // A later From drags To along; an earlier one widens the period.
    w->ctlFrom->setDate(QDate(2010, 6, 9));
    QCOMPARE(w->ctlTo->date(), QDate(2010, 6, 9));
    w->ctlFrom->setDate(QDate(2010, 6, 1));
    QCOMPARE(w->ctlTo->date(), QDate(2010, 6, 9));
    w->ctlTo->setDate(QDate(2010, 5, 1));
    QCOMPARE(w->ctlFrom->date(), QDate(2010, 5, 1));

    w->cPeriod_Click(BudgetPeriod::kWeek);
    QVERIFY(!w->cTimeRange[1]->isHidden() && !w->cmdUp[1]->isHidden() && w->ctlCalendar->isHidden());
    QVERIFY(!w->ctlTo->isHidden());
    const QDate to = w->ctlTo->date();
    w->cmdUp[1]->click();
    QCOMPARE(w->ctlFrom->date().daysTo(w->ctlTo->date()), 6);
    QVERIFY(w->ctlFrom->date() > to);
  }
};

QVE_TEST_MAIN(frmBudgetLists_test)
#include "frmBudgetLists_test.moc"
