// The transaction editor alone (the amount box, the messages of OK and Esc, Ctrl+Enter,
// the CREDIT/DEBIT buttons) and the budget window's exchanges with it on a real file:
// adding with each preset, the stored row selected again and the balance following,
// editing, deleting, and a category that has gone.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "budget/BudgetPeriod.h"
#include "budget/frmBudget.h"
#include "budget/frmEditBudget.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmEditCategories.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using Money::Currency;

namespace {

constexpr int16_t kBudget1 = 17;

int32_t Plant(const QDate& date, int16_t cdbw, int64_t scaled, const char* description, int16_t category = 0) {
  BudgetRecord::Transaction t;
  t.date = date;
  t.cdbw = cdbw;
  t.isPrivate = (cdbw & BudgetRecord::kPrivateBit) != 0;
  t.amount = Currency::FromScaled(scaled);
  t.description = description;
  t.category = category;
  BudgetRecord::FieldTable fields;
  BudgetRecord::SaveTransaction(t, kBudget1, 1, fields);
  return t.key;
}

BudgetRecord::Transaction Stored(int32_t key) {
  BudgetRecord::Transaction t;
  BudgetRecord::FieldTable fields;
  if (!BudgetRecord::LoadTransaction(key, t, fields)) t.key = 0;
  return t;
}

QStringList Items(const QTreeWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(1);
  return texts;
}

QString SelectedItem(const QTreeWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? QString() : selected.front()->text(1);
}

// What the editor looked like when it was shown.
struct Seen {
  int chosen = -2;
  bool fieldsShown = false;
  int bigWidthTwips = 0;
  QString category;
  QString amount;
};

}  // namespace

