// The balance of a budget over each kind of period, on a file of stored transactions
// whose amounts are summed exactly: the sums are known answers in ten-thousandths, and the
// amounts are chosen so that adding them as binary fractions would show other cents.
#include <QtTest>

#include "budget/BudgetBalance.h"
#include "budget/BudgetPeriod.h"
#include "budget/BudgetRecord.h"
#include "store/CRY.h"
#include "support/store_file.h"
#include "support/test_main.h"

using BudgetBalance::Totals;
using Money::Currency;

namespace {

constexpr int16_t kBudget = 18;
constexpr int16_t kFood = 1, kRent = 2, kGone = 99;

struct Planted {
  QDate date;
  int16_t cdbw;
  int16_t category;
  int64_t scaled;
  int16_t section = kBudget;
};

// 2024 is a leap year; weeks start on Sunday, so the week of 1 January 2025 runs from
// Sunday 29 December 2024 to Saturday 4 January 2025.
const Planted kRows[] = {
    {{2023, 12, 31}, 1, kFood, 10000},               // 1.0000 public debit, before the year
    {{2024, 1, 1}, 0, kFood, 10000},                 // 1.0000 public credit
    {{2024, 2, 29}, 0, kFood, 50},                   // 0.0050
    {{2024, 3, 15}, 0, kRent, 26700},                // 2.6700
    {{2024, 6, 30}, 1, kRent, 26750},                // 2.6750 public debit
    {{2024, 7, 1}, 2, kFood, 1234567890123456},      // 123456789012.3456 private credit
    {{2024, 7, 1}, 2, kFood, 1},                     // 0.0001
    {{2024, 12, 31}, 3, kGone, 50},                  // private debit in a deleted category
    {{2025, 1, 2}, 0, 0, 50},                        // Unfiled, in the week over New Year
    {{2024, 3, 15}, 0, kRent, 9999999, 19},          // another budget: never summed
    {{2069, 4, 14}, 0, 0, 10000},                    // the last storable day
    {{1910, 1, 1}, 0, 0, 10000},                     // before the first day the pickers offer
};

const std::vector<BudgetBalance::Position> kPositions = {{kFood, "Food"}, {kRent, "Rent"}, {0, "Unfiled"}};

Totals SumOf(const QDate& from, const QDate& to) {
  Totals t;
  BudgetBalance::Reset(t, kPositions);
  BudgetBalance::SumPeriod(t, kBudget, BudgetBalance::LowerCode(from, BudgetPeriod::kFirstPickerDate),
                           BudgetBalance::UpperCode(to));
  return t;
}

}  // namespace

