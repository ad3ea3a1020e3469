// The selection classes of a text box, the amount-box filter and the entries of a list
// under the mouse.
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "platform/cp1252.h"
#include "store/CONTROLS.h"
#include "support/test_main.h"

namespace {

const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kDE(QLocale::German, QLocale::Germany);

// A text box of the kind named, holding the text with the given selection.
std::unique_ptr<QWidget> MakeBox(const QString& kind, const QString& text, int start, int length) {
  if (kind == "line") {
    auto box = std::make_unique<QLineEdit>(text);
    if (length > 0) box->setSelection(start, length);
    else box->setCursorPosition(start);
    return box;
  }
  std::unique_ptr<QWidget> widget;
  QTextCursor cursor;
  if (kind == "plain") {
    auto* box = new QPlainTextEdit;
    box->setPlainText(text);
    cursor = box->textCursor();
    widget.reset(box);
  } else {
    auto* box = new QTextEdit;
    box->setReadOnly(true);  // as the contact pane
    box->setPlainText(text);
    cursor = box->textCursor();
    widget.reset(box);
  }
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget.get())) p->setTextCursor(cursor);
  else static_cast<QTextEdit*>(widget.get())->setTextCursor(cursor);
  return widget;
}

std::pair<int, int> SelectionOf(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    if (!line->hasSelectedText()) return {line->cursorPosition(), 0};
    return {line->selectionStart(), int(line->selectedText().size())};
  }
  QTextCursor c;
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget)) c = p->textCursor();
  else c = static_cast<QTextEdit*>(widget)->textCursor();
  return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

}  // namespace