class frmEditBudget_test : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowOverFakeStore> main_;
  std::unique_ptr<StoreFile> file;

  frmBudget* Open() {
    main_->mdi->optSection(Sections::kBudget)->click();
    return main_->mdi->ActiveSection<frmBudget>();
  }

  frmBudget* OpenOn(const QDate& day) {
    frmBudget* w = Open();
    w->calDate->setSelectedDate(day);
    w->calDate_Click();
    w->cTimeRange[0]->setText(QString::number(day.year()));
    w->cPeriod_Click(BudgetPeriod::kYear);
    return w;
  }

  // Works each shown editor with `work`, which ends it (or not).
  void Drive(const std::function<void(frmEditBudget*)>& work, Seen* seen = nullptr) {
    qve::SetModalDriver([work, seen](QWidget* form) {
      auto* editor = qobject_cast<frmEditBudget*>(form);
      if (editor == nullptr) return;
      if (seen != nullptr) {
        seen->chosen = editor->ChosenCD();
        seen->fieldsShown = !editor->EditBudgetFrame->isHidden();
        seen->category = editor->cboCategory->currentText();
        seen->amount = editor->ctlAmount->text();
        if (seen->chosen >= 0) seen->bigWidthTwips = editor->ctlCD[static_cast<size_t>(seen->chosen)]->width() * qve::kTwipsPerPixel;
      }
      work(editor);
    });
  }

  // Enters a transaction and accepts it.
  static std::function<void(frmEditBudget*)> Enter(const QDate& date, const QString& amount, const QString& text,
                                                   bool isPrivate = false) {
    return [=](frmEditBudget* e) {
      if (e->ChosenCD() < 0) e->ctlCD[0]->click();
      e->ctlXDate->setDate(date);
      e->ctlAmount->setText(amount);
      e->ctlSubject->setText(text);
      if (isPrivate) e->ctlBW->click();
      e->cmdOK_Click();
    };
  }

 private slots:
  void initTestCase() {
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kBudget, [] { return new frmBudget; });
  }

  void init() {
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    Sections::ShowPrivate = true;
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    file->openAsMain();
    LoadRandomKeyPool();
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    box.AddItem("Food", 1);
    QVERIFY(CATEGORIES::SaveCategories(box, kBudget1));
    main_ = std::make_unique<MainWindowOverFakeStore>();
  }

  void cleanup() {
    qve::SetModalDriver(nullptr);
    const std::string problems = main_->messages->problems();
    main_.reset();
    file.reset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(problems.empty(), problems.c_str());
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // --- the editor alone ---

  void amountBoxKeepsNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a letter") << "en_US" << "12a" << "12";
    QTest::newRow("an exponent") << "en_US" << "1e3" << "13";
    QTest::newRow("decimals") << "en_US" << "0.5" << "0.5";
    QTest::newRow("a comma as the decimal sign") << "de_DE" << "0,5" << "0,5";
    QTest::newRow("a point where the comma is the sign") << "de_DE" << "7x" << "7";
  }
  void amountBoxKeepsNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLocale::setDefault(QLocale(locale));
    QCheckBox changed;
    frmEditBudget e(nullptr, &changed);
    e.PresetCD(0);
    QVERIFY(ShowActive(&e));  // the activation reads the decimal sign
    e.ctlAmount->clear();
    changed.setChecked(false);
    TypeText(&e, typed);
    QCOMPARE(e.ctlAmount->text(), kept);
    QCOMPARE(e.ctlAmount->cursorPosition(), int(kept.size()));
    QVERIFY(changed.isChecked());
  }

  void okChecksTheAmount_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");  // expected box, empty for none
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("empty") << "" << "No valid amount" << int(qve::vbOK) << false;
    QTest::newRow("no number") << "1.2.3" << "No valid amount" << int(qve::vbOK) << false;
    QTest::newRow("zero, Cancel") << "0.00" << "Amount = 0! Accept?" << int(qve::vbCancel) << false;
    QTest::newRow("zero, OK") << "0.00" << "Amount = 0! Accept?" << int(qve::vbOK) << true;
    QTest::newRow("an amount") << "1,234.50" << "" << 0 << true;
  }
  void okChecksTheAmount() {
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QCheckBox changed;
    frmEditBudget e(nullptr, &changed);
    e.PresetCD(1);
    e.show();
    e.ctlAmount->setText(amount);
    changed.setChecked(true);
    if (!message.isEmpty()) main_->messages->expect(message.toStdString(), answer);
    e.cmdOK_Click();
    QCOMPARE(e.isHidden(), closed);
    QVERIFY(changed.isChecked());  // OK itself changes nothing
    QCOMPARE(e.ctlAmount->text(), amount);
    QVE_VERIFY_SCRIPT(*main_->messages);
  }

  void escAsksOnlyAfterAChange() {
    QCheckBox changed;
    frmEditBudget e(nullptr, &changed);
    e.PresetCD(0);
    e.show();
    e.cmdEsc_Click();  // nothing changed: no question
    QVERIFY(e.isHidden());
    QCOMPARE(e.result(), int(QDialog::Rejected));

    e.show();
    e.ctlSubject->setText("changed");
    QVERIFY(changed.isChecked());
    main_->messages->expect("Discard changes?", qve::vbNo);
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(e.isVisible());
    QVERIFY(changed.isChecked());
    main_->messages->expect("Discard changes?", qve::vbYes);
    e.cmdEsc->click();
    QVERIFY(e.isHidden());
    QVERIFY(!changed.isChecked());
    QVE_VERIFY_SCRIPT(*main_->messages);
  }

  void ctrlEnterAccepts_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ctrl+Enter") << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+Enter") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Enter") << int(Qt::NoModifier) << false;
  }
  void ctrlEnterAccepts() {
    QFETCH(int, modifiers);
    QFETCH(bool, closed);
    QCheckBox changed;
    frmEditBudget e(nullptr, &changed);
    e.PresetCD(0);
    e.show();
    e.ctlAmount->setText("5.00");
    for (QWidget* box : std::initializer_list<QWidget*>{e.ctlSubject, e.ctlNote}) {
      e.show();
      QTest::keyClick(box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
      QCOMPARE(e.isHidden(), closed);
    }
  }

  // The focus cannot leave an amount box that holds no number, except for Esc.
  void amountBoxKeepsTheFocusUntilNumeric() {
    QCheckBox changed;
    frmEditBudget e(nullptr, &changed);
    e.PresetCD(0);
    QVERIFY(ShowActive(&e));
    e.ctlAmount->setFocus();
    e.ctlAmount->setText("");
    e.ctlSubject->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.ctlAmount));
    e.ctlAmount->setText("4");
    e.ctlSubject->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.ctlSubject));
    e.ctlAmount->setFocus();
    e.ctlAmount->setText("");
    e.cmdEsc->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.cmdEsc));
  }

  // Neither kind chosen: small buttons, no fields; choosing one shows them.
  void choosingCreditOrDebit() {
    QCheckBox changed;
    frmEditBudget e(nullptr, &changed);
    e.PresetCD(-1);
    e.show();
    e.ArrangeCDButtons();
    QVERIFY(e.EditBudgetFrame->isHidden());
    QCOMPARE(e.ctlCD[0]->width(), qve::TwipsToPixels(320));
    QCOMPARE(e.ctlCD[1]->width(), qve::TwipsToPixels(320));
    e.ctlCD[1]->click();
    QVERIFY(changed.isChecked());
    QVERIFY(!e.EditBudgetFrame->isHidden());
    QCOMPARE(e.ChosenCD(), 1);
    QCOMPARE(e.ctlCD[1]->width(), qve::TwipsToPixels(960));
    QCOMPARE(e.ctlCD[0]->width(), qve::TwipsToPixels(320));
    QCOMPARE(e.ctlXDate->maximumDate(), QDate(2069, 4, 14));
  }

  // --- the exchanges of the budget window ---

  void addPresets_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("fieldsShown");
    QTest::newRow("&Add...") << 0 << -1 << false;
    QTest::newRow("Add CREDIT") << 1 << 0 << true;
    QTest::newRow("Add DEBIT") << 2 << 1 << true;
  }
  void addPresets() {
    QFETCH(int, kind);
    QFETCH(int, chosen);
    QFETCH(bool, fieldsShown);
    frmBudget* w = Open();
    Seen seen;
    Drive([](frmEditBudget* e) { e->cmdEsc_Click(); }, &seen);
    if (kind > 0) {
      w->cmdAdd[static_cast<size_t>(kind - 1)]->click();
    } else {
      int16_t index = 2;
      w->mnuListitemRC(index);
    }
    QCOMPARE(seen.chosen, chosen);
    QCOMPARE(seen.fieldsShown, fieldsShown);
    if (chosen >= 0) QCOMPARE(seen.bigWidthTwips, 960);
    QCOMPARE(seen.amount, QString("0.00"));
    QCOMPARE(seen.category, QString("Unfiled"));  // "All" in the filter
    QVERIFY(!w->recordChanged->isChecked());
    QCOMPARE(RowsOfSection(kBudget1).size(), size_t{0});  // Esc stores nothing
  }

  // After adding: the row selected again when listed, the month view following the
  // month, the balance recomputed.
  void addSelectsTheStoredRow_data() {
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("dated");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<bool>("showPrivate");
    QTest::addColumn<QDate>("monthView");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("in the month shown") << QDate(2024, 3, 15) << QDate(2024, 3, 22) << false << true << QDate(2024, 3, 22)
                                        << "New" << QStringList{"Old", "New"};
    QTest::newRow("in another month") << QDate(2024, 3, 15) << QDate(2024, 5, 2) << false << true << QDate(2024, 3, 15)
                                      << "Old" << QStringList{"Old"};
    QTest::newRow("in another month, empty list") << QDate(2024, 8, 15) << QDate(2024, 5, 2) << false << true
                                                  << QDate(2024, 8, 15) << "" << QStringList{};
    QTest::newRow("March of another year") << QDate(2024, 3, 15) << QDate(2023, 3, 8) << false << true
                                           << QDate(2023, 3, 8) << "New" << QStringList{"New"};
    QTest::newRow("private while private records are hidden") << QDate(2024, 3, 15) << QDate(2024, 3, 22) << true
                                                               << false << QDate(2024, 3, 22) << "" << QStringList{"Old"};
  }
  void addSelectsTheStoredRow() {
    QFETCH(QDate, shown);
    QFETCH(QDate, dated);
    QFETCH(bool, isPrivate);
    QFETCH(bool, showPrivate);
    QFETCH(QDate, monthView);
    QFETCH(QString, selected);
    QFETCH(QStringList, listed);
    Sections::ShowPrivate = showPrivate;
    Plant({2024, 3, 1}, 0, 10000, "Old");
    frmBudget* w = OpenOn(shown);
    w->cTimeRange[0]->setText(QString::number(dated.year()));
    w->cPeriod_Click(BudgetPeriod::kYear);
    const QString before = w->result[0]->text();
    Drive(Enter(dated, "12.345", "New", isPrivate));
    uint8_t kind = 1;
    w->addTransaction(kind);
    QCOMPARE(RowsOfSection(kBudget1).size(), size_t{2});
    QCOMPARE(w->calDate->selectedDate(), monthView);
    QCOMPARE(Items(w->LV1), listed);
    QCOMPARE(SelectedItem(w->LV1), selected);
    QCOMPARE(!w->cmdEdit->isHidden(), !listed.isEmpty());
    QVERIFY(!w->recordChanged->isChecked());
    // The balance of the period holds the new credit (12.3450 shows 12.35).
    const QString expected = isPrivate ? before : (dated.year() == 2024 ? "13.35 " : "12.35 ");
    QCOMPARE(w->result[0]->text(), expected);
    QCOMPARE(w->CurrentTransaction.description, std::string("New"));
  }

  void editMessagesAndStore() {
    frmBudget* w = OpenOn(QDate(2024, 3, 15));
    w->cmdEdit_Click();  // an empty list: no message
    const int32_t first = Plant({2024, 3, 2}, 0, 10000, "First");
    Plant({2024, 3, 9}, 1, 20000, "Second", 1);
    w->RefreshList();
    w->LV1->clearSelection();
    main_->messages->expect("Select item!");
    w->cmdEdit->click();
    QVE_VERIFY_SCRIPT(*main_->messages);

    // A row whose tag names no key cannot be edited.
    w->LV1->topLevelItem(0)->setSelected(true);
    const QVariant tag = w->LV1->topLevelItem(0)->data(0, Qt::UserRole);
    w->LV1->topLevelItem(0)->setData(0, Qt::UserRole, "x");
    main_->messages->expect("Error 101: Invalid item! Cannot be changed.");
    w->cmdEdit_Click();
    QVE_VERIFY_SCRIPT(*main_->messages);
    w->LV1->topLevelItem(0)->setData(0, Qt::UserRole, tag);

    // Changing only the amount stores it under the same key, and the row is chosen again.
    Seen seen;
    Drive([](frmEditBudget* e) {
      e->ctlAmount->setText("7.25");
      e->cmdOK_Click();
    }, &seen);
    w->cmdEdit_Click();
    QCOMPARE(seen.chosen, 0);
    QVERIFY(seen.fieldsShown);
    QCOMPARE(seen.amount, QString("1.00"));
    QCOMPARE(Stored(first).amount, Currency::FromCents(725));
    QCOMPARE(Stored(first).description, std::string("First"));
    QCOMPARE(RowsOfSection(kBudget1).size(), size_t{2});
    QCOMPARE(SelectedItem(w->LV1), QString("First"));
    QCOMPARE(w->result[0]->text(), QString("7.25 "));

    // OK without a change stores nothing.
    const int32_t r3before = LongOf(file->value("fPK=" + std::to_string(first), "fR1"));
    Drive([](frmEditBudget* e) { e->cmdOK_Click(); });
    w->cmdEdit_Click();
    QCOMPARE(LongOf(file->value("fPK=" + std::to_string(first), "fR1")), r3before);

    // Made private while private records are hidden: it leaves the list, the first row
    // is chosen.
    Sections::ShowPrivate = false;
    w->RefreshList();
    w->LV1->topLevelItem(1)->setSelected(true);
    Drive([](frmEditBudget* e) {
      e->ctlBW->click();
      e->cmdOK_Click();
    });
    w->cmdEdit_Click();
    QCOMPARE(Items(w->LV1), QStringList{"First"});
    QCOMPARE(SelectedItem(w->LV1), QString("First"));
  }

  void deleteAsksFirst() {
    const int32_t key = Plant({2024, 3, 5}, 1, 150000, "Salary");
    Plant({2024, 3, 6}, 1, 20000, "Bus");
    frmBudget* w = OpenOn(QDate(2024, 3, 15));
    QCOMPARE(w->lblSollHaben[1]->text(), QString("17.00 "));
    QCOMPARE(w->result[3]->text(), QString("17.00 "));
    w->LV1->topLevelItem(0)->setSelected(true);
    main_->messages->expect("Confirm deletion of Item: \r\n\r\n   Salary (3/5/2024)", qve::vbCancel);
    w->cmdDelete->click();
    QVERIFY(file->exists("fPK=" + std::to_string(key)));
    QCOMPARE(w->LV1->topLevelItemCount(), 2);
    main_->messages->expect("Confirm deletion of Item:", qve::vbOK);
    w->cmdDelete_Click();
    QVE_VERIFY_SCRIPT(*main_->messages);
    const std::vector<int> buttons = main_->messages->buttons();
    QCOMPARE(buttons.back(), qve::vbOKCancel | qve::vbExclamation | qve::vbDefaultButton2);
    QVERIFY(!file->exists("fPK=" + std::to_string(key)));
    QCOMPARE(Items(w->LV1), QStringList{"Bus"});
    QCOMPARE(w->lblSollHaben[1]->text(), QString("2.00 "));
    QCOMPARE(w->result[3]->text(), QString("2.00 "));
    // Nothing selected: nothing happens.
    w->LV1->clearSelection();
    w->cmdDelete_Click();
  }

  // A category gone from the list opens as Unfiled; the category editor chooses the new
  // category, or Unfiled, and refills the window's filter.
  void categories() {
    const int32_t key = Plant({2024, 3, 5}, 0, 10000, "Lost", 42);
    frmBudget* w = OpenOn(QDate(2024, 3, 15));
    w->LV1->topLevelItem(0)->setSelected(true);
    Seen seen;
    Drive([](frmEditBudget* e) { e->cmdEsc_Click(); }, &seen);
    w->cmdEdit_Click();
    QCOMPARE(seen.category, QString("Unfiled"));

    // A new transaction takes the filter's category.
    w->cboCategories->setCurrentIndex(w->cboCategories->findData(1));  // Food
    QString shownAfterEditor;
    int editors = 0;
    qve::SetModalDriver([&](QWidget* form) {
      if (auto* categoriesForm = qobject_cast<frmEditCategories*>(form)) {
        ++editors;
        QCOMPARE(Global::CategorySection, int32_t{kBudget1});
        categoriesForm->cmdOK_Click();
      } else if (auto* e = qobject_cast<frmEditBudget*>(form)) {
        QCOMPARE(e->cboCategory->currentText(), QString("Food"));
        e->cmdEditCat->click();
        shownAfterEditor = e->cboCategory->currentText();
        QVERIFY(w->recordChanged->isChecked());
        e->ctlXDate->setDate(QDate(2024, 3, 7));
        e->ctlAmount->setText("3.00");
        e->cmdOK_Click();
      }
    });
    uint8_t kind = 2;
    w->addTransaction(kind);
    QCOMPARE(editors, 1);
    QCOMPARE(shownAfterEditor, QString("Unfiled"));
    QCOMPARE(w->CurrentTransaction.category, int16_t{0});
    QCOMPARE(Stored(w->CurrentTransaction.key).category, int16_t{0});
    QCOMPARE(Stored(key).category, int16_t{42});
    QCOMPARE(w->cboCategories->itemText(0), QString("All"));
  }
};

QVE_TEST_MAIN(frmEditBudget_test)
#include "frmEditBudget_test.moc"
