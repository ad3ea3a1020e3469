// The dialog "Find": its enabling rules and heights, the search over rows stored by the
// sections' own writers (case rule by the locale, private rows, the PIN gate, Cancel in
// the middle, the hit texts and the summary), and Go To into each section.
#include <QCheckBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "address/frmAddress.h"
#include "budget/frmBudget.h"
#include "calendar/frmCalendar.h"
#include "notes/frmClassified.h"
#include "notes/frmDiary.h"
#include "notes/frmNotepad.h"
#include "store/CATEGORIES.h"
#include "budget/BudgetRecord.h"
#include "calendar/TaskRecord.h"
#include "calendar/frmTodo.h"
#include "notes/ConfidentialRecord.h"
#include "notes/DiaryRecord.h"
#include "notes/MemoRecord.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "shell/ShellWindows.h"
#include "shell/frmFind.h"
#include "shell/frmMDI.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "support/appointments.h"
#include "support/contacts.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/recording_sections.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

// A Windows-1252 byte text of UTF-8 source text.
std::string B(const char* utf8) { return qve::ToBytes(QString::fromUtf8(utf8)); }

double Day(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }

// The keys of the rows that the seed stored, by what they are.
struct Seeded {
  int32_t contact = 0, privateContact = 0, appointment = 0, diary = 0, memo = 0, openTask = 0, doneTask = 0,
          confidential = 0, budget1 = 0, budget2 = 0, budget3 = 0;
};

int32_t SaveMemo(const std::string& subject, const std::string& body, int16_t category = 0, bool isPrivate = false) {
  MemoRecord::MemoState memo;
  MemoRecord::FieldTable fields;
  MemoRecord::DefineFields(fields);
  MemoRecord::NewMemoDefaults(memo, category);
  memo.Subject = subject;
  memo.Body = body;
  memo.Private = isPrivate;
  MemoRecord::SaveMemo(memo, fields);
  return memo.SavedPK;
}

int32_t SaveTask(const std::string& description, double due, bool completed, int16_t category = 0) {
  TaskRecord::Task t;
  t.description = description;
  t.hasDueDate = due != 0;
  t.dueDate = due;
  t.completed = completed;
  t.completionDate = completed ? Day(2024, 4, 1) : 0;
  t.category = category;
  TaskRecord::FieldTable fields;
  TaskRecord::SaveTask(t, 0, fields);
  return t.key;
}

int32_t SaveTransaction(int16_t section, const std::string& description, const QDate& date, bool isPrivate = false) {
  BudgetRecord::Transaction t = BudgetRecord::ClearTransaction(0, date);
  t.description = description;
  t.isPrivate = isPrivate;
  t.cdbw = isPrivate ? BudgetRecord::kPrivateBit : 0;
  BudgetRecord::FieldTable fields;
  BudgetRecord::SaveTransaction(t, section, 0, fields);
  return t.key;
}

int32_t SaveDiary(const std::string& text, double day) {
  DiaryRecord::DiaryPanel panel;
  panel.Text = text;
  DiaryRecord::SaveDiaryEntry(panel, day);
  return panel.Tag == "-1" ? 0 : std::stoi(panel.Tag);
}

int32_t SaveConfidential(int16_t kind, const std::string& title, const std::string& notes) {
  ConfidentialRecord::FieldTable fields;
  ConfidentialRecord::DefineFields(fields);
  ConfidentialRecord::Entry entry;
  entry.Fields[0] = title;
  entry.Notes = notes;
  int32_t row = -1;
  ConfidentialRecord::SaveEntry(fields, entry, ConfidentialRecord::kNewEntry, kind, row);
  return row;
}

// One row of every section, and a private contact.
Seeded SeedEverySection() {
  Seeded s;
  s.contact = SaveContact({B("Élodie"), "Dubois", {{"555-0100", 8}}, false, 0, ""});
  s.privateContact = SaveContact({"Agent", "Secret", {{"555-0199", 8}}, true, 0, ""});
  s.appointment = SaveNewAppointment(SingleInput(StampOf(QDate(2024, 5, 2), 14, 30), StampOf(QDate(2024, 5, 2), 15, 30),
                                                 B("Dentist at the café")));
  s.diary = SaveDiary(B("Walked along the Hauptstraße"), Day(2024, 4, 20));
  s.memo = SaveMemo("Memo about money", B("Tickets cost 5€ each"));
  s.openTask = SaveTask("Buy milk and cheese", Day(2024, 5, 10), false);
  s.doneTask = SaveTask("Pay rent", Day(2024, 4, 1), true);
  s.confidential = SaveConfidential(1, "Bank login", "Branch office");
  s.budget1 = SaveTransaction(17, "Groceries", QDate(2024, 4, 15));
  s.budget2 = SaveTransaction(18, "Fuel for the car", QDate(2024, 3, 9));
  s.budget3 = SaveTransaction(19, "Secret savings", QDate(2024, 2, 1), true);
  return s;
}