class CONTROLS_selection_test : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    QLocale::setDefault(kUS);
    CONTROLS::DecimalSeparator = 0;
  }

  void classifySelection_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newLength");
    // Caret without a selection: the token around it is selected.
    QTest::newRow("grouped number between commas") << "line" << "Tel,  030 1234 5678, x" << 11 << 0 << 4 << 6 << 13;
    QTest::newRow("same in the contact pane") << "rich" << "Tel,  030 1234 5678, x" << 11 << 0 << 4 << 6 << 13;
    QTest::newRow("word and blank before the number") << "line" << "Phone 030 1234 5678" << 10 << 0 << 6 << 0 << 19;
    QTest::newRow("caret right after a comma") << "line" << "a@b.de, www.example.com;x" << 7 << 0 << 2 << 8 << 15;
    QTest::newRow("mail address after a comma") << "line" << "x, ann.lee@example.com" << 12 << 0 << 1 << 3 << 19;
    QTest::newRow("phone with brackets and dashes") << "line" << "(030) 123-45" << 2 << 0 << 5 << 0 << 12;
    QTest::newRow("leading plus") << "line" << "+49 30 1234" << 5 << 0 << 6 << 0 << 11;
    QTest::newRow("caret at the start") << "line" << "0301234,x" << 0 << 0 << 4 << 0 << 7;
    QTest::newRow("caret at the end") << "line" << "x;0301234" << 9 << 0 << 4 << 2 << 7;
    QTest::newRow("tab ends a token") << "line" << "Tel:\t030 1234" << 13 << 0 << 4 << 5 << 8;
    QTest::newRow("trailing blanks stay") << "line" << "0301234  ;x" << 3 << 0 << 4 << 0 << 9;
    QTest::newRow("line break ends a token") << "plain" << "030 1234\n0401234" << 3 << 0 << 4 << 0 << 8;
    QTest::newRow("token on the second line") << "rich" << "Ann Lee\nwww.example.com" << 12 << 0 << 2 << 8 << 15;
    QTest::newRow("empty text") << "line" << "" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("between two delimiters") << "line" << "a,,b" << 2 << 0 << 0 << 2 << 0;
    QTest::newRow("only blanks between commas") << "line" << "a,   ,b" << 3 << 0 << 0 << 5 << 0;
    QTest::newRow("caret at the end of an empty line") << "plain" << "abc\n" << 4 << 0 << 0 << 4 << 0;
    // A selection is classified as it stands, less a line break at its end.
    QTest::newRow("selection of digits") << "line" << "Tel 030 1234" << 4 << 8 << 4 << 4 << 8;
    QTest::newRow("selection inside a token") << "line" << "www.example.com" << 0 << 15 << 2 << 0 << 15;
    QTest::newRow("selection with blanks around") << "line" << "x  ann@example.com  " << 1 << 19 << 1 << 1 << 19;
    QTest::newRow("selection ending with a line break") << "plain" << "030 1234\nnext" << 0 << 9 << 4 << 0 << 8;
    QTest::newRow("selection over two lines") << "plain" << "line one\nline two" << 0 << 12 << 3 << 0 << 12;
    QTest::newRow("two lines and a break") << "rich" << "a\nb\nc" << 0 << 4 << 3 << 0 << 3;
    QTest::newRow("a lone line break") << "plain" << "a\nb" << 1 << 1 << 0 << 1 << 0;
    QTest::newRow("selection of other text") << "line" << "hello world" << 0 << 11 << 6 << 0 << 11;
  }
  void classifySelection() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, cls);
    QFETCH(int, newStart);
    QFETCH(int, newLength);
    auto box = MakeBox(kind, text, start, length);
    QCOMPARE(int(CONTROLS::ClassifySelection(box.get())), cls);
    QCOMPARE(SelectionOf(box.get()), std::make_pair(newStart, newLength));
  }

  // A text document turns CR LF into one line break; a line edit keeps both characters
  // of a pasted text, and a selection ending in them loses both.
  void selectionEndingWithCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("newLength");
    QTest::newRow("number and CR LF") << "030 1234\r\nx" << 10 << 4 << 8;
    QTest::newRow("CR LF inside") << "030\r\n1234\r\n" << 11 << 3 << 9;
    QTest::newRow("a lone CR stays") << "030 1234\rx" << 9 << 3 << 9;
  }
  void selectionEndingWithCrLf() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, cls);
    QFETCH(int, newLength);
    QLineEdit box(text);
    QCOMPARE(box.text(), text);
    box.setSelection(0, length);
    QCOMPARE(int(CONTROLS::ClassifySelection(&box)), cls);
    QCOMPARE(SelectionOf(&box), std::make_pair(0, newLength));
  }

  void otherWidgetsHoldNothing() {
    QListWidget list;
    QCOMPARE(CONTROLS::ClassifySelection(&list), int16_t(0));
    QCOMPARE(CONTROLS::ClassifySelection(nullptr), int16_t(0));
  }

  void numbersOnly_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("en_US plain amount") << kUS << QByteArray("12.50") << QByteArray("12.50");
    QTest::newRow("en_US with group separator") << kUS << QByteArray("1,234.50") << QByteArray("1,234.50");
    QTest::newRow("en_US negative") << kUS << QByteArray("-7") << QByteArray("-7");
    QTest::newRow("en_US exponent") << kUS << QByteArray("1e5") << QByteArray("15");
    QTest::newRow("en_US capital exponent") << kUS << QByteArray("2.5E3") << QByteArray("2.53");
    QTest::newRow("en_US letter inside") << kUS << QByteArray("12a3") << QByteArray("123");
    QTest::newRow("en_US comma is no decimal") << kUS << QByteArray("12,5x") << QByteArray("125");
    QTest::newRow("en_US no number words") << kUS << QByteArray("inf") << QByteArray("");
    QTest::newRow("en_US empty") << kUS << QByteArray("") << QByteArray("");
    QTest::newRow("de_DE plain amount") << kDE << QByteArray("12,50") << QByteArray("12,50");
    QTest::newRow("de_DE exponent") << kDE << QByteArray("1e5") << QByteArray("15");
    QTest::newRow("de_DE letter inside") << kDE << QByteArray("3,5 kg") << QByteArray("3,5");
    QTest::newRow("de_DE point is no decimal") << kDE << QByteArray("1.5x") << QByteArray("15");
    QTest::newRow("de_DE euro sign") << kDE << QByteArray("\x80" "12,00") << QByteArray("12,00");
  }
  void numbersOnly() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, kept);
    QLocale::setDefault(locale);
    CONTROLS::SetDecimalSeparatorFromLocale();
    QCOMPARE(QByteArray::fromStdString(CONTROLS::NumbersOnly(text.toStdString())), kept);
  }

  void decimalSeparatorFollowsLocale() {
    QLocale::setDefault(kDE);
    CONTROLS::SetDecimalSeparatorFromLocale();
    QCOMPARE(CONTROLS::DecimalSeparator, int16_t(','));
    QLocale::setDefault(kUS);
    CONTROLS::SetDecimalSeparatorFromLocale();
    QCOMPARE(CONTROLS::DecimalSeparator, int16_t('.'));
  }

  void numbersOnlyBox_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_US amount stays") << kUS << "12.5" << "12.5";
    QTest::newRow("en_US letters go") << kUS << "1x2.5" << "12.5";
    QTest::newRow("de_DE amount stays") << kDE << "12,5" << "12,5";
    QTest::newRow("de_DE letters go") << kDE << "1x2,5" << "12,5";
  }
  void numbersOnlyBox() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(locale);
    CONTROLS::SetDecimalSeparatorFromLocale();
    QLineEdit box(typed);
    box.setSelection(0, 2);
    QCOMPARE(CONTROLS::NumbersOnlyBox(&box), int16_t(0));
    QCOMPARE(box.text(), shown);
    QVERIFY(!box.hasSelectedText());
    QCOMPARE(box.cursorPosition(), int(shown.size()));
  }

  void listItemFromPoint() {
    QListWidget list;
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const double t = 15;  // twips per pixel
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 10 * t, 5 * t), -1);  // empty
    list.addItems({"09:00 Dentist", "12:30 Lunch with Ann", "18:00 Choir"});
    const QRect second = list.visualItemRect(list.item(1));
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 10 * t, 2 * t), 0);
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 10 * t, second.center().y() * t), 1);
    // Below the last entry the nearest one counts; outside the list nothing does.
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 10 * t, 250 * t), 2);
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 10 * t, -5 * t), -1);
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 500 * t, 2 * t), -1);
    QCOMPARE(CONTROLS::ListItemFromPoint(&list, 10 * t, 1e9), -1);

    CONTROLS::ListToolTipAtPoint(&list, 10 * t, second.center().y() * t);
    QCOMPARE(list.toolTip(), QString("12:30 Lunch with Ann"));
    CONTROLS::ListToolTipAtPoint(&list, 10 * t, -5 * t);  // nothing there: kept
    QCOMPARE(list.toolTip(), QString("12:30 Lunch with Ann"));
  }

  void listViewItemFromPoint() {
    QTreeWidget view;
    view.setColumnCount(2);
    view.setRootIsDecorated(false);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const double t = 15;
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, 5 * t), -1);  // empty
    for (int i = 0; i < 40; ++i) {
      auto* item = new QTreeWidgetItem(&view, QStringList{QString("task %1").arg(i + 1), "high"});
      item->setToolTip(0, QString("due %1 May").arg(i + 1));
    }
    const int h = view.visualItemRect(view.topLevelItem(0)).height();
    QVERIFY(h > 0);
    // The rows from 1, the whole height of each row (its upper and lower half alike).
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, 1 * t), 1);
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, (h - 1) * t), 1);
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 999 * t, (2 * h + 1) * t), 3);
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, (3 * h - 1) * t), 3);
    // Scrolled down, the row under the point is counted from the first row of the list.
    view.scrollToItem(view.topLevelItem(39), QAbstractItemView::PositionAtBottom);
    QTreeWidgetItem* top = view.itemAt(QPoint(0, 1));
    QVERIFY(top != nullptr && view.indexOfTopLevelItem(top) > 0);
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, 1 * t), view.indexOfTopLevelItem(top) + 1);
    CONTROLS::ListViewToolTipAtPoint(&view, 0, 1 * t);
    QCOMPARE(view.toolTip(), top->toolTip(0));
    // Below the last row there is none.
    delete view.takeTopLevelItem(39);
    view.scrollToTop();
    while (view.topLevelItemCount() > 2) delete view.takeTopLevelItem(2);
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, (2 * h + 5) * t), -1);
    QCOMPARE(CONTROLS::ListViewItemFromPoint(&view, 0, -1 * t), -1);
    view.setToolTip("kept");
    CONTROLS::ListViewToolTipAtPoint(&view, 0, (2 * h + 5) * t);
    QCOMPARE(view.toolTip(), QString("kept"));
  }
};

QVE_TEST_MAIN(CONTROLS_selection_test)
#include "CONTROLS_selection_test.moc"
