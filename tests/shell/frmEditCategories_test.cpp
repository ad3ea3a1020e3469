// The category editor on a real store file: the numbers New hands out, Rename and Delete
// with their messages, and what OK and Esc leave in the file (the list row and the rows
// of deleted categories).
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/frmEditCategories.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using Entries = std::vector<std::pair<std::string, int32_t>>;
Q_DECLARE_METATYPE(Entries)

namespace {

constexpr int kMemo = 14;
constexpr int kAddress = 11;

Entries EntriesOf(QListWidget* list) {
  Entries e;
  const CATEGORIES::ListControl box(list);
  for (int i = 0; i < box.Count(); ++i) e.emplace_back(box.Text(i), box.ItemData(i));
  return e;
}

void SaveList(const Entries& entries, uint8_t section = kMemo) {
  QListWidget editor;
  CATEGORIES::ListControl box(&editor);
  for (const auto& [name, id] : entries) box.AddItem(name, id);
  QVERIFY(CATEGORIES::SaveCategories(box, section));
}

// The section's stored list, as a list box loads it (sorted by name).
Entries StoredList(uint8_t section = kMemo) {
  QListWidget list;
  CATEGORIES::FillCategoryList(&list, section, false, false);
  return EntriesOf(&list);
}

int CategoryOf(int32_t fPK, int fSec) {
  for (const StoredRow& row : RowsOfSection(fSec))
    if (row.fPK == fPK) return LongOf(row.fG1);
  return -1;
}

int MarkOf(int32_t fPK, int fSec) {
  for (const StoredRow& row : RowsOfSection(fSec))
    if (row.fPK == fPK) return LongOf(row.AE);
  return -1;
}

// Selects the entry of that name, as a click does.
void Select(QListWidget* list, const std::string& name) {
  const auto found = list->findItems(qve::FromBytes(name), Qt::MatchExactly);
  QVERIFY(!found.isEmpty());
  list->setCurrentItem(found.first());
  QVERIFY(found.first()->isSelected());
}

}  // namespace

