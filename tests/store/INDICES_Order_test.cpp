// The order index of names on database files: the rank each row gets, which other rows
// are rewritten (AE bit 2), and that the name order (bucket, then fR1) is the order of
// the folded names after joins, moves inside a bucket and moves to another bucket.
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <map>
#include <set>

#include "platform/dao.h"
#include "store/CRY.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/db.h"
#include "store/dbRows.h"
#include "support/byte_text.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

using qve::Variant;
using qve::dao::Recordset;

constexpr int32_t kMemo = 14;
constexpr int32_t kTop = 2147483647;
constexpr int32_t kNameSlots = 42;

// Writers of the order index: add a row, or rename one, in the calling order they keep.
int32_t AddName(const std::string& name, int32_t section = kMemo) {
  Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.AddNew();
  const int32_t pk = LongOf(rs.Fields("fPK").Value());
  rs.Fields("fSec") = Variant(static_cast<uint8_t>(section));
  rs.Fields("AE") = Variant(int16_t{1});
  rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(name)));
  rs.Fields("fR2") = Variant(INDICES::SortKeyOfName(name));
  rs.Fields("fR1") = Variant(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", name, "", pk, section, kNameSlots));
  rs.Update();
  rs.Close();
  return pk;
}

void Rename(int32_t pk, const std::string& newName, int32_t section = kMemo) {
  Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst("fPK=" + std::to_string(pk));
  QVERIFY(!rs.NoMatch());
  const std::string oldName = CRY::CryptField(2, rs.Fields("fT1").Value());
  db::EditRowMarked(rs);
  rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(newName)));
  if (newName != oldName) {
    rs.Fields("fR2") = Variant(INDICES::SortKeyOfName(newName));
    rs.Fields("fR1") = Variant(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", newName, oldName, pk, section, kNameSlots));
  }
  rs.Update();
  rs.Close();
}

struct Listed {
  int32_t pk;
  std::string folded;
  int32_t bucket;
  int32_t order;
  int32_t ae;
};

// The rows of a section in name order: by bucket, then by fR1.
std::vector<Listed> NameOrder(int32_t section = kMemo) {
  Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT fPK, fT1, fR1, fR2, AE FROM tt WHERE fSec=" + std::to_string(section) + ";", qve::dao::dbOpenSnapshot);
  std::vector<Listed> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    rows.push_back({LongOf(rs.Fields("fPK").Value()), Global::FoldAccents(CRY::CryptField(2, rs.Fields("fT1").Value())),
                    INDICES::FromSlotCode(LongOf(rs.Fields("fR2").Value()), kNameSlots, 0, kTop),
                    LongOf(rs.Fields("fR1").Value()), LongOf(rs.Fields("AE").Value())});
  }
  std::sort(rows.begin(), rows.end(), [](const Listed& a, const Listed& b) {
    return a.bucket != b.bucket ? a.bucket < b.bucket : a.order < b.order;
  });
  return rows;
}

std::vector<int32_t> PksInOrder(int32_t section = kMemo) {
  std::vector<int32_t> pks;
  for (const Listed& r : NameOrder(section)) pks.push_back(r.pk);
  return pks;
}

// Empty when the name order is the order of the folded names, else what is wrong.
std::string NameOrderProblem(int32_t section = kMemo) {
  const std::vector<Listed> rows = NameOrder(section);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].bucket != Global::GetNameBucket(rows[i].folded)) return rows[i].folded + " lies in a foreign bucket";
    if (i == 0 || rows[i - 1].bucket != rows[i].bucket) continue;
    if (rows[i - 1].order == rows[i].order) return "equal order values at " + rows[i].folded;
    if (rows[i - 1].folded > rows[i].folded) return rows[i - 1].folded + " is listed before " + rows[i].folded;
  }
  return "";
}

void ClearMarks() {
  Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  for (; !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    rs.Fields("AE") = Variant(int16_t{0});
    rs.Update();
  }
}

// The rows written since ClearMarks.
std::set<int32_t> Rewritten(int32_t section = kMemo) {
  std::set<int32_t> pks;
  for (const Listed& r : NameOrder(section)) {
    if (r.ae & 2) pks.insert(r.pk);
  }
  return pks;
}

int32_t OrderOf(int32_t pk) { return LongOf(db::MainDatabase.OpenRecordset(
    "SELECT fR1 FROM tt WHERE fPK=" + std::to_string(pk) + ";", qve::dao::dbOpenSnapshot).Fields("fR1").Value()); }

int32_t RankOf(int32_t pk, int32_t m) { return INDICES::FromSlotCode(OrderOf(pk), m, 0, kTop); }

