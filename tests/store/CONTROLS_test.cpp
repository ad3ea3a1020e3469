// Look-ups of an entry by item data (list box and combo box) and of a row by tag (list view).
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>
#include <optional>

#include "platform/variant.h"
#include "store/CONTROLS.h"
#include "support/test_main.h"

Q_DECLARE_METATYPE(qve::Variant)

namespace {

// Item data of the lists the look-ups search; 6.5 tells half-to-even rounding from
// half-up, and 5 comes twice to show the first match wins.
const QList<int> kItemData = {10, -1, 0, 5, 7, 6, 5};
const QStringList kTags = {"12", "7", "5", "7", ""};

void FillList(QListWidget& list) {
  for (int data : kItemData) {
    auto* item = new QListWidgetItem(QString("entry %1").arg(data), &list);
    item->setData(Qt::UserRole, data);
  }
}

void FillCombo(QComboBox& combo) {
  for (int data : kItemData) combo.addItem(QString("entry %1").arg(data), data);
}

void FillListView(QTreeWidget& view) {
  for (const QString& tag : kTags) {
    auto* item = new QTreeWidgetItem(&view, QStringList{"row " + tag});
    item->setData(0, Qt::UserRole, tag);
  }
}

}  // namespace

class CONTROLS_test : public QObject {
  Q_OBJECT

 private slots:
  void listIndexFromItemData_data() {
    QTest::addColumn<qve::Variant>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("first entry") << qve::Variant(int32_t(10)) << 0;
    QTest::newRow("middle entry") << qve::Variant(int32_t(7)) << 4;
    QTest::newRow("first of two matches") << qve::Variant(int32_t(5)) << 3;
    QTest::newRow("marker All") << qve::Variant(int32_t(-1)) << 1;
    QTest::newRow("true is -1") << qve::Variant(true) << 1;
    QTest::newRow("no value is 0") << qve::Variant() << 2;
    QTest::newRow("number as text") << qve::Variant("7") << 4;
    QTest::newRow("double rounds down") << qve::Variant(7.4) << 4;
    QTest::newRow("half rounds to even") << qve::Variant(6.5) << 5;
    QTest::newRow("byte") << qve::Variant(uint8_t(6)) << 5;
    QTest::newRow("no such item data") << qve::Variant(int32_t(99)) << 0;
    QTest::newRow("beyond 32 bits") << qve::Variant(1e12) << 0;
    QTest::newRow("text no number") << qve::Variant("Business") << 0;
    QTest::newRow("null") << qve::Variant::Null() << 0;
  }
  void listIndexFromItemData() {
    QFETCH(qve::Variant, value);
    QFETCH(int, index);
    QListWidget list;
    FillList(list);
    QComboBox combo;
    FillCombo(combo);
    QCOMPARE(CONTROLS::ListIndexFromItemData(&list, value), index);
    QCOMPARE(CONTROLS::ListIndexFromItemData(&combo, value), index);
  }

  void listIndexFromItemDataOfEmptyList() {
    QListWidget list;
    QComboBox combo;
    for (const qve::Variant& v : {qve::Variant(int32_t(5)), qve::Variant("Business")}) {
      QCOMPARE(CONTROLS::ListIndexFromItemData(&list, v), -1);
      QCOMPARE(CONTROLS::ListIndexFromItemData(&combo, v), -1);
    }
    QCOMPARE(CONTROLS::ListIndexFromItemData(static_cast<QListWidget*>(nullptr), 5), -1);
  }

  void listItemIndexFromTag_data() {
    QTest::addColumn<qve::Variant>("value");
    QTest::addColumn<std::optional<int>>("index");
    QTest::newRow("first row") << qve::Variant(int32_t(12)) << std::optional<int>(1);
    QTest::newRow("first of two matches") << qve::Variant(int32_t(7)) << std::optional<int>(2);
    QTest::newRow("third row") << qve::Variant(int32_t(5)) << std::optional<int>(3);
    QTest::newRow("whole double as text") << qve::Variant(12.0) << std::optional<int>(1);
    QTest::newRow("number as text") << qve::Variant("5") << std::optional<int>(3);
    QTest::newRow("text kept as typed") << qve::Variant("05") << std::optional<int>(1);
    QTest::newRow("no value matches empty tag") << qve::Variant() << std::optional<int>(5);
    QTest::newRow("no such tag") << qve::Variant(int32_t(99)) << std::optional<int>(1);
    QTest::newRow("text no number") << qve::Variant("Business") << std::optional<int>();
    QTest::newRow("null") << qve::Variant::Null() << std::optional<int>();
  }
  void listItemIndexFromTag() {
    QFETCH(qve::Variant, value);
    QFETCH(std::optional<int>, index);
    QTreeWidget view;
    FillListView(view);
    QCOMPARE(CONTROLS::ListItemIndexFromTag(&view, value), index);
  }

  void listItemIndexFromTagOfEmptyList() {
    QTreeWidget view;
    QCOMPARE(CONTROLS::ListItemIndexFromTag(&view, int32_t(5)), std::optional<int>(-1));
    QCOMPARE(CONTROLS::ListItemIndexFromTag(&view, "Business"), std::optional<int>(-1));
    QCOMPARE(CONTROLS::ListItemIndexFromTag(nullptr, int32_t(5)), std::optional<int>(-1));
  }
};

QVE_TEST_MAIN(CONTROLS_test)
#include "CONTROLS_test.moc"
