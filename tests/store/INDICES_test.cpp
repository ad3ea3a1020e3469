// Slot codes: the bounds of every slot, clamping, mirrored negative slots, the way back
// from a stored value, and the random sources they draw on.
#include <QtTest>
#include <set>

#include "platform/random.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "support/byte_text.h"
#include "support/test_main.h"

namespace {
constexpr int32_t kTop = 2147483647;
}

class IndicesTest : public QObject {
  Q_OBJECT
 private slots:
  void slotBounds_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::newRow("first of 42") << 0 << 42 << 0 << 51130562;
    QTest::newRow("last of 42") << 41 << 42 << 2096353083 << 2147483645;
    QTest::newRow("bucket 18 of 42") << 18 << 42 << 18 * 51130563 << 19 * 51130563 - 1;
    QTest::newRow("5 of 3 is held at 2") << 5 << 3 << 1431655764 << 2147483645;
    QTest::newRow("-5 of 3 is held at -2") << -5 << 3 << -2147483645 << -1431655764;
    QTest::newRow("-1 of 3") << -1 << 3 << -1431655763 << -715827882;
    QTest::newRow("priority normal") << 1 << 3 << 715827882 << 1431655763;
    QTest::newRow("single slot") << 0 << 1 << 0 << 2147483646;
    QTest::newRow("a single slot holds any k at 0") << 7 << 1 << 0 << 2147483646;
    QTest::newRow("day slot of kind 3") << 0 << 26324 << 0 << 81577;
  }
  void slotBounds() {
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(int, lower);
    QFETCH(int, upper);
    for (int draw = 0; draw < 200; ++draw) {
      const INDICES::SlotCode c = INDICES::ToSlotCode(k, n, 0, kTop);
      QCOMPARE(c.lower, lower);
      QCOMPARE(c.upper, upper);
      QVERIFY2(c.value >= c.lower && c.value <= c.upper, QByteArray::number(c.value));
    }
  }

  // Slots follow each other without gaps or overlaps, the negative ones mirrored below the
  // values -(w - 1)..-1, which belong to no slot; so the stored values keep k's order.
  void slotsKeepOrder_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("3") << 3;
    QTest::newRow("42") << 42;
    QTest::newRow("7") << 7;
  }
  void slotsKeepOrder() {
    QFETCH(int, n);
    const int32_t w = kTop / n;
    for (int k = -(n - 1); k < n - 1; ++k) {
      const INDICES::SlotCode here = INDICES::ToSlotCode(k, n, 0, kTop);
      const INDICES::SlotCode next = INDICES::ToSlotCode(k + 1, n, 0, kTop);
      if (k == -1) {
        QCOMPARE(here.upper, -w);
        QCOMPARE(next.lower, 0);
      } else {
        QCOMPARE(here.upper + 1, next.lower);
      }
      QVERIFY(here.value < next.value);
    }
  }

  void valuesDiffer() {
    std::set<int32_t> values;
    for (int i = 0; i < 50; ++i) values.insert(INDICES::ToSlotCode(3, 42, 0, kTop).value);
    QVERIFY(values.size() > 40);
  }

  void backFromStoredValue_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("3 slots") << 3;
    QTest::newRow("42 slots") << 42;
    QTest::newRow("kind 1 days") << 30225;
  }
  void backFromStoredValue() {
    QFETCH(int, n);
    for (int k : {-(n - 1), -(n / 2), -1, 0, 1, n / 2, n - 1}) {
      const INDICES::SlotCode c = INDICES::ToSlotCode(k, n, 0, kTop);
      QCOMPARE(INDICES::FromSlotCode(c.value, n, 0, kTop), k);
      QCOMPARE(INDICES::FromSlotCode(c.lower, n, 0, kTop), k);
      QCOMPARE(INDICES::FromSlotCode(c.upper, n, 0, kTop), k);
    }
  }
  void fromSlotCodeTruncatesTowardZero() {
    QCOMPARE(INDICES::FromSlotCode(-1, 3, 0, kTop), 0);
    QCOMPARE(INDICES::FromSlotCode(-715827882, 3, 0, kTop), -1);
    QCOMPARE(INDICES::FromSlotCode(-715827881, 3, 0, kTop), 0);
    QCOMPARE(INDICES::FromSlotCode(51130563, 42, 0, kTop), 1);
    // No clamping: the top few values lie beyond the last slot.
    QCOMPARE(INDICES::FromSlotCode(kTop, 42, 0, kTop), 42);
  }

  void sortKeyHoldsTheNameBucket_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bucket");
    QTest::newRow("Müller") << QStringLiteral("Müller") << 18;  // M 13, U 21
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("Zz") << QStringLiteral("Zz") << 36;
  }
  void sortKeyHoldsTheNameBucket() {
    QFETCH(QString, name);
    QFETCH(int, bucket);
    const int32_t key = INDICES::SortKeyOfName(qve::ToBytes(name));
    QCOMPARE(key / 51130563, bucket);
    QCOMPARE(INDICES::FromSlotCode(key, 42, 0, kTop), bucket);
  }

  void random31IsMadeOfTwoDraws() {
    qve::SeedRandom(99);
    const double a = qve::Rnd();
    const double b = qve::Rnd();
    qve::SeedRandom(99);
    const double expected = (std::floor(a * 32768) * 65536 + std::floor(b * 65536)) / 2147483647.0;
    QCOMPARE(INDICES::Random31(), expected);
  }
  // Known answers from forced draws: the Long is the 31-bit fraction times 2^31, rounded
  // half to even. The one pair of draws that makes the fraction exactly 1 would give
  // 2^31, one past the Long range; it is held at 2147483647.
  void randomLongFromForcedDraws_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("expected");
    QTest::newRow("lowest draws") << 0.0 << 0.0 << 0;
    QTest::newRow("second draw's lowest step") << 0.0 << 1.0 / 65536 << 1;
    QTest::newRow("first draw's lowest step") << 1.0 / 32768 << 0.0 << 65536;
    QTest::newRow("middle") << 0.5 << 0.5 << 1073774593;
    QTest::newRow("just below the top") << 32767.0 / 32768 << 65534.0 / 65536 << 2147483647;
    QTest::newRow("the overflowing draw") << 32767.0 / 32768 << 65535.0 / 65536 << 2147483647;
    QTest::newRow("highest draws") << 0.99999999 << 0.99999999 << 2147483647;
  }
  void randomLongFromForcedDraws() {
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(int, expected);
    int drawn = 0;
    qve::SetRandomSource([&] { return drawn++ == 0 ? first : second; });
    const int32_t value = INDICES::RandomLong();
    qve::SetRandomSource(nullptr);
    QCOMPARE(drawn, 2);
    QCOMPARE(value, expected);
  }

  void randomNumbersStayInRange() {
    for (int i = 0; i < 20000; ++i) {
      const double r = INDICES::Random31();
      QVERIFY(r >= 0 && r <= 1);
      QVERIFY(INDICES::RandomLong() >= 0);  // a Long never exceeds 2147483647
    }
    std::set<int32_t> longs;
    for (int i = 0; i < 100; ++i) longs.insert(INDICES::RandomLong());
    QVERIFY(longs.size() > 95);
  }
};

QVE_TEST_MAIN(IndicesTest)
#include "INDICES_test.moc"
