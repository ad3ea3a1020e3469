// Shared input checks, clean-ups, amount formatting, dates, busy state and the overlay
// editor's placement.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QtTest>
#include <string>

#include "platform/msgbox.h"
#include "platform/variant.h"
#include "store/GlobalShared.h"
#include "store/TimeOut.h"
#include "support/fake_shell.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

Q_DECLARE_METATYPE(qve::Variant)

namespace {

std::string Bytes(const QByteArray& a) { return a.toStdString(); }

const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kDE(QLocale::German, QLocale::Germany);

// Columns of the syntax-check tables: the input, whether it is valid, and what the
// caller's variable holds afterwards.
void AddCheckColumns() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QByteArray>("trimmed");
}

}  // namespace

class GlobalShared_test : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    QLocale::setDefault(kUS);
    TimeOut::ModalBusy = false;
    Global::EditTextSource = nullptr;
  }

  // --- character classes and syntax checks ---

  void isCharClass_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("result");
    QTest::newRow("digit, digits only") << int('5') << -1 << true;
    QTest::newRow("digit, letters and digits") << int('0') << 0 << true;
    QTest::newRow("digit, letters only") << int('9') << 1 << false;
    QTest::newRow("digit, mode below -1") << int('5') << -7 << true;
    QTest::newRow("letter, digits only") << int('a') << -1 << false;
    QTest::newRow("letter, letters and digits") << int('z') << 0 << true;
    QTest::newRow("capital, letters only") << int('Z') << 1 << true;
    QTest::newRow("letter, mode above 1") << int('A') << 9 << true;
    QTest::newRow("underscore") << int('_') << 0 << false;
    QTest::newRow("u umlaut is no letter") << 0xFC << 1 << false;
    QTest::newRow("e acute is no letter") << 0xE9 << 0 << false;
    QTest::newRow("before A") << int('@') << 0 << false;
    QTest::newRow("after z") << int('{') << 0 << false;
  }
  void isCharClass() {
    QFETCH(int, code);
    QFETCH(int, mode);
    QFETCH(bool, result);
    QCOMPARE(Global::IsCharClass(static_cast<uint8_t>(code), mode), result);
  }

  void isValidEmail_data() {
    AddCheckColumns();
    QTest::newRow("blanks around") << QByteArray("  john.doe@example.com  ") << true << QByteArray("john.doe@example.com");
    QTest::newRow("short") << QByteArray("a@b.c") << true << QByteArray("a@b.c");
    QTest::newRow("dash, underscore, sub-domains") << QByteArray("j_o-e@mail.example.co.uk") << true << QByteArray("j_o-e@mail.example.co.uk");
    QTest::newRow("two separate @, dot after the first") << QByteArray("a@b.c@d") << true << QByteArray("a@b.c@d");
    QTest::newRow("no dot after @") << QByteArray("john@example") << false << QByteArray("john@example");
    QTest::newRow("dot only before @") << QByteArray("x.y@z") << false << QByteArray("x.y@z");
    QTest::newRow("dot right before @") << QByteArray("john.@example.com") << false << QByteArray("john.@example.com");
    QTest::newRow("dot right after @") << QByteArray("john@.example.com") << false << QByteArray("john@.example.com");
    QTest::newRow("@@") << QByteArray("john@@example.com") << false << QByteArray("john@@example.com");
    QTest::newRow("two dots") << QByteArray("john..doe@example.com") << false << QByteArray("john..doe@example.com");
    QTest::newRow("begins with underscore") << QByteArray("_john@example.com") << false << QByteArray("_john@example.com");
    QTest::newRow("ends with dot") << QByteArray("john@example.com.") << false << QByteArray("john@example.com.");
    QTest::newRow("ends with @") << QByteArray("john.doe.example.com@") << false << QByteArray("john.doe.example.com@");
    QTest::newRow("accented letter") << QByteArray("j\xFCrgen@example.com") << false << QByteArray("j\xFCrgen@example.com");
    QTest::newRow("blank inside") << QByteArray(" john doe@example.com") << false << QByteArray("john doe@example.com");
    QTest::newRow("no @") << QByteArray("example.com") << false << QByteArray("example.com");
    QTest::newRow("empty") << QByteArray("") << false << QByteArray("");
    QTest::newRow("blanks only") << QByteArray("   ") << false << QByteArray("");
  }
  void isValidEmail() {
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(QByteArray, trimmed);
    std::string text = Bytes(input);
    QCOMPARE(Global::IsValidEmail(text), valid);
    QCOMPARE(text, Bytes(trimmed));
  }

  void isValidWebAddress_data() {
    AddCheckColumns();
    QTest::newRow("plain") << QByteArray("www.example.com") << true << QByteArray("www.example.com");
    QTest::newRow("capitals") << QByteArray("WWW.EXAMPLE.COM") << true << QByteArray("WWW.EXAMPLE.COM");
    QTest::newRow("mixed case") << QByteArray("Www.Example.Org") << true << QByteArray("Www.Example.Org");
    QTest::newRow("dash, slash, underscore, blanks around") << QByteArray("  www.my-site.org/some_path/page  ") << true
                                                           << QByteArray("www.my-site.org/some_path/page");
    QTest::newRow("no further dot") << QByteArray("www.example") << false << QByteArray("www.example");
    QTest::newRow("scheme before www") << QByteArray("http://www.example.com") << false << QByteArray("http://www.example.com");
    QTest::newRow("letter before www") << QByteArray("xwww.example.com") << false << QByteArray("xwww.example.com");
    QTest::newRow("two dots") << QByteArray("www.example..com") << false << QByteArray("www.example..com");
    QTest::newRow("two dashes") << QByteArray("www.ex--ample.com") << false << QByteArray("www.ex--ample.com");
    QTest::newRow("dot dash") << QByteArray("www.-example.com") << false << QByteArray("www.-example.com");
    QTest::newRow("dash dot") << QByteArray("www.example-.com") << false << QByteArray("www.example-.com");
    QTest::newRow("ends with slash") << QByteArray("www.example.com/") << false << QByteArray("www.example.com/");
    QTest::newRow("blank inside") << QByteArray("www.exa mple.com") << false << QByteArray("www.exa mple.com");
    QTest::newRow("www. alone") << QByteArray("www.") << false << QByteArray("www.");
    QTest::newRow("too short") << QByteArray("ww") << false << QByteArray("ww");
    QTest::newRow("empty") << QByteArray("") << false << QByteArray("");
  }
  void isValidWebAddress() {
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(QByteArray, trimmed);
    std::string text = Bytes(input);
    QCOMPARE(Global::IsValidWebAddress(text), valid);
    QCOMPARE(text, Bytes(trimmed));
  }

  void isDigitsOnly_data() {
    AddCheckColumns();
    QTest::newRow("groups with blanks") << QByteArray("123 456 78") << true << QByteArray("123 456 78");
    QTest::newRow("blanks around") << QByteArray("  42 ") << true << QByteArray("42");
    QTest::newRow("empty") << QByteArray("") << false << QByteArray("");
    QTest::newRow("blanks only") << QByteArray("    ") << false << QByteArray("");
    QTest::newRow("letter inside") << QByteArray("12a3") << false << QByteArray("12a3");
    QTest::newRow("letter first") << QByteArray("a123") << false << QByteArray("a123");
    QTest::newRow("dash") << QByteArray("123-4") << false << QByteArray("123-4");
  }
  void isDigitsOnly() {
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(QByteArray, trimmed);
    std::string text = Bytes(input);
    QCOMPARE(Global::IsDigitsOnly(text), valid);
    QCOMPARE(text, Bytes(trimmed));
  }

  void isValidPhone_data() {
    AddCheckColumns();
    QTest::newRow("international") << QByteArray("+49 (0)30 123-456/78") << true << QByteArray("+49 (0)30 123-456/78");
    QTest::newRow("bracketed area code") << QByteArray("(030) 1234") << true << QByteArray("(030) 1234");
    QTest::newRow("blanks around") << QByteArray("  030 1234  ") << true << QByteArray("030 1234");
    QTest::newRow("( without )") << QByteArray("(030 1234") << false << QByteArray("(030 1234");
    QTest::newRow(") without (") << QByteArray("030) 1234") << true << QByteArray("030) 1234");
    QTest::newRow(") before (") << QByteArray("0)30(1") << false << QByteArray("0)30(1");
    QTest::newRow("ends in dash") << QByteArray("030 1234-") << false << QByteArray("030 1234-");
    QTest::newRow("double dash") << QByteArray("030--1234") << false << QByteArray("030--1234");
    QTest::newRow("dot inside") << QByteArray("030.1234") << false << QByteArray("030.1234");
    QTest::newRow("plus inside") << QByteArray("030+1234") << false << QByteArray("030+1234");
    QTest::newRow("letter first") << QByteArray("A0301234") << false << QByteArray("A0301234");
    QTest::newRow("plus alone") << QByteArray("+") << true << QByteArray("+");
    QTest::newRow("digit alone") << QByteArray("7") << true << QByteArray("7");
    QTest::newRow("( alone") << QByteArray("(") << false << QByteArray("(");
    QTest::newRow(") alone") << QByteArray(")") << false << QByteArray(")");
    QTest::newRow("empty") << QByteArray("") << false << QByteArray("");
  }
  void isValidPhone() {
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(QByteArray, trimmed);
    std::string text = Bytes(input);
    QCOMPARE(Global::IsValidPhone(text), valid);
    QCOMPARE(text, Bytes(trimmed));
  }

  void stripAndRemove() {
    QCOMPARE(Global::StripPhoneChars("+49 (0)30 123-456/78"), std::string("4903012345678"));
    QCOMPARE(Global::StripPhoneChars("  +1 (555) 010-9999 "), std::string("15550109999"));
    QCOMPARE(Global::StripPhoneChars("ext. 12"), std::string("ext.12"));
    QCOMPARE(Global::RemoveSpaces(" a b  c "), std::string("abc"));
    QCOMPARE(Global::RemoveSpaces("a\tb"), std::string("a\tb"));
    QCOMPARE(Global::RemoveSpaces(""), std::string(""));
  }

  void trimLeadingControlChars_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("blanks and line breaks only") << QByteArray(" \r\n \t\r\n") << QByteArray("");
    QTest::newRow("control codes then text") << QByteArray("\x01\x1F Hello \r\n") << QByteArray("Hello \r\n");
    QTest::newRow("NUL first") << QByteArray("\0\0Memo", 6) << QByteArray("Memo");
    QTest::newRow("nothing to trim") << QByteArray("Memo") << QByteArray("Memo");
    QTest::newRow("DEL stays") << QByteArray("\x7FMemo") << QByteArray("\x7FMemo");
    QTest::newRow("no-break space stays") << QByteArray("\xA0Memo") << QByteArray("\xA0Memo");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
  }
  void trimLeadingControlChars() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, result);
    std::string text = Bytes(input);
    std::string& returned = Global::TrimLeadingControlChars(text);
    QCOMPARE(&returned, &text);
    QCOMPARE(text, Bytes(result));
  }

  // --- amounts ---

  void formatAmount_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qve::Variant>("value");
    QTest::addColumn<QByteArray>("text");
    for (const auto& entry : {std::pair{kUS, "en_US"}, std::pair{kDE, "de_DE"}}) {
      const QLocale& locale = entry.first;
      const char* name = entry.second;
      const char sep = locale == kUS ? '.' : ',';
      const auto row = [&](const char* what, const qve::Variant& v, const char* expected) {
        QByteArray t(expected);
        t.replace('.', sep);
        QTest::addRow("%s %s", name, what) << locale << v << t;
      };
      row("twelve and a half", qve::Variant(12.5), "12.50");
      row("text no number", qve::Variant("twelve"), "0.00");
      row("thousands without separators", qve::Variant(int32_t(1234567)), "1234567.00");
      row("negative rounded", qve::Variant(-3.456), "-3.46");
      row("half rounds away from zero", qve::Variant(0.125), "0.13");
      row("2.675 at 15 digits", qve::Variant(2.675), "2.68");
      row("carry into a new digit", qve::Variant(999.995), "1000.00");
      row("below half a cent", qve::Variant(0.0049), "0.00");
      row("half a cent", qve::Variant(0.005), "0.01");
      row("tiny negative is zero", qve::Variant(-0.001), "0.00");
      row("currency", qve::Variant::Currency(123450), "12.35");
      row("negative currency", qve::Variant::Currency(-99995), "-10.00");
      row("large", qve::Variant(1e20), "100000000000000000000.00");
      row("no value", qve::Variant(), "0.00");
      row("null", qve::Variant::Null(), "0.00");
      row("true", qve::Variant(true), "-1.00");
      row("date", qve::Variant::Date(45000.5), "0.00");
    }
    QTest::newRow("en_US text number") << kUS << qve::Variant("12.5") << QByteArray("12.50");
    QTest::newRow("de_DE text number") << kDE << qve::Variant("12,5") << QByteArray("12,50");
  }
  void formatAmount() {
    QFETCH(QLocale, locale);
    QFETCH(qve::Variant, value);
    QFETCH(QByteArray, text);
    QLocale::setDefault(locale);
    QCOMPARE(Global::FormatAmount(value), Bytes(text));
  }

  // --- dates ---

  void parseUserDate_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("US four-digit year") << kUS << "12/25/2024" << QDate(2024, 12, 25);
    QTest::newRow("US short form") << kUS << "1/5/24" << QDate(2024, 1, 5);
    QTest::newRow("US leading zeros") << kUS << "01/05/2024" << QDate(2024, 1, 5);
    QTest::newRow("US blanks around") << kUS << "  3/4/2021 " << QDate(2021, 3, 4);
    QTest::newRow("two-digit year 29") << kUS << "1/5/29" << QDate(2029, 1, 5);
    QTest::newRow("two-digit year 30") << kUS << "1/5/30" << QDate(1930, 1, 5);
    QTest::newRow("two-digit year 99") << kUS << "7/1/99" << QDate(1999, 7, 1);
    QTest::newRow("US long form") << kUS << "Wednesday, December 25, 2024" << QDate(2024, 12, 25);
    QTest::newRow("US long form without weekday") << kUS << "December 25, 2024" << QDate(2024, 12, 25);
    QTest::newRow("US month over 12") << kUS << "13/25/2024" << QDate();
    QTest::newRow("US 30 February") << kUS << "2/30/2024" << QDate();
    QTest::newRow("US German form") << kUS << "25.12.2024" << QDate();
    QTest::newRow("words") << kUS << "next week" << QDate();
    QTest::newRow("blanks only") << kUS << "   " << QDate();
    QTest::newRow("DE short form") << kDE << "25.12.24" << QDate(2024, 12, 25);
    QTest::newRow("DE without leading zeros") << kDE << "5.1.2024" << QDate(2024, 1, 5);
    QTest::newRow("DE long form") << kDE << "Mittwoch, 25. Dezember 2024" << QDate(2024, 12, 25);
    QTest::newRow("DE US form") << kDE << "12/25/2024" << QDate();
  }
  void parseUserDate() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QLocale::setDefault(locale);
    const std::optional<QDate> parsed = Global::ParseUserDate(text);
    QCOMPARE(parsed.has_value(), date.isValid());
    if (parsed) QCOMPARE(*parsed, date);
  }

  void checkDateField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bad");
    QTest::newRow("empty is good") << "" << false;
    QTest::newRow("date is good") << "12/25/2024" << false;
    QTest::newRow("short date is good") << "2/29/24" << false;
    QTest::newRow("no date") << "Christmas" << true;
    QTest::newRow("impossible day") << "2/30/2024" << true;
    QTest::newRow("blanks only") << "  " << true;
  }
  void checkDateField() {
    QFETCH(QString, text);
    QFETCH(bool, bad);
    QLineEdit box;
    box.setText(text);
    MsgBoxScript script;
    if (bad) script.expect("Please insert a date in this field.");
    QCOMPARE(Global::CheckDateField(&box), bad);
    QVE_VERIFY_SCRIPT(script);
    if (bad) {
      QCOMPARE(script.shown().front(), std::string("Please insert a date in this field."));
      QCOMPARE(script.buttons().front(), int(qve::vbOKOnly));
    }
    QCOMPARE(box.text(), text);  // the check leaves the text alone
  }

  // --- busy state ---

  void setBusyDisablesMainAndFormWithHourglass() {
    FakeShell shell;
    QWidget mainWindow, form;
    shell.mainWindow = &mainWindow;

    Global::SetBusy(&form, true);
    QVERIFY(TimeOut::ModalBusy);
    QVERIFY(!mainWindow.isEnabled());
    QVERIFY(!form.isEnabled());
    QVERIFY(form.testAttribute(Qt::WA_SetCursor));
    QCOMPARE(form.cursor().shape(), Qt::WaitCursor);

    Global::SetBusy(&form, false);
    QVERIFY(!TimeOut::ModalBusy);
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(form.isEnabled());
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
  }

  void setBusyOnAChildWindow() {
    FakeShell shell;
    QWidget mainWindow;
    shell.mainWindow = &mainWindow;
    QWidget area;  // stands for the frame's client area, which holds the section windows
    auto* form = new QWidget(&area);

    Global::SetBusy(form, true);
    QVERIFY(!form->isEnabled());
    QVERIFY(form->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(form->cursor().shape(), Qt::WaitCursor);
    Global::SetBusy(form, false);
    QVERIFY(form->isEnabled());
    QVERIFY(!form->testAttribute(Qt::WA_SetCursor));  // back to the parent's pointer
  }

  void setBusyWithoutShellTouchesOnlyTheForm() {
    QWidget form;
    Global::SetBusy(&form, true);
    QVERIFY(TimeOut::ModalBusy);
    QVERIFY(!form.isEnabled());
    Global::SetBusy(&form, false);
    QVERIFY(form.isEnabled());

    FakeShell shellWithoutWindow;  // a shell whose main window is gone
    Global::SetBusy(nullptr, true);
    QVERIFY(TimeOut::ModalBusy);
    Global::SetBusy(nullptr, false);
    QVERIFY(!TimeOut::ModalBusy);
  }

  // --- overlay editor ---

  void showEditTextAtPlacesEditorOverControl() {
    FakeShell shell;
    QWidget parent;
    auto* control = new QLineEdit(&parent);
    control->move(100, 40);

    Global::ShowEditTextAt(control, false, 300, -150);
    QCOMPARE(shell.editTextCalls.size(), size_t(1));
    QCOMPARE(shell.editTextCalls[0].control, control);
    QCOMPARE(shell.editTextCalls[0].topLeft, QPoint(120, 30));
    QCOMPARE(shell.editTextCalls[0].showSubject, false);
    QCOMPARE(Global::EditTextSource.data(), control);

    delete control;  // a hand-over that outlives its control reads as none
    QVERIFY(Global::EditTextSource.isNull());
  }

  void showEditTextAtDoesNothingWhileEditorOpen() {
    FakeShell shell;
    shell.editTextVisible = true;
    QLineEdit control;
    Global::ShowEditTextAt(&control, false, 0, 0);
    QVERIFY(shell.editTextCalls.empty());
    QVERIFY(Global::EditTextSource.isNull());
  }

  void showEditTextAtWithoutShell() {
    QLineEdit control;
    Global::ShowEditTextAt(&control, false, 15, 15);
    QVERIFY(Global::EditTextSource.isNull());
  }

  // --- combo box ---

  void showComboDropDownOpensAndClosesTheList() {
    QComboBox combo;
    combo.addItems({"All", "Unfiled", "Business"});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    Global::ShowComboDropDown(&combo, true);
    QTRY_VERIFY(combo.view()->isVisible());
    Global::ShowComboDropDown(&combo, false);
    QTRY_VERIFY(!combo.view()->isVisible());
    Global::ShowComboDropDown(nullptr, true);  // a missing box is ignored
  }
};

QVE_TEST_MAIN(GlobalShared_test)
#include "GlobalShared_test.moc"