class BudgetBalance_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;

 private slots:
  void initTestCase() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    BudgetRecord::FieldTable fields;
    for (const Planted& p : kRows) {
      BudgetRecord::Transaction t;
      t.date = p.date;
      t.cdbw = p.cdbw;
      t.isPrivate = (p.cdbw & BudgetRecord::kPrivateBit) != 0;
      t.category = p.category;
      t.amount = Currency::FromScaled(p.scaled);
      QVERIFY(BudgetRecord::SaveTransaction(t, p.section, 1, fields) == BudgetRecord::SaveResult::Stored);
    }
  }
  void cleanupTestCase() {
    delete file_;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void query() {
    QCOMPARE(BudgetBalance::Query(17, 123, 456),
             std::string("SELECT [fR1] Mod 4 AS CDBW, fT1, fG1 FROM tt WHERE ((fR3 Between 123 And 456) AND (fSec=17));"));
  }

  // The cents a binary fraction would show are not the exact ones.
  void amountsTellExactFromDoubleSums() {
    QVERIFY(QString::number(1.0 + 0.005 + 2.67, 'f', 2) != "3.68");
    QVERIFY(QString::number(2.675, 'f', 2) != "2.68");
    QCOMPARE(Money::FormatPlain(Currency::FromScaled(36750)), QString("3.68"));
    QCOMPARE(Money::FormatPlain(Currency::FromScaled(26750)), QString("2.68"));
  }

  void periods_data() {
    QTest::addColumn<int>("period");  // index of the period grid; -1: the dates below
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<qint64>("publicCredit");
    QTest::addColumn<qint64>("publicDebit");
    QTest::addColumn<qint64>("privateCredit");
    QTest::addColumn<qint64>("privateDebit");
    const qint64 big = 1234567890123457;  // 123456789012.3457
    QTest::newRow("year") << BudgetPeriod::kYear << QDate() << QDate() << qint64{36750} << qint64{26750} << big << qint64{50};
    QTest::newRow("first half") << BudgetPeriod::kFirstHalf << QDate() << QDate() << qint64{36750} << qint64{26750} << qint64{0} << qint64{0};
    QTest::newRow("second half") << BudgetPeriod::kSecondHalf << QDate() << QDate() << qint64{0} << qint64{0} << big << qint64{50};
    QTest::newRow("first quarter") << BudgetPeriod::kFirstQuarter << QDate() << QDate() << qint64{36750} << qint64{0} << qint64{0} << qint64{0};
    QTest::newRow("February") << BudgetPeriod::kFirstMonth + 1 << QDate() << QDate() << qint64{50} << qint64{0} << qint64{0} << qint64{0};
    QTest::newRow("year to date") << BudgetPeriod::kYearToDate << QDate() << QDate() << qint64{36750} << qint64{0} << qint64{0} << qint64{0};
    QTest::newRow("day") << BudgetPeriod::kDay << QDate() << QDate() << qint64{26700} << qint64{0} << qint64{0} << qint64{0};
    QTest::newRow("week over New Year") << -1 << QDate(2024, 12, 29) << QDate(2025, 1, 4) << qint64{50} << qint64{0} << qint64{0} << qint64{50};
    QTest::newRow("total") << BudgetPeriod::kTotal << QDate() << QDate() << qint64{56800} << qint64{36750} << big << qint64{50};
    QTest::newRow("day after the last row") << -1 << QDate(2024, 7, 2) << QDate(2024, 12, 30) << qint64{0} << qint64{0} << qint64{0} << qint64{0};
  }
  void periods() {
    QFETCH(int, period);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(qint64, publicCredit);
    QFETCH(qint64, publicDebit);
    QFETCH(qint64, privateCredit);
    QFETCH(qint64, privateDebit);
    if (period >= 0) {
      const auto range = BudgetPeriod::PeriodRange(period, 2024, QDate(2024, 3, 15), Qt::Sunday);
      from = range.from;
      to = range.to;
    }
    const Totals t = SumOf(from, to);
    QCOMPARE(t.total[0].scaled, publicCredit);
    QCOMPARE(t.total[1].scaled, publicDebit);
    QCOMPARE(t.total[2].scaled, privateCredit);
    QCOMPARE(t.total[3].scaled, privateDebit);
    // Every amount is in exactly one category row.
    for (size_t x = 0; x < 4; ++x) {
      int64_t sum = 0;
      for (const auto& row : t.sums) sum += row[x].scaled;
      QCOMPARE(sum, t.total[x].scaled);
    }
  }

  // The rows of the year by category: a deleted category counts as Unfiled.
  void yearByCategory() {
    const Totals t = SumOf(QDate(2024, 1, 1), QDate(2024, 12, 31));
    QCOMPARE(t.sums[0][0].scaled, int64_t{10050});
    QCOMPARE(t.sums[0][2].scaled, int64_t{1234567890123457});
    QCOMPARE(t.sums[1][0].scaled, int64_t{26700});
    QCOMPARE(t.sums[1][1].scaled, int64_t{26750});
    QCOMPARE(t.sums[2][3].scaled, int64_t{50});
    QCOMPARE(Money::FormatPlain(t.sums[0][2]), QString("123456789012.35"));
    QCOMPARE(Money::FormatPlain(BudgetBalance::Subtract(t.total[0], t.total[1])), QString("1.00"));
  }

  // Sums that would leave the currency range stay at its end.
  void sumsStayInRange() {
    const Currency max = Currency::FromScaled(std::numeric_limits<int64_t>::max());
    const Currency min = Currency::FromScaled(std::numeric_limits<int64_t>::min());
    QCOMPARE(BudgetBalance::Add(max, Currency::FromScaled(1)), max);
    QCOMPARE(BudgetBalance::Add(min, Currency::FromScaled(-1)), min);
    QCOMPARE(BudgetBalance::Subtract(min, Currency::FromScaled(1)), min);
    QCOMPARE(BudgetBalance::Subtract(max, Currency::FromScaled(-1)), max);
    QCOMPARE(BudgetBalance::Add(Currency::FromScaled(5), Currency::FromScaled(-7)).scaled, int64_t{-2});
  }
};

QVE_TEST_MAIN(BudgetBalance_test)
#include "BudgetBalance_test.moc"