class FrmEditCategoriesTest : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  // Answers of the standard input boxes, in order (none: Cancel); the titles and
  // default texts they showed.
  std::deque<std::optional<std::string>> answers_;
  std::vector<std::pair<QString, QString>> asked_;
  bool stillOpen_ = false;

  // Shows the editor for the section; `work` runs on it while it is shown.
  void Edit(int section, std::function<void(frmEditCategories*)> work) {
    Global::CategorySection = section;
    stillOpen_ = false;
    qve::SetModalDriver([this, work](QWidget* form) {
      if (auto* input = qobject_cast<QInputDialog*>(form)) {
        asked_.emplace_back(input->windowTitle(), input->textValue());
        QVERIFY2(!answers_.empty(), "an input box that was not expected");
        const std::optional<std::string> answer = answers_.front();
        answers_.pop_front();
        if (answer) {
          input->setTextValue(qve::FromBytes(*answer));
          input->accept();
        } else {
          input->reject();
        }
        return;
      }
      auto* editor = qobject_cast<frmEditCategories*>(form);
      QVERIFY(editor);
      QVERIFY(ShowActive(editor));
      work(editor);
      stillOpen_ = editor->isVisible();
    });
    frmEditCategories::ShowModal(nullptr);
    QVERIFY2(answers_.empty(), "an expected input box did not come");
  }

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    answers_.clear();
    asked_.clear();
  }

  void cleanup() {
    qve::SetModalDriver(nullptr);
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void loadsTheSectionsListAlone() {
    SaveList({{"Work", 2}, {"home", 1}});
    SaveList({{"Friends", 1}}, kAddress);
    Entries shown;
    QString caption;
    bool newHasFocus = false;
    Global::NewCategoryId = 77;
    Edit(kMemo, [&](frmEditCategories* e) {
      shown = EntriesOf(e->CatList);
      caption = e->windowTitle();
      newHasFocus = e->cmdNew->hasFocus();
      e->cmdEsc->click();
    });
    QCOMPARE(shown, (Entries{{"home", 1}, {"Work", 2}}));
    QCOMPARE(caption, QStringLiteral("Edit Categories"));
    QVERIFY(newHasFocus);
    QCOMPARE(Global::NewCategoryId, 0);
  }

  void newTakesTheLowestFreeNumber_data() {
    QTest::addColumn<Entries>("stored");
    QTest::addColumn<int>("number");
    QTest::addColumn<Entries>("after");
    QTest::newRow("empty list") << Entries{} << 1 << Entries{{"Gifts", 1}};
    QTest::newRow("1, 2 and 4 taken") << Entries{{"a", 1}, {"b", 2}, {"z", 4}} << 3
                                      << Entries{{"a", 1}, {"b", 2}, {"Gifts", 3}, {"z", 4}};
    QTest::newRow("1 free") << Entries{{"b", 2}, {"c", 3}} << 1 << Entries{{"b", 2}, {"c", 3}, {"Gifts", 1}};
  }

  void newTakesTheLowestFreeNumber() {
    QFETCH(Entries, stored);
    QFETCH(int, number);
    QFETCH(Entries, after);
    SaveList(stored);
    answers_.push_back("Gifts");
    Entries shown;
    Edit(kMemo, [&](frmEditCategories* e) {
      e->cmdNew->click();
      shown = EntriesOf(e->CatList);
      PressKey(e, Qt::Key_Return);  // OK is the default button
    });
    QCOMPARE(asked_, (std::vector<std::pair<QString, QString>>{{"New category", ""}}));
    QCOMPARE(Global::NewCategoryId, number);
    QVERIFY(!stillOpen_);
    // The list sorts the new entry into its place and is stored in that order.
    QCOMPARE(shown, after);
    QCOMPARE(StoredList(), after);
  }

  void newWithoutANameDoesNothing_data() {
    QTest::addColumn<std::optional<std::string>>("answer");
    QTest::newRow("Cancel") << std::optional<std::string>();
    QTest::newRow("empty") << std::optional<std::string>("");
  }

  void newWithoutANameDoesNothing() {
    QFETCH(std::optional<std::string>, answer);
    SaveList({{"a", 1}});
    answers_.push_back(answer);
    Entries shown;
    Edit(kMemo, [&](frmEditCategories* e) {
      e->cmdNew->click();
      shown = EntriesOf(e->CatList);
      e->cmdEsc->click();
    });
    QCOMPARE(shown, (Entries{{"a", 1}}));
    QCOMPARE(Global::NewCategoryId, 0);
  }

  void aFullListTakesNoNewEntry() {
    Entries full;
    for (int i = 1; i <= 128; ++i) full.emplace_back("c" + std::to_string(1000 + i), i);
    SaveList(full);
    MsgBoxScript script;
    script.expect("No free category ID number!");
    int count = 0;
    Edit(kMemo, [&](frmEditCategories* e) {
      e->cmdNew->click();  // no input box is asked
      count = e->CatList->count();
      e->cmdOK->click();
    });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(count, 128);
    QCOMPARE(Global::NewCategoryId, 0);
    QCOMPARE(StoredList(), full);
  }

  void renameReplacesTheNameInPlace() {
    SaveList({{"a", 1}, {"b", 2}, {"c", 3}});
    answers_.push_back("zz");
    answers_.push_back("");  // an empty answer keeps the name
    Entries shown;
    Edit(kMemo, [&](frmEditCategories* e) {
      Select(e->CatList, "a");
      e->cmdRename->click();
      Select(e->CatList, "c");
      e->cmdRename->click();
      shown = EntriesOf(e->CatList);
      e->cmdOK->click();
    });
    QCOMPARE(asked_, (std::vector<std::pair<QString, QString>>{{"Rename category", "a"}, {"Rename category", "c"}}));
    QCOMPARE(shown, (Entries{{"zz", 1}, {"b", 2}, {"c", 3}}));
    // Stored in list order; sorted again when loaded.
    QCOMPARE(StoredList(), (Entries{{"b", 2}, {"c", 3}, {"zz", 1}}));
  }

  void renameLeavesReservedNumbersAlone() {
    // A list row written elsewhere may hold the numbers of the marker entries.
    SaveList({{"edit", 9999}, {"odd", 0}, {"below", -3}});
    Edit(kMemo, [&](frmEditCategories* e) {
      for (const char* name : {"edit", "odd", "below"}) {
        Select(e->CatList, name);
        e->cmdRename->click();  // no input box is asked
      }
      e->cmdEsc->click();
    });
    QVERIFY(asked_.empty());
  }

  void renameWithoutASelectionAsksForOne() {
    SaveList({{"a", 1}});
    MsgBoxScript script;
    script.expect("Select item");
    Edit(kMemo, [&](frmEditCategories* e) {
      // The list has the focus (and so a current entry) but nothing is selected.
      e->CatList->setFocus();
      e->CatList->clearSelection();
      e->cmdRename->click();
      e->cmdEsc->click();
    });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons(), std::vector<int>{qve::vbOKOnly});
  }

  void deleteAsksMessageNineteen() {
    SaveList({{"a", 1}, {"b", 2}});
    MsgBoxScript script;
    script.expect("Confirm deletion of category. All items will be transferred to the UNFILED category.", qve::vbCancel);
    script.expect("Confirm deletion of category", qve::vbOK);
    Entries afterCancel, afterOk;
    Edit(kMemo, [&](frmEditCategories* e) {
      Select(e->CatList, "a");  // the first entry can be deleted too
      e->cmdDelete->click();
      afterCancel = EntriesOf(e->CatList);
      e->cmdDelete->click();
      afterOk = EntriesOf(e->CatList);
      e->cmdOK->click();
    });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons(), (std::vector<int>{qve::vbOKCancel | qve::vbExclamation, qve::vbOKCancel | qve::vbExclamation}));
    QCOMPARE(afterCancel, (Entries{{"a", 1}, {"b", 2}}));
    QCOMPARE(afterOk, (Entries{{"b", 2}}));
    QCOMPARE(StoredList(), (Entries{{"b", 2}}));
  }

  void deleteWithoutASelectionDoesNothing() {
    SaveList({{"a", 1}});
    MsgBoxScript script;
    Edit(kMemo, [&](frmEditCategories* e) {
      e->cmdDelete->click();
      e->cmdOK->click();
    });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(StoredList(), (Entries{{"a", 1}}));
  }

  void okUnfilesTheRowsOfDeletedCategories() {
    SaveList({{"a", 1}, {"b", 2}, {"c", 3}});
    const int32_t inB = PlantRow(kMemo, 0, "x", 1, 2);
    const int32_t inBToo = PlantRow(kMemo, 0, "x", 2, 2);
    const int32_t inC = PlantRow(kMemo, 0, "x", 1, 3);
    const int32_t otherSection = PlantRow(kAddress, 0, "x", 1, 2);
    // b is deleted and its number given again to a new category in the same showing:
    // the new one starts empty.
    answers_.push_back("new");
    MsgBoxScript script;
    script.expect("Confirm deletion", qve::vbOK);
    Edit(kMemo, [&](frmEditCategories* e) {
      Select(e->CatList, "b");
      e->cmdDelete->click();
      e->cmdNew->click();
      PressKey(e, Qt::Key_Return, Qt::ControlModifier);  // Ctrl+Enter is OK
    });
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!stillOpen_);
    QCOMPARE(Global::NewCategoryId, 2);
    QCOMPARE(StoredList(), (Entries{{"a", 1}, {"c", 3}, {"new", 2}}));
    QCOMPARE(CategoryOf(inB, kMemo), 0);
    QCOMPARE(CategoryOf(inBToo, kMemo), 0);
    QCOMPARE(MarkOf(inB, kMemo), 3);
    QCOMPARE(MarkOf(inBToo, kMemo), 2);
    QCOMPARE(CategoryOf(inC, kMemo), 3);
    QCOMPARE(MarkOf(inC, kMemo), 1);
    QCOMPARE(CategoryOf(otherSection, kAddress), 2);
  }

  void escWritesNothing() {
    SaveList({{"a", 1}, {"b", 2}});
    const int32_t inA = PlantRow(kMemo, 0, "x", 1, 1);
    const std::string listRow = TextOf(file_->value("fSec=10 And fSub=14", "fEtx"));
    answers_.push_back("c");
    answers_.push_back("renamed");
    MsgBoxScript script;
    script.expect("Confirm deletion", qve::vbOK);
    Edit(kMemo, [&](frmEditCategories* e) {
      e->cmdNew->click();
      Select(e->CatList, "b");
      e->cmdRename->click();
      Select(e->CatList, "a");
      e->cmdDelete->click();
      PressKey(e, Qt::Key_Escape);
    });
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!stillOpen_);
    QCOMPARE(TextOf(file_->value("fSec=10 And fSub=14", "fEtx")), listRow);
    QCOMPARE(CategoryOf(inA, kMemo), 1);
    QCOMPARE(MarkOf(inA, kMemo), 1);
    // The number of the New that was thrown away: the caller finds no such entry.
    QCOMPARE(Global::NewCategoryId, 3);
  }

  void aListTooLongToStoreKeepsTheEditorOpen() {
    SaveList({{"a", 1}});
    const int32_t inA = PlantRow(kMemo, 0, "x", 1, 1);
    MsgBoxScript script;
    script.expect("Confirm deletion", qve::vbOK);
    script.expect("at most 128 categories");
    Edit(kMemo, [&](frmEditCategories* e) {
      Select(e->CatList, "a");
      e->cmdDelete->click();
      // More entries than a list row holds (no New would add them).
      CATEGORIES::ListControl box(e->CatList);
      for (int i = 1; i <= 129; ++i) box.AddItem("c" + std::to_string(i), i + 1);
      e->cmdOK->click();
      QVERIFY(e->isVisible());
      e->cmdEsc->click();
    });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(StoredList(), (Entries{{"a", 1}}));
    QCOMPARE(CategoryOf(inA, kMemo), 1);
  }
};

QVE_TEST_MAIN(FrmEditCategoriesTest)
#include "frmEditCategories_test.moc"