#define VERIFY_NAME_ORDER()                              \
  do {                                                   \
    const std::string problem = NameOrderProblem();      \
    QVERIFY2(problem.empty(), problem.c_str());          \
  } while (0)

}  // namespace

class IndicesOrderTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file_;
  std::unique_ptr<MsgBoxScript> script_;

  // Names that share the bucket of "Ma" (17) and one of "Ka" (14).
  std::map<std::string, int32_t> addAll(std::initializer_list<const char*> names) {
    std::map<std::string, int32_t> pk;
    for (const char* n : names) pk[n] = AddName(n);
    return pk;
  }

 private slots:
  void init() {
    LoadRandomKeyPool();
    file_ = std::make_unique<StoreFile>();
    QVERIFY(file_->created());
    file_->openAsMain();
    script_ = std::make_unique<MsgBoxScript>();
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*script_);
    script_.reset();
    file_.reset();
  }

  void sameBucketForTheNamesUsed() {
    for (const char* n : {"Maaike", "Mabel", "Maria", "Marta", "Mary", "Max", "Mia"}) QCOMPARE(Global::GetNameBucket(n), 17);
    for (const char* n : {"Karin", "Karl", "Kate"}) QCOMPARE(Global::GetNameBucket(n), 14);
  }

  // The first row of a bucket gets a value anywhere in the range; a larger second name
  // gets rank 1 of 2 and renumbers the first to slot 0 of 2.
  void firstAndSecondRowOfABucket() {
    std::set<int32_t> firstValues;
    int32_t section = 20;
    for (const char* n : {"Marta", "Karl", "Zoe", "Anna", "Bert", "Carl"}) {
      const int32_t pk = AddName(n, section++);
      firstValues.insert(OrderOf(pk));
    }
    QVERIFY(firstValues.size() > 1);

    const int32_t marta = AddName("Marta");
    ClearMarks();
    const int32_t mary = AddName("Mary");
    QCOMPARE(RankOf(mary, 2), 1);
    QCOMPARE(RankOf(marta, 2), 0);
    QCOMPARE(Rewritten(), (std::set<int32_t>{marta}));
    QCOMPARE(PksInOrder(), (std::vector<int32_t>{marta, mary}));
  }

  void rowAddedBetweenTwoRows() {
    auto pk = addAll({"Mabel", "Mary"});
    ClearMarks();
    const int32_t marta = AddName("Marta");
    QCOMPARE(RankOf(marta, 3), 1);
    QCOMPARE(RankOf(pk["Mabel"], 3), 0);
    QCOMPARE(RankOf(pk["Mary"], 3), 2);
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Mabel"], pk["Mary"]}));
    QCOMPARE(PksInOrder(), (std::vector<int32_t>{pk["Mabel"], marta, pk["Mary"]}));
  }

  // A name equal to the last one goes after it; one equal to the first (after folding)
  // before it; one equal to a middle name before that name.
  void equalNames() {
    auto pk = addAll({"Maria", "Marta", "Mary"});
    const int32_t secondMary = AddName("Mary");
    const int32_t secondMaria = AddName("maria");
    const int32_t secondMarta = AddName(Cp("MÁRTA"));
    QCOMPARE(PksInOrder(), (std::vector<int32_t>{secondMaria, pk["Maria"], secondMarta, pk["Marta"], pk["Mary"], secondMary}));
    VERIFY_NAME_ORDER();
  }

  // Only letter case or accents change: the row keeps its fR1 and no other row is written.
  void renameWithTheSameFoldedName() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Mary", "Max"});
    const int32_t before = OrderOf(pk["Marta"]);
    ClearMarks();
    Rename(pk["Marta"], Cp("MÄRTA"));
    QCOMPARE(OrderOf(pk["Marta"]), before);
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Marta"]}));
  }

  void renameBetweenTheSameNeighbours() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Mary", "Max"});
    const int32_t before = OrderOf(pk["Marta"]);
    ClearMarks();
    Rename(pk["Marta"], "Marty");
    QCOMPARE(OrderOf(pk["Marta"]), before);
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Marta"]}));
    // The first row moving forward and the last moving back keep their places too.
    Rename(pk["Mabel"], "Maaike");
    Rename(pk["Max"], "Maxine");
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Marta"], pk["Mabel"], pk["Max"]}));
    VERIFY_NAME_ORDER();
  }

  void lastOfFiveMovesToTheFront() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Mary", "Max"});
    ClearMarks();
    Rename(pk["Max"], "Maaike");
    QCOMPARE(RankOf(pk["Max"], 5), 0);
    QCOMPARE(RankOf(pk["Mabel"], 5), 1);
    QCOMPARE(RankOf(pk["Maria"], 5), 2);
    QCOMPARE(RankOf(pk["Marta"], 5), 3);
    QCOMPARE(RankOf(pk["Mary"], 5), 4);
    QCOMPARE(Rewritten().size(), size_t{5});
    VERIFY_NAME_ORDER();
  }

  // Moving toward the back renumbers only the rows passed over.
  void firstOfFiveMovesToTheMiddle() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Mary", "Max"});
    ClearMarks();
    Rename(pk["Mabel"], "Marty");
    QCOMPARE(RankOf(pk["Maria"], 5), 0);
    QCOMPARE(RankOf(pk["Marta"], 5), 1);
    QCOMPARE(RankOf(pk["Mabel"], 5), 2);
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Mabel"], pk["Maria"], pk["Marta"]}));
    QCOMPARE(PksInOrder(), (std::vector<int32_t>{pk["Maria"], pk["Marta"], pk["Mabel"], pk["Mary"], pk["Max"]}));
  }

  void moveToTheBackEnd() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Mary", "Max"});
    ClearMarks();
    Rename(pk["Maria"], "Mazurka");
    QCOMPARE(RankOf(pk["Maria"], 5), 4);
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Maria"], pk["Marta"], pk["Mary"], pk["Max"]}));
    VERIFY_NAME_ORDER();
  }

  // Into another bucket: it joins that bucket, whose rows are all renumbered, while the
  // rows of the old bucket keep their values.
  void renameIntoAnotherBucket() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Karl", "Kate"});
    const int32_t mabel = OrderOf(pk["Mabel"]);
    const int32_t marta = OrderOf(pk["Marta"]);
    ClearMarks();
    Rename(pk["Maria"], "Karin");
    QCOMPARE(OrderOf(pk["Mabel"]), mabel);
    QCOMPARE(OrderOf(pk["Marta"]), marta);
    QCOMPARE(Rewritten(), (std::set<int32_t>{pk["Maria"], pk["Karl"], pk["Kate"]}));
    QCOMPARE(RankOf(pk["Maria"], 3), 0);
    QCOMPARE(PksInOrder(), (std::vector<int32_t>{pk["Maria"], pk["Karl"], pk["Kate"], pk["Mabel"], pk["Marta"]}));
  }

  // Rows of other sections in the same bucket are neither counted nor written.
  void sectionsAreApart() {
    const int32_t address = AddName("Marta", 11);
    const int32_t before = OrderOf(address);
    const int32_t memo = AddName("Mary");
    const int32_t second = AddName("Mabel");
    QCOMPARE(OrderOf(address), before);
    QCOMPARE(RankOf(second, 2), 0);
    QCOMPARE(RankOf(memo, 2), 1);
  }

  // A binary search over a bucket of many rows puts every name in its place.
  void manyNamesInRandomOrder() {
    QRandomGenerator gen(20240611);
    std::vector<int32_t> added;
    for (int i = 0; i < 120; ++i) {
      std::string name = "Ma";
      for (int k = 0; k < 4; ++k) name.push_back(static_cast<char>('a' + gen.bounded(26)));
      added.push_back(AddName(name));
    }
    VERIFY_NAME_ORDER();
    QCOMPARE(NameOrder().size(), size_t{120});
  }

  // Deleting renumbers nothing, so after deletions the rows outside a moved span may hold
  // values of an earlier, larger count; the move keeps them in order all the same.
  void moveAfterDeletions() {
    auto pk = addAll({"Maa", "Mab", "Mac", "Mad", "Mae", "Maf", "Mag", "Mah", "Mai", "Maj"});
    for (const char* n : {"Maa", "Mab", "Mac", "Mad", "Mae", "Maf", "Mag"}) file_->deleteRows("fPK=" + std::to_string(pk[n]));
    Rename(pk["Maj"], "Mahz");
    VERIFY_NAME_ORDER();
    QCOMPARE(PksInOrder(), (std::vector<int32_t>{pk["Mah"], pk["Maj"], pk["Mai"]}));

    auto more = addAll({"Mba", "Mbb", "Mbc", "Mbd", "Mbe", "Mbf", "Mbg", "Mbh"});
    for (const char* n : {"Mbe", "Mbf", "Mbg", "Mbh"}) file_->deleteRows("fPK=" + std::to_string(more[n]));
    Rename(more["Mba"], "Mbcz");
    VERIFY_NAME_ORDER();
  }

  // Adds, renames inside and across buckets and deletions in a long random run.
  void randomEditsKeepTheOrder() {
    QRandomGenerator gen(77);
    const char* prefixes[] = {"Ma", "Mb", "Ka", "Kb", "Za"};
    const auto randomName = [&] {
      std::string name = prefixes[gen.bounded(5)];
      for (int k = 0; k < 3; ++k) name.push_back(static_cast<char>('a' + gen.bounded(4)));
      return name;
    };
    std::vector<int32_t> live;
    for (int step = 0; step < 250; ++step) {
      const int what = live.size() < 5 ? 0 : gen.bounded(4);
      if (what <= 1) {
        live.push_back(AddName(randomName()));
      } else if (what == 2) {
        Rename(live[gen.bounded(static_cast<quint32>(live.size()))], randomName());
      } else {
        const size_t i = gen.bounded(static_cast<quint32>(live.size()));
        file_->deleteRows("fPK=" + std::to_string(live[i]));
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
      }
      const std::string problem = NameOrderProblem();
      QVERIFY2(problem.empty(), (problem + " after step " + std::to_string(step)).c_str());
    }
  }

  // The renumbering is one transaction: a row that fails half-way leaves every row of the
  // bucket as it was.
  void respreadIsAllOrNothing() {
    auto pk = addAll({"Mabel", "Maria", "Marta", "Mary", "Max"});
    ClearMarks();
    std::map<int32_t, int32_t> before;
    for (const auto& [name, key] : pk) before[key] = OrderOf(key);
    Recordset bucket = db::MainDatabase.OpenRecordset("SELECT fPK, AE, fT1, fR2, fR1 FROM tt WHERE fSec=14 ORDER BY fR1;",
                                                      qve::dao::dbOpenDynaset);
    file_->deleteRows("fPK=" + std::to_string(pk["Mary"]));  // position 3, gone under the bucket's feet
    bool failed = false;
    try {
      INDICES::RespreadOrderIndex(bucket, "fR1", 2, 0, 4, 6, 0);
    } catch (const qve::dao::EngineError&) {
      failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(qve::dao::DBEngine().Workspaces(0).Depth(), 0);
    for (const auto& [key, order] : before) {
      if (key != pk["Mary"]) QCOMPARE(OrderOf(key), order);
    }
    QVERIFY(Rewritten().empty());
  }

  // Only case or accents change for a row that is not among its bucket's rows (its fR2
  // points elsewhere): the row keeps its own fR1, without message 31, and nothing is
  // written.
  void sameFoldedNameOfARowMissingFromItsBucket() {
    auto pk = addAll({"Mabel", "Marta", "Mary"});
    file_->editRows("fPK=" + std::to_string(pk["Marta"]), [](Recordset& rs) {
      rs.Fields("fR2") = Variant(INDICES::SortKeyOfName("Zoe"));
      rs.Fields("fR1") = Variant(int32_t{12345});
    });
    ClearMarks();
    QCOMPARE(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", Cp("MÁRTA"), "Marta", pk["Marta"], kMemo, kNameSlots), 12345);
    QVERIFY(Rewritten().empty());
  }

  // A row that stays in its bucket but is not found there: message 31 and 0.
  void rowNotFoundInItsBucket() {
    auto pk = addAll({"Mabel", "Mary"});
    ClearMarks();
    script_->expect("No record found");
    QCOMPARE(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", "Marta", "Maria", 12345, kMemo, kNameSlots), 0);
    QVERIFY(Rewritten().empty());
  }

  // A key the field cipher refuses reads as code 0 and sorts before every name.
  void undecipherableKeySortsFirst() {
    auto pk = addAll({"Mabel", "Mary"});
    file_->editRows("fPK=" + std::to_string(pk["Mary"]), [](Recordset& rs) { rs.Fields("fT1") = Variant("garbage!"); });
    const int32_t marta = AddName("Marta");
    QCOMPARE(RankOf(marta, 3), 2);  // after "Mabel"; the refused "Mary" counts as the smallest
  }

  void columnNamesAreChecked() {
    bool refused = false;
    try {
      INDICES::OrderIndexOfName("fT1", "fR2; DROP", "fR1", "Marta", "", 1, kMemo, kNameSlots);
    } catch (const qve::dao::EngineError& e) {
      refused = e.number == qve::dao::errInvalidName;
    }
    QVERIFY(refused);
  }
};

QVE_TEST_MAIN(IndicesOrderTest)
#include "INDICES_Order_test.moc"