// The texts of a hit row: section, item, spec.
QStringList RowTexts(const QTreeWidgetItem* row) { return {row->text(0), row->text(1), row->text(2)}; }

QList<QStringList> Hits(const frmFind& f) {
  QList<QStringList> hits;
  for (int i = 0; i < f.LV->topLevelItemCount(); ++i) hits << RowTexts(f.LV->topLevelItem(i));
  return hits;
}

// Presses Cancel of the dialog when the search has processed events after its k-th row:
// each processing of events delivers one of its events, and it posts the next.
class CancelAfterRows : public QObject {
 public:
  CancelAfterRows(frmFind* find, int k) : find_(find), k_(k) { Post(); }
  int rows = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kType) return QObject::event(e);
    if (++rows == k_) {
      find_->cmdCancel->click();
    } else {
      Post();
    }
    return true;
  }

 private:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 18);
  void Post() { QCoreApplication::postEvent(this, new QEvent(kType)); }
  frmFind* find_;
  int k_;
};

}  // namespace

class frmFind_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<MainWindowOverFakeStore> main_;

  // A dialog with the text typed, searching the ticked boxes.
  std::unique_ptr<frmFind> Search(const char* utf8, bool caseSensitive = false, std::vector<int> only = {}) {
    auto f = std::make_unique<frmFind>(main_->mdi.get());
    if (!only.empty()) {
      f->cmdDeselect_Click();
      for (int i : only) f->PinApp[static_cast<size_t>(i)]->setChecked(true);
    }
    f->chkCaseSensitive->setChecked(caseSensitive);
    f->txtFind->setText(QString::fromUtf8(utf8));
    f->cmdFind_Click();
    return f;
  }

  std::vector<std::string>& Calls() { return RecordingSections::Calls(); }

 private slots:
  void init() {
    qve::clock::SetFixed(QDateTime(QDate(2024, 4, 30), QTime(10, 0)));
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    Sections::ShowPrivate = false;
    Startvariables::ShowCompletedTasks = 0;
    Startvariables::InitialCategoryListing = 0;
    Startvariables::InitialCalView = 2;
    Startvariables::InitialDiaryView = 1;
    Startvariables::InitialBudgetDisplay = 0;
    Global::SkipEvents = false;
    Global::SearchAborted = 0;
    file = std::make_unique<StoreFile>();
    file->openAsMain();
    LoadRandomKeyPool();
    RecordingSections::RegisterAll();
    main_ = std::make_unique<MainWindowOverFakeStore>();
    Calls().clear();
  }

  void cleanup() {
    qve::SetModalDriver(nullptr);
    main_.reset();
    file.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
  }

  // --- the dialog ---

  void opensFromEditFindWithEveryBoxTickedAndCollapsed() {
    frmFind* shown = nullptr;
    QStringList captions;
    int height = 0;
    qve::SetModalDriver([&](QWidget* form) {
      shown = qobject_cast<frmFind*>(form);
      if (shown == nullptr) return;
      for (QCheckBox* box : shown->PinApp) {
        QVERIFY(box->isChecked());
        captions << box->text();
      }
      height = shown->height();
      QVERIFY(!shown->cmdFind->isEnabled());
      QVERIFY(!shown->cmdGoto->isEnabled());
      QCOMPARE(shown->PinApp[4]->property("Tag").toString(), QString("15"));
    });
    main_->mdi->Toolbar1_ButtonClick("Find");
    QVERIFY(shown != nullptr);
    QCOMPARE(captions, QStringList({"Address Book", "Calendar", "Diary", "Memopad", "Todo ", "Confidential",
                                    "Budget 1", "Budget 2", "Budget 3"}));
    // Collapsed to the top of the hit list.
    QCOMPARE(height, qve::TwipsToPixels(frmFind::kListTop));
    shown = nullptr;
    qve::SetModalDriver([&](QWidget* form) { shown = qobject_cast<frmFind*>(form); });
    main_->mdi->mnuEditFind->trigger();
    QVERIFY(shown != nullptr);
  }

  void findIsEnabledByATextAndATick() {
    frmFind f(main_->mdi.get());
    f.cmdDeselect_Click();
    f.txtFind->setText("x");
    QVERIFY(!f.cmdFind->isEnabled());  // no box ticked
    f.PinApp[2]->setChecked(true);
    QVERIFY(f.cmdFind->isEnabled());
    f.PinApp[2]->setChecked(false);
    QVERIFY(!f.cmdFind->isEnabled());
    f.cmdSelectAll_Click();
    QVERIFY(f.cmdFind->isEnabled());
    f.txtFind->clear();
    QVERIFY(!f.cmdFind->isEnabled());
    // With an empty text a tick changes nothing.
    f.PinApp[0]->setChecked(false);
    QVERIFY(!f.cmdFind->isEnabled());
    // After a search Find waits for a change of the text or of a tick.
    f.txtFind->setText("x");
    f.cmdFind_Click();
    QVERIFY(!f.cmdFind->isEnabled());
    f.PinApp[0]->setChecked(true);
    QVERIFY(f.cmdFind->isEnabled());
  }

  void windowExpandsOnceAtTheFirstSearch() {
    frmFind f(main_->mdi.get());
    const int collapsed = f.height();
    QCOMPARE(collapsed, qve::TwipsToPixels(frmFind::kListTop));
    QVERIFY(!f.Expanded());
    f.txtFind->setText("nothing like it");
    f.cmdFind_Click();
    const int expanded = collapsed + f.LV->height() + f.lblSummary->height() + qve::TwipsToPixels(frmFind::kExpandMargin);
    QCOMPARE(f.height(), expanded);
    // The summary lies inside the window.
    QVERIFY(f.lblSummary->geometry().bottom() < f.height());
    QCOMPARE(f.lblSummary->text(), QString("0 items found"));
    QVERIFY(!f.cmdGoto->isEnabled());
    f.txtFind->setText("nothing like it either");
    f.cmdFind_Click();
    f.cmdFind_Click();
    QCOMPARE(f.height(), expanded);
  }

  // --- the search ---

  void findsByTheCaseRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("items");  // the hits' "Item" in search order
    QTest::newRow("memo ignoring case") << "memo" << false << QStringList{"Memo about money"};
    QTest::newRow("memo by case") << "memo" << true << QStringList{};
    QTest::newRow("Memo by case") << "Memo" << true << QStringList{"Memo about money"};
    QTest::newRow("É finds é") << QString::fromUtf8("DENTIST AT THE CAFÉ") << false
                               << QStringList{QString::fromUtf8("Dentist at the café")};
    QTest::newRow("É by case") << QString::fromUtf8("CAFÉ") << true << QStringList{};
    QTest::newRow("é finds É") << QString::fromUtf8("élodie") << false << QStringList{QString::fromUtf8("Dubois, Élodie")};
    QTest::newRow("ß") << QString::fromUtf8("STRASSE") << false << QStringList{};
    QTest::newRow("€") << QString::fromUtf8("5€") << true << QStringList{"Memo about money"};
    QTest::newRow("across sections") << "RENT" << false << QStringList{"Pay rent"};
    QTest::newRow("no hit") << "zebra" << false << QStringList{};
  }
  void findsByTheCaseRule() {
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, items);
    SeedEverySection();
    auto f = Search(text.toUtf8().constData(), caseSensitive);
    QStringList found;
    for (const QStringList& hit : Hits(*f)) found << hit[1];
    QCOMPARE(found, items);
    QCOMPARE(f->lblSummary->text(), QString::number(items.size()) + " items found");
    QCOMPARE(f->cmdGoto->isEnabled(), !items.isEmpty());
    QVERIFY(f->LV->isEnabled());
    QVERIFY(!Global::SkipEvents);
  }

  void diaryDayMatchesItsUmlautOnlyWhilePrivateRowsShow() {
    SeedEverySection();
    QVERIFY(Hits(*Search("hauptstraße")).isEmpty());
    Sections::ShowPrivate = true;
    const auto hits = Hits(*Search("HAUPTSTRASSE"));
    QVERIFY(hits.isEmpty());  // ß has no capital in Windows-1252: it matches only itself
    QCOMPARE(Hits(*Search("HAUPTSTRAßE")), (QList<QStringList>{{"Diary", "4/20/2024", ""}}));
  }

  void privateRowsOnlyWhileShowPrivate() {
    SeedEverySection();
    // "Secret" is in the private contact and in the private transaction of budget 3.
    QVERIFY(Hits(*Search("secret")).isEmpty());
    Sections::ShowPrivate = true;
    QCOMPARE(Hits(*Search("secret")),
             (QList<QStringList>{{"Address", "Secret, Agent", "555-0199 (M)"}, {"Budget 3", "Secret savings", "2/1/2024"}}));
  }

  void hitsShowTheTextsOfTheirSection() {
    const Seeded s = SeedEverySection();
    Sections::ShowPrivate = true;
    // Each record holds the letter "e" somewhere.
    const auto f = Search("e");
    QCOMPARE(Hits(*f), (QList<QStringList>{
                           {"Address", QString::fromUtf8("Dubois, Élodie"), "555-0100 (M)"},
                           {"Address", "Secret, Agent", "555-0199 (M)"},
                           {"Calendar", QString::fromUtf8("Dentist at the café"), "5/2/2024 2:30:00 PM"},
                           {"Diary", "4/20/2024", ""},
                           {"Memo", "Memo about money", ""},
                           {"Todo", "Buy milk and cheese", "Due 5/10/2024"},
                           {"Todo", "Pay rent", "Completed"},
                           {"Confidential", "Bank login", ""},
                           {"Budget 1", "Groceries", "4/15/2024"},
                           {"Budget 2", "Fuel for the car", "3/9/2024"},
                           {"Budget 3", "Secret savings", "2/1/2024"},
                       }));
    // Each row's Tag is its fPK as text.
    QCOMPARE(f->LV->topLevelItem(0)->data(0, Qt::UserRole).toString(), QString::number(s.contact));
    QCOMPARE(f->LV->topLevelItem(5)->data(0, Qt::UserRole).toString(), QString::number(s.openTask));
    QCOMPARE(f->LV->topLevelItem(10)->data(0, Qt::UserRole).toString(), QString::number(s.budget3));
  }

  void openTaskWithoutDueDateShowsNoDate() {
    SaveTask("Someday task", 0, false);
    SaveTask("Dated task", Day(2031, 12, 31), false);
    QCOMPARE(Hits(*Search("task")),
             (QList<QStringList>{{"Todo", "Someday task", ""}, {"Todo", "Dated task", "Due 12/31/2031"}}));
  }

  void oneHitSaysOneItemsFound() {
    SeedEverySection();
    const auto f = Search("groceries");
    QCOMPARE(f->LV->topLevelItemCount(), 1);
    QCOMPARE(f->lblSummary->text(), QString("1 items found"));
    QVERIFY(f->cmdGoto->isEnabled());
  }

  void pinProtectedSectionAsksOnce() {
    SeedEverySection();
    main_->store->pinSections = 1 << 3;  // the memos
    main_->store->pinAnswers = {1};
    QCOMPARE(Hits(*Search("money")).size(), 1);
    QCOMPARE(main_->store->count("AskPIN"), 1);
    QVERIFY((Sections::UnlockedSections & (1 << 3)) != 0);
    QCOMPARE(Hits(*Search("money")).size(), 1);
    QCOMPARE(main_->store->count("AskPIN"), 1);  // unlocked for the rest of the run
    // A section that is not ticked is not asked for.
    main_->store->pinEveryAccess = true;
    Search("money", false, {0, 1});
    QCOMPARE(main_->store->count("AskPIN"), 1);
  }

  void refusedPinLeavesTheSectionOut() {
    SeedEverySection();
    main_->store->pinSections = (1 << 3) | (1 << 4);  // the memos and the tasks
    main_->store->pinEveryAccess = true;
    main_->store->pinAnswers = {2, 1};  // wrong for the memos, right for the tasks
    const auto hits = Hits(*Search("e"));
    QStringList sections;
    for (const auto& h : hits) sections << h[0];
    QVERIFY(!sections.contains("Memo"));
    QVERIFY(sections.contains("Todo"));
    QVERIFY(sections.contains("Address"));
    QCOMPARE(main_->store->count("AskPIN"), 2);
    // Asked again at the next search, since it is asked at every access.
    main_->store->pinAnswers = {1, 1};
    Search("e");
    QCOMPARE(main_->store->count("AskPIN"), 4);
  }

  void cancelAfterKRowsKeepsTheirHits() {
    for (int i = 0; i < 10; ++i) SaveMemo("Note " + std::to_string(i), "text");
    frmFind f(main_->mdi.get());
    f.cmdDeselect_Click();
    f.PinApp[3]->setChecked(true);
    f.txtFind->setText("note");
    CancelAfterRows cancel(&f, 4);
    f.cmdFind_Click();
    QCOMPARE(cancel.rows, 4);
    QCOMPARE(f.LV->topLevelItemCount(), 4);
    QCOMPARE(f.lblSummary->text(), QString("4 items found"));
    QVERIFY(f.cmdGoto->isEnabled());
    QVERIFY(!f.Searching());
    QCOMPARE(Global::SearchAborted, int16_t{0});
    QVERIFY(!Global::SkipEvents);
    QCOMPARE(f.result(), 0);  // still open: Cancel only stopped the search
    // Without a search running, Cancel closes the dialog.
    f.show();
    f.cmdCancel_Click();
    QVERIFY(!f.isVisible());
  }

  void closeBoxDuringASearchStopsItFirst() {
    for (int i = 0; i < 5; ++i) SaveMemo("Note " + std::to_string(i), "text");
    frmFind f(main_->mdi.get());
    f.show();
    f.txtFind->setText("note");
    struct Closer : QObject {
      frmFind* find;
      bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        find->close();
        return true;
      }
    } closer;
    closer.find = &f;
    QCoreApplication::postEvent(&closer, new QEvent(QEvent::User));
    f.cmdFind_Click();
    QCOMPARE(f.LV->topLevelItemCount(), 1);
    QVERIFY(!f.isVisible());
  }

  // --- Go To ---

  void gotoReachesEachSectionWithTheRow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("address") << QString::fromUtf8("élodie")
                             << QStringList{"frmAddress.Load", "frmAddress.SelectCategory(0)", "frmAddress.SelectListRow(%contact)"};
    QTest::newRow("calendar") << "dentist" << QStringList{"frmCalendar.Load", "frmCalendar.SetCalDate(2024-05-02)"};
    QTest::newRow("diary") << QString::fromUtf8("hauptstraße") << QStringList{"frmDiary.Load", "frmDiary.ShowDay(2024-04-20)"};
    QTest::newRow("memo") << "money" << QStringList{"frmNotepad.Load", "frmNotepad.SelectCategory(0)", "frmNotepad.SelectListRow(%memo)"};
    QTest::newRow("todo") << "milk"
                          << QStringList{"frmTodo.Load", "frmTodo.SelectCategory(0)", "frmTodo.SetShowCompleted(True)",
                                         "frmTodo.showListitems", "frmTodo.SelectListRow(%openTask)"};
    QTest::newRow("confidential") << "bank" << QStringList{"frmClassified.Load", "frmClassified.ChooseKind(1)",
                                                           "frmClassified.SelectListRow(%confidential)"};
    QTest::newRow("budget 2") << "fuel" << QStringList{"frmBudget.Load", "frmBudget.ClickBudgetPrimary(1)",
                                                       "frmBudget.ShowMonthOf(2024-03-09)", "frmBudget.SelectListRow(%budget2)"};
  }
  void gotoReachesEachSectionWithTheRow() {
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    const Seeded s = SeedEverySection();
    Sections::ShowPrivate = true;
    auto f = Search(text.toUtf8().constData());
    QCOMPARE(f->LV->topLevelItemCount(), 1);
    Calls().clear();
    f->cmdGoto_Click();
    QStringList made;
    for (const auto& c : Calls()) {
      if (c.find("DrawAppointments") == std::string::npos && c.find("showCDBW") == std::string::npos &&
          c.find("showBWframe") == std::string::npos)
        made << QString::fromStdString(c);
    }
    const std::vector<std::pair<const char*, int32_t>> keys = {
        {"%contact", s.contact}, {"%memo", s.memo}, {"%openTask", s.openTask}, {"%confidential", s.confidential},
        {"%budget2", s.budget2}};
    for (QString& c : calls)
      for (const auto& [name, key] : keys) c.replace(name, QString::number(key));
    QCOMPARE(made, calls);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
  }

  void gotoSetsTheViewsPreferencesFirst() {
    SeedEverySection();
    Sections::ShowPrivate = true;
    Search("dentist")->cmdGoto_Click();
    QCOMPARE(Startvariables::InitialCalView, uint8_t{0});
    QCOMPARE(Sections::CurrentSection, uint8_t{12});
    Search("hauptstraße")->cmdGoto_Click();
    QCOMPARE(Startvariables::InitialDiaryView, uint8_t{0});
    Search("secret savings")->cmdGoto_Click();
    QCOMPARE(Startvariables::InitialBudgetDisplay, uint8_t{3});
    QCOMPARE(Sections::CurrentSection, uint8_t{19});
  }

  void gotoBudgetTicksPrivateWhilePrivateRowsShow() {
    SeedEverySection();
    Sections::ShowPrivate = true;
    main_->store->budgetViewFlags[2] = 7;  // "Private" unticked in the view flags
    auto f = Search("secret savings");
    Calls().clear();
    f->cmdGoto_Click();
    auto* budget = main_->mdi->ActiveSection<RecordingBudget>();
    QVERIFY(budget != nullptr);
    QCOMPARE(budget->showCDBW[3], 1);
    const auto at = std::find(Calls().begin(), Calls().end(), "frmBudget.showCDBW(3)=1");
    const auto month = std::find(Calls().begin(), Calls().end(), "frmBudget.ShowMonthOf(2024-02-01)");
    QVERIFY(at != Calls().end() && month != Calls().end() && at < month);
  }

  void gotoEndsWhenTheSectionIsRefused() {
    SeedEverySection();
    auto f = Search("money");
    main_->store->pinSections = 1 << 3;
    main_->store->pinEveryAccess = true;  // asked again at Go To
    main_->store->pinAnswers = {2};
    Calls().clear();
    f->cmdGoto_Click();
    QCOMPARE(main_->store->count("AskPIN"), 1);
    QCOMPARE(Sections::CurrentSection, uint8_t{0});
    QVERIFY(main_->mdi->optSection(Sections::kStartScreen)->isChecked());
    QVERIFY(std::find(Calls().begin(), Calls().end(), "frmNotepad.Load") == Calls().end());
  }

  void gotoEndsWhenTheBudgetsPinIsRefused() {
    // The budget window shows budget 1 when the PIN of budget 2 is refused.
    Sections::RegisterSectionFactory(Sections::kBudget, [] {
      auto* w = new RecordingBudget;
      w->pinRefusedBudgets = {1};
      return w;
    });
    SeedEverySection();
    auto f = Search("fuel");
    Calls().clear();
    f->cmdGoto_Click();
    QCOMPARE(Sections::CurrentSection, uint8_t{17});
    QVERIFY(std::find(Calls().begin(), Calls().end(), "frmBudget.ClickBudgetPrimary(1)") != Calls().end());
    for (const auto& c : Calls()) QVERIFY2(c.find("SelectListRow") == std::string::npos, c.c_str());
  }

  void gotoOnTheFifthOfTenContactsSelectsAndShowsIt() {
    Sections::RegisterSectionFactory(Sections::kAddress, [] { return new frmAddress; });
    std::vector<int32_t> keys;
    for (int i = 0; i < 10; ++i) {
      const std::string last = std::string("Contact") + static_cast<char>('A' + i);
      keys.push_back(SaveContact({"Pat", last, {{"555-010" + std::to_string(i), 8}}, false, 0, ""}));
    }
    for (const int fifth : {4, 9}) {
      auto f = Search((std::string("Contact") + static_cast<char>('A' + fifth)).c_str(), true, {0});
      QCOMPARE(f->LV->topLevelItemCount(), 1);
      f->cmdGoto_Click();
      auto* w = main_->mdi->ActiveSection<frmAddress>();
      QVERIFY(w != nullptr);
      QTreeWidgetItem* selected = w->SelectedRow();
      QVERIFY(selected != nullptr);
      QCOMPARE(w->ListSelect->indexOfTopLevelItem(selected), fifth);
      QCOMPARE(frmAddress::TagOf(selected), std::optional<int32_t>(keys[static_cast<size_t>(fifth)]));
      QVERIFY(w->showName->text().contains(QString("Contact") + QChar('A' + fifth)));
    }
  }

  void gotoACompletedTaskShowsCompletedTasksAndSelectsIt() {
    Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
    SaveTask("Water plants", Day(2024, 5, 1), false);
    const int32_t done = SaveTask("File taxes", Day(2024, 4, 1), true);
    SaveTask("Walk dog", Day(2024, 5, 2), false);
    auto f = Search("taxes", false, {4});
    QCOMPARE(Hits(*f), (QList<QStringList>{{"Todo", "File taxes", "Completed"}}));
    f->cmdGoto_Click();
    auto* w = main_->mdi->ActiveSection<frmTodo>();
    QVERIFY(w != nullptr);
    QVERIFY(w->ShowCompleted->isChecked());
    QCOMPARE(Startvariables::ShowCompletedTasks, uint8_t{1});
    QVERIFY(w->TodoList->currentItem() != nullptr);
    QCOMPARE(w->TodoList->currentItem()->data(0, Qt::UserRole).toString(), QString::number(done));
    QVERIFY(w->TodoList->currentItem()->isSelected());
  }

  void gotoReachesTheOtherRealWindows() {
    Sections::RegisterSectionFactory(Sections::kMemo, [] { return new frmNotepad; });
    Sections::RegisterSectionFactory(Sections::kConfidential, [] { return new frmClassified; });
    Sections::RegisterSectionFactory(Sections::kBudget, [] { return new frmBudget; });
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
    Sections::RegisterSectionFactory(Sections::kDiary, [] { return new frmDiary; });
    QComboBox categories;
    categories.addItem("Work", 3);
    categories.addItem("Home", 5);
    CATEGORIES::SaveCategories(&categories, MemoRecord::kSection);
    SaveMemo("Alpha memo", "one");
    const int32_t memo = SaveMemo("Omega memo", "the one sought", 5);
    SaveMemo("Beta memo", "three", 3);
    SaveConfidential(2, "Card one", "first");
    const int32_t card = SaveConfidential(2, "Card two", "sought");
    SaveTransaction(18, "Bus ticket", QDate(2024, 1, 5));
    const int32_t transaction = SaveTransaction(18, "Private gift", QDate(2023, 12, 24), true);
    SaveNewAppointment(SingleInput(StampOf(QDate(2024, 6, 3), 9, 0), StampOf(QDate(2024, 6, 3), 10, 0), "Sought meeting"));
    SaveDiary("A sought day", Day(2024, 3, 14));
    Sections::ShowPrivate = true;

    Search("the one sought")->cmdGoto_Click();
    auto* notepad = main_->mdi->ActiveSection<frmNotepad>();
    QVERIFY(notepad != nullptr);
    QCOMPARE(notepad->cboCategories->currentData().toInt(), 5);
    QCOMPARE(notepad->listSelect->currentItem()->data(Qt::UserRole).toInt(), memo);
    QCOMPARE(notepad->txtInputTag(), QString::number(memo));

    Search("card two")->cmdGoto_Click();
    auto* classified = main_->mdi->ActiveSection<frmClassified>();
    QVERIFY(classified != nullptr);
    QCOMPARE(ConfidentialKinds::CurrentConfidentialKind, int16_t{2});
    QVERIFY(classified->cat[2]->isChecked());
    QCOMPARE(classified->txtNotesTag(), QString::number(card));

    // Budget 2 with its private transaction: the "Private" box is ticked, December shown.
    main_->store->budgetViewFlags[1] = 7;
    Search("private gift")->cmdGoto_Click();
    auto* budget = main_->mdi->ActiveSection<frmBudget>();
    QVERIFY(budget != nullptr);
    QCOMPARE(Sections::CurrentSection, uint8_t{18});
    QVERIFY(budget->showCDBW[3]->isChecked());
    QCOMPARE(budget->calDate->selectedDate(), QDate(2023, 12, 24));
    QVERIFY(budget->LV1->currentItem() != nullptr);
    QCOMPARE(budget->LV1->currentItem()->data(0, Qt::UserRole).toString(), QString::number(transaction));

    Search("sought meeting")->cmdGoto_Click();
    auto* calendar = main_->mdi->ActiveSection<frmCalendar>();
    QVERIFY(calendar != nullptr);
    QCOMPARE(calendar->calDate->selectedDate(), QDate(2024, 6, 3));

    Search("a sought day")->cmdGoto_Click();
    auto* diary = main_->mdi->ActiveSection<frmDiary>();
    QVERIFY(diary != nullptr);
    QCOMPARE(diary->CalDate(), QDate(2024, 3, 14));
    QVERIFY(diary->diaPeriod[0]->isChecked());  // one day
    QVE_VERIFY_SCRIPT(*main_->messages);
  }
};

QVE_TEST_MAIN(frmFind_test)
#include "frmFind_test.moc"
