// Category lists: the stored record's layout, filling list and combo boxes in locale order
// with the markers, saving and reloading, the initial choice of a filter box, the look-ups
// and the limit of 128 categories.
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>
#include <utility>
#include <vector>

#include "platform/msgbox.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "support/byte_text.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using Entries = std::vector<std::pair<std::string, int32_t>>;
Q_DECLARE_METATYPE(Entries)

namespace {

constexpr uint8_t kMemo = 14;

Entries EntriesOf(CATEGORIES::ListControl box) {
  Entries e;
  for (int i = 0; i < box.Count(); ++i) e.emplace_back(box.Text(i), box.ItemData(i));
  return e;
}

// Stores the entries, in this order, as the memo section's list.
void SaveList(const Entries& entries, uint8_t section = kMemo) {
  QListWidget editor;
  CATEGORIES::ListControl box(&editor);
  for (const auto& [name, id] : entries) box.AddItem(name, id);
  QVERIFY(CATEGORIES::SaveCategories(box, section));
}

Entries Filled(CATEGORIES::ListControl box, bool withAll, bool withUnfiled, uint8_t section = kMemo) {
  CATEGORIES::FillCategoryList(box, section, withAll, withUnfiled);
  return EntriesOf(box);
}

}  // namespace

class CATEGORIES_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    Startvariables::InitialCategoryListing = 0;
  }
  void cleanup() {
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // ---- filling ----

  void fillSortsByNameWithMarkers_data() {
    QTest::addColumn<Entries>("saved");
    QTest::addColumn<bool>("withAll");
    QTest::addColumn<bool>("withUnfiled");
    QTest::addColumn<Entries>("shown");
    const Entries bac = {{"B", 3}, {"a", 1}, {"C", 2}};
    QTest::newRow("filter box") << bac << true << true
                                << Entries{{"All", -1}, {"a", 1}, {"B", 3}, {"C", 2}, {"Unfiled", 0}};
    QTest::newRow("editor's category box") << bac << false << true
                                           << Entries{{"a", 1}, {"B", 3}, {"C", 2}, {"Unfiled", 0}};
    QTest::newRow("category editor") << bac << false << false << Entries{{"a", 1}, {"B", 3}, {"C", 2}};
    QTest::newRow("All alone") << bac << true << false << Entries{{"All", -1}, {"a", 1}, {"B", 3}, {"C", 2}};
    // Equal names (also equal but for case) keep their stored order, whatever their numbers.
    QTest::newRow("equal names") << Entries{{"x", 7}, {"X", 2}, {"x", 5}, {"w", 9}} << false << false
                                 << Entries{{"w", 9}, {"x", 7}, {"X", 2}, {"x", 5}};
    // The locale's order, not the byte order: É sorts with E, not after Z.
    QTest::newRow("accents") << Entries{{"Zoe", 1}, {Cp("Émile"), 2}, {"Eve", 3}, {"eva", 4}} << false << false
                             << Entries{{Cp("Émile"), 2}, {"eva", 4}, {"Eve", 3}, {"Zoe", 1}};
    QTest::newRow("no categories") << Entries{} << true << true << Entries{{"All", -1}, {"Unfiled", 0}};
  }
  void fillSortsByNameWithMarkers() {
    QFETCH(Entries, saved);
    QFETCH(bool, withAll);
    QFETCH(bool, withUnfiled);
    QFETCH(Entries, shown);
    SaveList(saved);
    QComboBox combo;
    QCOMPARE(Filled(&combo, withAll, withUnfiled), shown);
    QListWidget list;
    QCOMPARE(Filled(&list, withAll, withUnfiled), shown);
  }

  void fillShowsTheFirstEntry() {
    SaveList({{"B", 3}, {"a", 1}, {"C", 2}});
    QComboBox combo;
    QSignalSpy selected(&combo, &QComboBox::currentIndexChanged);
    CATEGORIES::FillCategoryList(&combo, kMemo, true, true);
    QCOMPARE(selected.count(), 0);  // filling is no choice; SelectInitialCategory makes it
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.currentText(), QString("All"));
    QComboBox editable;
    editable.setEditable(true);
    CATEGORIES::FillCategoryList(&editable, kMemo, false, true);
    QCOMPARE(editable.currentText(), QString("a"));
    // A list box keeps its choice to its owner.
    QListWidget list;
    CATEGORIES::FillCategoryList(&list, kMemo, true, true);
    QCOMPARE(list.currentRow(), -1);
  }

  void sectionWithoutListRowGivesMarkersOnly() {
    SaveList({{"Work", 1}}, 11);  // another section's list is not this one's
    QComboBox filter;
    QCOMPARE(Filled(&filter, true, true), (Entries{{"All", -1}, {"Unfiled", 0}}));
    QListWidget editor;
    QCOMPARE(Filled(&editor, false, false), Entries{});
  }

  void unreadableListRowGivesMarkersOnly_data() {
    QTest::addColumn<std::string>("fEtx");
    QTest::newRow("refused by the cipher") << std::string("not an enciphered value");
    QTest::newRow("no fEtx") << std::string();
    QTest::newRow("decoy-like") << std::string(16, 'q');
  }
  void unreadableListRowGivesMarkersOnly() {
    QFETCH(std::string, fEtx);
    PlantRow(10, kMemo, fEtx, 1);
    QComboBox filter;
    QCOMPARE(Filled(&filter, true, true), (Entries{{"All", -1}, {"Unfiled", 0}}));
  }

  void damagedPairsAreLeftOut() {
    // Pair 0 fine; pair 1 with a number that is a text; a name without its number last.
    const std::string record = Bytes({0, 10, 1, 'k', 1, 3, 4, 0, 2, 10, 1, 'm', 3, 10, 2, 'n', 'o', 4, 10, 1, 'z'});
    PlantRow(10, kMemo, CRY::CryptField(1, qve::Variant(record)), 1);
    QComboBox filter;
    QCOMPARE(Filled(&filter, true, true), (Entries{{"All", -1}, {"k", 4}, {"Unfiled", 0}}));
  }

  void noDatabaseGivesMarkersOnly() {
    db::MainDatabase.Close();
    QComboBox filter;
    QCOMPARE(Filled(&filter, true, true), (Entries{{"All", -1}, {"Unfiled", 0}}));
  }

  // ---- saving ----

  void saveWritesTheRecordInBoxOrder() {
    // Known answer: field 2i the name (text), field 2i + 1 the number (16-bit integer).
    SaveList({{"B", 5}, {"a", 1}, {Cp("Ü"), 300}});
    const auto rows = RowsOfSection(10);
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].fSub, int(kMemo));
    QCOMPARE(rows[0].AE.toDouble(), 1.0);
    const std::string expected =
        Bytes({0, 10, 1, 'B', 1, 3, 5, 0, 2, 10, 1, 'a', 3, 3, 1, 0, 4, 10, 1, 0xDC, 5, 3, 0x2C, 0x01});
    QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(expected));
  }

  void saveAndReload() {
    SaveList({{"Private", 4}, {"Business", 2}, {"family", 9}});
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    CATEGORIES::FillCategoryList(box, kMemo, false, false);
    QCOMPARE(CATEGORIES::AddCategory(box, "Hobby"), 1);
    QVERIFY(CATEGORIES::SaveCategories(box, kMemo));
    QComboBox filter;
    QCOMPARE(Filled(&filter, true, true),
             (Entries{{"All", -1}, {"Business", 2}, {"family", 9}, {"Hobby", 1}, {"Private", 4}, {"Unfiled", 0}}));
  }

  void everySaveRewritesTheOneRowWithNewDecoys() {
    SaveList({{"a", 1}});
    const StoredRow first = RowsOfSection(10).at(0);
    SaveList({{"b", 2}});
    SaveList({{"c", 3}});
    const auto rows = RowsOfSection(10);
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].fPK, first.fPK);
    QCOMPARE(rows[0].AE.toDouble(), 3.0);
    for (const StoredRow* row : {&first, &rows[0]}) {
      for (const qve::Variant* t : {&row->fT1, &row->fT2, &row->fT3}) {
        const size_t n = t->toText().size();
        QVERIFY2(n == 8 || n == 16 || n == 24, std::to_string(n).c_str());
      }
    }
    // A new draw each time: all seven columns alike twice would be a stale decoy.
    QVERIFY(rows[0].fT1.toText() != first.fT1.toText() || rows[0].fT2.toText() != first.fT2.toText());
    QVERIFY(rows[0].fR1 != first.fR1 || rows[0].fR2 != first.fR2 || rows[0].fR3 != first.fR3);
    QVERIFY(rows[0].fR4 != first.fR4 || rows[0].fR1 != first.fR1);
  }

  void emptyListIsStoredAsTheEmptyRecord() {
    SaveList({});
    const auto rows = RowsOfSection(10);
    QCOMPARE(rows.size(), size_t{1});
    QVERIFY(!rows[0].fEtx.empty());
    // The empty value: a run of 0 to 12 spaces that reads back as "".
    const std::string plain = Deciphered(rows[0].fEtx);
    QVERIFY(plain.size() <= 12 && plain.find_first_not_of(' ') == std::string::npos);
    QCOMPARE(CRY::CryptField(2, qve::Variant(rows[0].fEtx)), std::string());
    QComboBox filter;
    QCOMPARE(Filled(&filter, true, true), (Entries{{"All", -1}, {"Unfiled", 0}}));
  }

  void savingLeavesTheRowsOfDeletedCategories() {
    SaveList({{"a", 1}, {"b", 2}});
    const int32_t memo = PlantRow(kMemo, 0, "", 1, 2);
    SaveList({{"a", 1}});
    QCOMPARE(CATEGORIES::GetRecordCategory(memo), int16_t{2});
  }

  // ---- the limit ----

  void addCategoryTakesTheLowestFreeNumber_data() {
    QTest::addColumn<Entries>("list");
    QTest::addColumn<int>("number");
    QTest::newRow("empty list") << Entries{} << 1;
    QTest::newRow("1, 2 and 4 taken") << Entries{{"d", 4}, {"a", 1}, {"b", 2}} << 3;
    QTest::newRow("gap at 1") << Entries{{"b", 2}} << 1;
  }
  void addCategoryTakesTheLowestFreeNumber() {
    QFETCH(Entries, list);
    QFETCH(int, number);
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    for (const auto& [name, id] : list) box.AddItem(name, id);
    QCOMPARE(CATEGORIES::AddCategory(box, "c"), number);
    QCOMPARE(box.Count(), int(list.size()) + 1);
    QCOMPARE(box.Text(box.IndexFromItemData(number)), std::string("c"));
  }

  void addCategoryTakesItsSortedPlace() {
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    box.AddItem("apple", 1);
    box.AddItem("Cherry", 2);
    CATEGORIES::AddCategory(box, "banana");
    CATEGORIES::AddCategory(box, "APPLE");
    QCOMPARE(EntriesOf(box), (Entries{{"apple", 1}, {"APPLE", 4}, {"banana", 3}, {"Cherry", 2}}));
  }

  void the129thCategoryIsRefused() {
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    for (int i = 1; i <= 127; ++i) box.AddItem("c" + std::to_string(i), i);
    QCOMPARE(CATEGORIES::AddCategory(box, "last"), 128);
    QCOMPARE(box.Count(), 128);
    QVERIFY(CATEGORIES::SaveCategories(box, kMemo));
    {
      MsgBoxScript script;
      script.expect("No free category ID number!");
      QCOMPARE(CATEGORIES::AddCategory(box, "one too many"), 0);
      QVE_VERIFY_SCRIPT(script);
    }
    QCOMPARE(box.Count(), 128);
    // The full list comes back whole: field numbers 0 to 255.
    QListWidget reloaded;
    QCOMPARE(Filled(&reloaded, false, false).size(), size_t{128});
    const CATEGORIES::ListControl again(&reloaded);
    QCOMPARE(again.Text(again.IndexFromItemData(128)), std::string("last"));
    QCOMPARE(again.Text(again.IndexFromItemData(127)), std::string("c127"));
  }

  void aListBeyond128IsNotWritten() {
    SaveList({{"kept", 1}});
    QListWidget editor;
    CATEGORIES::ListControl box(&editor);
    for (int i = 1; i <= 129; ++i) box.AddItem("c" + std::to_string(i), i);
    MsgBoxScript script;
    script.expect("at most 128 categories");
    QVERIFY(!CATEGORIES::SaveCategories(box, kMemo));
    QVE_VERIFY_SCRIPT(script);
    QComboBox filter;
    QCOMPARE(Filled(&filter, false, false), (Entries{{"kept", 1}}));
  }

  // ---- the initial choice and the look-ups ----

  void selectInitialCategory_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("chosen");
    QTest::newRow("All") << 0 << 3 << -1;
    QTest::newRow("Last Used") << 1 << 3 << 3;
    QTest::newRow("Last Used, Unfiled") << 1 << 0 << 0;
    QTest::newRow("Last Used, deleted category") << 1 << 8 << -1;
    QTest::newRow("Last Used, was All") << 1 << -1 << -1;
  }
  void selectInitialCategory() {
    QFETCH(int, listing);
    QFETCH(int, remembered);
    QFETCH(int, chosen);
    SaveList({{"B", 3}, {"a", 1}});
    Startvariables::InitialCategoryListing = static_cast<uint8_t>(listing);
    QComboBox filter;
    CATEGORIES::FillCategoryList(&filter, kMemo, true, true);
    QSignalSpy selected(&filter, &QComboBox::currentIndexChanged);
    CATEGORIES::SelectInitialCategory(&filter, remembered);
    QCOMPARE(CATEGORIES::GetListItemData(&filter), chosen);
    // The section shows its rows from the selection event, so it comes also when the
    // chosen entry was chosen already.
    QCOMPARE(selected.count(), 1);
  }

  void selectInitialCategoryOnAnEmptyBoxDoesNothing() {
    Startvariables::InitialCategoryListing = 1;
    QComboBox filter;
    QSignalSpy selected(&filter, &QComboBox::currentIndexChanged);
    CATEGORIES::SelectInitialCategory(&filter, 3);
    QCOMPARE(filter.currentIndex(), -1);
    QCOMPARE(selected.count(), 0);
  }

  void getListItemData() {
    QComboBox filter;
    QCOMPARE(CATEGORIES::GetListItemData(&filter), 0);
    QListWidget list;
    QCOMPARE(CATEGORIES::GetListItemData(&list), 0);
    SaveList({{"B", 3}, {"a", 1}});
    CATEGORIES::FillCategoryList(&filter, kMemo, true, true);
    CATEGORIES::FillCategoryList(&list, kMemo, true, true);
    filter.setCurrentIndex(-1);
    QCOMPARE(CATEGORIES::GetListItemData(&filter), -1);  // nothing chosen: the first entry
    QCOMPARE(CATEGORIES::GetListItemData(&list), -1);
    filter.setCurrentIndex(2);
    list.setCurrentRow(3);
    QCOMPARE(CATEGORIES::GetListItemData(&filter), 3);
    QCOMPARE(CATEGORIES::GetListItemData(&list), 0);
  }

  void getRecordCategory() {
    const int32_t filed = PlantRow(kMemo, 0, "", 1, 7);
    const int32_t unfiled = PlantRow(kMemo, 0, "", 1, 0);
    QCOMPARE(CATEGORIES::GetRecordCategory(filed), int16_t{7});
    QCOMPARE(CATEGORIES::GetRecordCategory(unfiled), int16_t{0});
    int32_t missing = 1;
    while (missing == filed || missing == unfiled) ++missing;
    QCOMPARE(CATEGORIES::GetRecordCategory(missing), int16_t{0});
    db::MainDatabase.Close();
    QCOMPARE(CATEGORIES::GetRecordCategory(filed), int16_t{0});
  }
};

QVE_TEST_MAIN(CATEGORIES_test)
#include "CATEGORIES_test.moc"
