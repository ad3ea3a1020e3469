// The contact view: the name line, the exact contact text of known contacts, its bold
// labels and underlined address headings, and how the rich text box shows them.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "address/AddressRecord.h"
#include "address/ContactView.h"
#include "support/test_main.h"

using qve::Variant;

namespace {

const std::array<std::string, 4> kUserLabels = {"User1", "User2", "User3", "User4"};

std::vector<Variant> Empty() { return std::vector<Variant>(61, Variant(std::string())); }

std::string Pad(const std::string& labelWithColon, size_t width) {
  return labelWithColon + std::string(width - labelWithColon.size(), ' ') + "\t";
}

struct Span {
  std::string text;
  bool bold;
  bool underline;
};

// Where each format of the text lands, as the text it covers.
std::vector<Span> Spans(const std::string& text, const std::vector<Address::TextFormat>& formats) {
  std::vector<Span> spans;
  for (const auto& f : formats) spans.push_back({text.substr(f.start, f.length), f.bold, f.underline});
  return spans;
}

}  // namespace

class ContactView_test : public QObject {
  Q_OBJECT

  Address::ViewLabels labels_ = Address::ReadViewLabels();

 private slots:
  void viewLabelsFromMessages() {
    const Address::ViewLabels expected = {"Gov. ID", "Birthday", "Spouse", "Children", "Address",
                                          "Home",    "Work",     "Other",  "Fax",      "Email",
                                          "Pager",   "Main",     "Mobile", "Web",      "Note"};
    QCOMPARE(labels_, expected);
    QCOMPARE(Address::ComViewLabel(labels_, 9), std::string("Web"));
    QCOMPARE(Address::ComViewLabel(labels_, 3), std::string("Fax"));
    QCOMPARE(Address::ComViewLabel(labels_, 0), std::string());
  }

  void nameLine_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("line");
    QTest::newRow("name alone") << "" << "" << "Doe, John";
    QTest::newRow("title and suffix") << "Dr." << "Jr." << "Dr. Doe, John Jr.";
    QTest::newRow("suffix alone") << "" << "Jr." << "Doe, John Jr.";
    QTest::newRow("title alone") << "Dr." << "" << "Dr. Doe, John";
  }
  void nameLine() {
    QFETCH(QString, title);
    QFETCH(QString, suffix);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(Address::NameLine(title.toStdString(), "Doe, John", suffix.toStdString())), line);
  }

  void onlyFileAs() {
    std::vector<Variant> v = Empty();
    QCOMPARE(Address::ContactText(v, labels_, kUserLabels), std::string("\r\n\r\n"));
  }

  // Communication lines: the label column is 16 characters wide before the TAB.
  void communicationLines_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("line");
    QTest::newRow("Main") << "6" << QString::fromStdString(Pad("Main:", 16) + "555\r\n");
    QTest::newRow("Pager") << "7" << QString::fromStdString(Pad("Pager:", 16) + "555\r\n");
    QTest::newRow("Mobile") << "8" << QString::fromStdString(Pad("Mobile:", 16) + "555\r\n");
    QTest::newRow("Website") << "9" << QString::fromStdString(Pad("Web:", 16) + "555\r\n");
    QTest::newRow("no code") << "" << QString::fromStdString(":" + std::string(15, ' ') + "\t555\r\n");
    QTest::newRow("unknown code") << "12" << QString::fromStdString(":" + std::string(15, ' ') + "\t555\r\n");
  }
  void communicationLines() {
    QFETCH(QString, code);
    QFETCH(QString, line);
    std::vector<Variant> v = Empty();
    v[Address::fCom1 + 4] = Variant("555");
    v[Address::fComLabel1 + 4] = Variant(code.toStdString());
    QCOMPARE(QString::fromStdString(Address::ContactText(v, labels_, kUserLabels)), line + "\r\n\r\n");
    // A value without a label code gets the code 0, which the editor then sees.
    QCOMPARE(QString::fromStdString(v[Address::fComLabel1 + 4].toText()), code.isEmpty() ? QString("0") : code);
  }

  void cityLine_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("block");
    QTest::newRow("city, state and zip") << "Springfield" << "IL" << "62701" << ""
                                         << "Address:\r\nHome\r\nSpringfield, IL 62701\r\n\r\n";
    QTest::newRow("city and zip") << "Springfield" << "" << "62701" << ""
                                  << "Address:\r\nHome\r\nSpringfield, 62701\r\n\r\n";
    QTest::newRow("city and state") << "Springfield" << "IL" << "" << ""
                                    << "Address:\r\nHome\r\nSpringfield, IL\r\n\r\n";
    QTest::newRow("city alone") << "Springfield" << "" << "" << "" << "Address:\r\nHome\r\nSpringfield\r\n\r\n";
    QTest::newRow("state without city") << "" << "IL" << "62701" << "" << "";
    QTest::newRow("country alone") << "" << "" << "" << "USA" << "Address:\r\nHome\r\nUSA\r\n\r\n";
  }
  void cityLine() {
    QFETCH(QString, city);
    QFETCH(QString, state);
    QFETCH(QString, zip);
    QFETCH(QString, country);
    QFETCH(QString, block);
    std::vector<Variant> v = Empty();
    v[Address::fHomeAddressStreet + Address::partCity] = Variant(city.toStdString());
    v[Address::fHomeAddressStreet + Address::partState] = Variant(state.toStdString());
    v[Address::fHomeAddressStreet + Address::partPostalCode] = Variant(zip.toStdString());
    v[Address::fHomeAddressStreet + Address::partCountry] = Variant(country.toStdString());
    QCOMPARE(QString::fromStdString(Address::ContactText(v, labels_, kUserLabels)), "\r\n" + block + "\r\n");
  }

  // Every block of a full contact, byte for byte, with its formats.
  void fullContact() {
    std::vector<Variant> v = Empty();
    v[Address::fJobTitle] = Variant("Engineer");
    v[Address::fCompanyName] = Variant("Acme");
    v[Address::fCom1] = Variant("555-1234");
    v[Address::fComLabel1] = Variant("8");
    v[Address::fCom1 + 1] = Variant("j@acme.example");
    v[Address::fComLabel1 + 1] = Variant("5");
    v[Address::fBusinessAddressStreet + Address::partCountry] = Variant("USA");  // filled before the home address
    v[Address::fHomeAddressStreet] = Variant("1 Main St");
    v[Address::fHomeAddressStreet + Address::partCity] = Variant("Springfield");
    v[Address::fHomeAddressStreet + Address::partState] = Variant("IL");
    v[Address::fHomeAddressStreet + Address::partPostalCode] = Variant("62701");
    v[Address::fOtherAddressStreet + Address::partCity] = Variant("Rome");
    v[Address::fGovernmentIDNumber] = Variant("123");
    v[Address::fSpouse] = Variant("Jane");
    v[Address::fUser1] = Variant("blue");
    v[Address::fNotes] = Variant("Call after 5");
    const std::string text = Address::ContactText(v, labels_, {"Colour", "User2", "User3", "User4"});
    const std::string expected = "Engineer\r\nAcme\r\n" + std::string(40, '_') + "\r\n\r\n" +
                                 Pad("Mobile:", 16) + "555-1234\r\n" + Pad("Email:", 16) + "j@acme.example\r\n\r\n" +
                                 "Address:\r\nHome\r\n1 Main St\r\nSpringfield, IL 62701\r\nWork\r\nUSA\r\n"
                                 "Other\r\nRome\r\n\r\n" +
                                 Pad("Gov. ID:", 20) + "123\r\n" + Pad("Spouse:", 20) + "Jane\r\n" + Pad("Colour:", 20) +
                                 "blue\r\n\r\n" + "Note:\r\nCall after 5";
    QCOMPARE(QString::fromStdString(text), QString::fromStdString(expected));

    const std::vector<Span> spans = Spans(text, Address::ContactFormats(text, labels_));
    std::vector<std::string> bold, underlined;
    for (const Span& s : spans) {
      if (s.bold) bold.push_back(s.text);
      if (s.underline) underlined.push_back(s.text);
      QVERIFY(!(s.bold && s.underline));
    }
    // Labels in table order; the user-defined label is not among them.
    QCOMPARE(bold, (std::vector<std::string>{"Gov. ID:", "Spouse:", "Address:", "Email:", "Mobile:", "Note:"}));
    QCOMPARE(underlined, (std::vector<std::string>{"Home", "Work", "Other"}));
    QCOMPARE(spans[spans.size() - 3].text, std::string("Home"));
    QCOMPARE(text.substr(Address::ContactFormats(text, labels_).back().start, 7), std::string("Other\r\n"));
  }

  // A job title holding "Address" starts the heading search there: the communication
  // label "Home" is underlined instead of the heading.
  void addressInJobTitle() {
    std::vector<Variant> v = Empty();
    v[Address::fJobTitle] = Variant("Address clerk");
    v[Address::fCom1] = Variant("555");
    v[Address::fComLabel1] = Variant("2");
    v[Address::fHomeAddressStreet + Address::partCity] = Variant("Rome");
    const std::string text = Address::ContactText(v, labels_, kUserLabels);
    const auto formats = Address::ContactFormats(text, labels_);
    const size_t label = text.find("Home:");
    QVERIFY(label != std::string::npos);
    bool labelUnderlined = false;
    for (const auto& f : formats) {
      if (f.underline && f.start == label) labelUnderlined = true;
      QVERIFY(!(f.underline && f.start == text.find("Home\r\nRome")));
    }
    QVERIFY(labelUnderlined);
  }

  void valueHoldingLabelIsBold() {
    std::vector<Variant> v = Empty();
    v[Address::fNotes] = Variant("See Fax: below");
    const std::string text = Address::ContactText(v, labels_, kUserLabels);
    const auto spans = Spans(text, Address::ContactFormats(text, labels_));
    QCOMPARE(spans.size(), size_t{2});
    QCOMPARE(spans[0].text, std::string("Fax:"));
    QCOMPARE(spans[1].text, std::string("Note:"));
  }

  // A user label longer than the column is followed by the TAB alone.
  void longUserLabel() {
    std::vector<Variant> v = Empty();
    v[Address::fUser1 + 2] = Variant("x");
    const std::string text = Address::ContactText(v, labels_, {"", "", "Favourite restaurant name", ""});
    QCOMPARE(text, std::string("\r\nFavourite restaurant name:\tx\r\n\r\n"));
  }

  // The box: one line per CR LF, the font, bold labels and underlined headings.
  void richTextBox() {
    std::vector<Variant> v = Empty();
    v[Address::fCom1] = Variant("555-1234");
    v[Address::fComLabel1] = Variant("8");
    v[Address::fHomeAddressStreet + Address::partCity] = Variant("Rome");
    const std::string text = Address::ContactText(v, labels_, kUserLabels);
    QTextEdit box;
    Address::ShowFormattedText(&box, text, Address::ContactFormats(text, labels_));
    QCOMPARE(box.toPlainText(), QString("Mobile:         \t555-1234\n\nAddress:\nHome\nRome\n\n\n"));
    const auto formatAt = [&box](int position) {
      QTextCursor c(box.document());
      c.setPosition(position + 1);  // the format of the character before the cursor
      return c.charFormat();
    };
    QVERIFY(formatAt(0).fontWeight() == QFont::Bold);           // "M" of Mobile:
    QVERIFY(formatAt(6).fontWeight() == QFont::Bold);           // ":"
    QVERIFY(formatAt(7).fontWeight() != QFont::Bold);           // the blank after it
    const int address = box.toPlainText().indexOf("Address:");
    QVERIFY(formatAt(address + 7).fontWeight() == QFont::Bold);
    const int home = box.toPlainText().indexOf("Home");
    QVERIFY(formatAt(home).fontUnderline());
    QVERIFY(formatAt(home).fontWeight() != QFont::Bold);
    QVERIFY(!formatAt(home + 5).fontUnderline());  // "Rome"
    QCOMPARE(formatAt(home + 5).font().family(), QString("MS SansSerif"));
    QCOMPARE(formatAt(home + 5).font().pointSize(), 9);
  }
};

QVE_TEST_MAIN(ContactView_test)
#include "ContactView_test.moc"
