// Message table: every listed number gives its text byte for byte, every other number "".
#include <QSettings>
#include <QtTest>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "store/LanguageUS.h"
#include "support/test_main.h"

namespace {

// Every message row: number, text (for 94 the part before the web address), and what
// follows the web address.
struct MessageRow { int number; const char* text; bool withWebAddress; const char* tail; };
const MessageRow kMessageRows[] = {
    {1, "No database specified.", false, ""},
    {7, "Confirm deletion of the appointment", false, ""},
    {8, "Palm Datebook imported successfully.", false, ""},
    {9, "File import aborted!", false, ""},
    {10, "At least one weekday has to be selected!", false, ""},
    {11, "ID conflict! Treat as new appointment?", false, ""},
    {12, "Must be valid number", false, ""},
    {13, "Out of range (1-255)", false, ""},
    {14, "Confirm deletion of", false, ""},
    {15, "Either LAST NAME, FIRST NAME or COMPANY have to be specified. Alternatively DELETE record or leave unchanged (ESC)!", false, ""},
    {16, "Update impossible", false, ""},
    {17, "Palm Address File imported successfully.", false, ""},
    {18, "Select item", false, ""},
    {19, "Confirm deletion of category. All items will be transferred to the UNFILED category.", false, ""},
    {20, "Discard changes?", false, ""},
    {21, "No valid amount", false, ""},
    {22, "Amount = 0! Accept?", false, ""},
    {23, "Task already completed. Due Date cannot be changed.", false, ""},
    {24, "Date in the past!", false, ""},
    {25, "Confirm deletion of Item:", false, ""},
    {26, "Store record?", false, ""},
    {27, "Confirm deletion of memo:", false, ""},
    {28, "Palm Memopads imported successfully.", false, ""},
    {29, "Confirm deletion of task:", false, ""},
    {30, "Palm Todo List imported successfully.", false, ""},
    {31, "No record found", false, ""},
    {32, "Conversion error (binary to string)!", false, ""},
    {33, "Irregular Binary String", false, ""},
    {34, "No Valid Key", false, ""},
    {35, "Fatal error: Wrong Password", false, ""},
    {36, "Fatal error: Key too short", false, ""},
    {37, "Too many attempts. The program will be closed.", false, ""},
    {38, "Password (minimum 8 Characters):", false, ""},
    {39, "Request Password", false, ""},
    {40, "Passphrase too short (minimum 8 char)!", false, ""},
    {41, "Retype Password", false, ""},
    {42, "Confirm passphrase:", false, ""},
    {43, "Input Error", false, ""},
    {44, "Keystring error! Contact the software provider. The program will be closed", false, ""},
    {45, "No password entered.", false, ""},
    {46, "DB not usable (Error 103): no keystring.", false, ""},
    {47, "Fatal Error: No Keystring.", false, ""},
    {48, "Fatal Error: Wrong keystring!", false, ""},
    {49, "Please insert a date in this field.", false, ""},
    {50, "Filename must be", false, ""},
    {51, "File format not recognized.", false, ""},
    {52, "No free category ID number!", false, ""},
    {53, "Address", false, ""},
    {54, "Phone", false, ""},
    {55, "Email", false, ""},
    {56, "Home", false, ""},
    {57, "Business", false, ""},
    {58, "Work", false, ""},
    {59, "Other", false, ""},
    {60, "Fax", false, ""},
    {61, "Web", false, ""},
    {62, "Website", false, ""},
    {63, "Biz", false, ""},
    {64, "Pager", false, ""},
    {65, "Main", false, ""},
    {66, "Unfiled", false, ""},
    {67, "Mobile", false, ""},
    {68, "Note", false, ""},
    {69, "M", false, ""},
    {70, "F", false, ""},
    {71, "H", false, ""},
    {72, "W", false, ""},
    {73, "E", false, ""},
    {75, "Gov. ID", false, ""},
    {76, "Spouse", false, ""},
    {77, "Children", false, ""},
    {78, "Birthday", false, ""},
    {79, "Confirm deletion of record:", false, ""},
    {80, "Confirm deletion of ALL records!", false, ""},
    {81, "Are you sure?", false, ""},
    {82, "Confirm deletion of all completed tasks", false, ""},
    {83, "Fatal Error #", false, ""},
    {84, "Error!", false, ""},
    {85, "Password not correct!", false, ""},
    {86, "Not a valid .QVE-File", false, ""},
    {87, "All Files", false, ""},
    {88, "Open", false, ""},
    {89, "Enter name of new database", false, ""},
    {90, "No valid password!", false, ""},
    {94, "The database has been modified by a more recent software version of Quorvane. Access denied. Please, download the update from ", true, "."},
    {95, "Opening Database aborted. The program will be closed.", false, ""},
    {96, "Crucial system data missing. Database (.QVE file) cannot be opened, nor automatically repaired. Exiting program.", false, ""},
    {97, "Opening database unsuccessful.", false, ""},
    {98, "Passphrase input aborted. Program will be closed.", false, ""},
    {99, "New Passphrase (minimum 8 characters):", false, ""},
    {100, "Select item!", false, ""},
    {101, "Error 101: Invalid item! Cannot be changed.", false, ""},
    {102, "Confirm deletion of ALL records in this CATEGORY!", false, ""},
    {103, "Error encountered during import procedure.", false, ""},
    {104, "records imported.", false, ""},
    {109, "Userdata not correct. Program will be closed.", false, ""},
    {111, " items found", false, ""},
    {112, "Address", false, ""},
    {113, "Calendar", false, ""},
    {114, "Diary", false, ""},
    {115, "Memo", false, ""},
    {116, "Todo", false, ""},
    {117, "Confidential", false, ""},
    {118, "Budget 1", false, ""},
    {119, "Budget 2", false, ""},
    {120, "Budget 3", false, ""},
    {121, "Budget", false, ""},
    {122, "Due", false, ""},
    {123, "Completed", false, ""},
    {124, "Passphrase left unchanged.", false, ""},
    {125, "PIN not correct!", false, ""},
    {126, "Enter PIN:", false, ""},
    {127, "Outlook containes no contacts (addresses).", false, ""},
    {128, "Outlook not installed.", false, ""},
    {129, "Wrong file version.", false, ""},
    {130, "File already compressed.", false, ""},
    {131, "File not compressed or compression format not recognized.", false, ""},
    {132, "Choose a Backup Folder", false, ""},
    {133, "Zero length file.", false, ""},
    {134, "File not found (incorrect path).", false, ""},
    {135, "Program already running on this machine.", false, ""},
    {136, "Compressed backup file created:", false, ""},
    {137, "Backup failed.", false, ""},
    {138, "Original .qve file in destination folder will be saved as .qvb file and replaced with restored file from backup-folder. Accept changes?", false, ""},
    {139, "Confirm cancelling file restoring procedure.", false, ""},
    {140, "Access to the restored database requires entering passphrase again.", false, ""},
    {141, "Open restored file?", false, ""},
    {142, "User login:", false, ""},
    {143, "Private records are hidden.", false, ""},
    {144, "Select a folder:", false, ""},
    {145, "Confirm deletion of file?", false, ""},
    {146, "The database has been created successfully. Now you will have to login and enter your password once again.", false, ""},
    {147, "Choose folder to restore file to:", false, ""},
    {149, "Lower range limit for dates is", false, ""},
    {150, "Upper range limit for dates is", false, ""},
    {151, "No date fullfilling criteria available after start date this month. The start date will be anticipated or moved to next month. Starting with next month?", false, ""},
    {152, "All appointments until", false, ""},
    {153, "will be deleted from the main database (.QVE file).", false, ""},
    {154, "Unknown error while creating new Archive file.", false, ""},
    {155, "Import error", false, ""},
    {156, "Outlook contacts imported successfully!", false, ""},
    {158, "Weak passphrase:\r\nPassphrase should be mixed case, with at least one digit or punctuation character. Accept anyway?", false, ""},
    {159, "Enter Passphrase", false, ""},
    {160, "Your encrypted data will be collected in the default file \"PersonalData.qve\". The file will be created in folder \"My Documents\\Quorvane\". Do you prefer specifying another path and/or filename?", false, ""},
    {161, "Select a file!", false, ""},
    {162, "The deleted events will be archived in the archive file (.QVA file).", false, ""},
    {163, "Confirm deletion of all events before and including", false, ""},
    {164, "No correct email address!", false, ""},
    {165, "No phone number entered!", false, ""},
    {166, "Database repaired and compacted!", false, ""},
    {167, "Help File not found!", false, ""},
};

std::string Expected(const MessageRow& row) {
  std::string text = row.text;
  if (row.withWebAddress) text += LanguageUS::MakerWebAddress() + row.tail;
  return text;
}

// The settings file of the test run, never the developer's own.
QSettings TestSettings() { return QSettings("Zendrevo", "Quorvane"); }

}  // namespace

class LanguageUS_test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QSettings s("Zendrevo", "Quorvane");
    QVERIFY2(s.fileName().contains(".qttest"), qPrintable(s.fileName()));
    s.remove("Maker/WebAddress");
  }
  void cleanup() { QSettings("Zendrevo", "Quorvane").remove("Maker/WebAddress"); }

  void everyRowGivesItsText() {
    QCOMPARE(std::size(kMessageRows), size_t(151));
    for (const MessageRow& row : kMessageRows) {
      QVERIFY2(LanguageUS::GetText(row.number) == Expected(row), qPrintable(QString::number(row.number)));
    }
  }

  void numbersOutsideTheTableGiveEmpty() {
    std::set<int> listed;
    for (const MessageRow& row : kMessageRows) listed.insert(row.number);
    for (int n = -200; n <= 400; ++n) {
      if (listed.count(n)) continue;
      QVERIFY2(LanguageUS::GetText(n).empty(), qPrintable(QString::number(n)));
    }
  }

  void emptyText_data() {
    QTest::addColumn<double>("number");
    QTest::newRow("74") << 74.0;
    QTest::newRow("148") << 148.0;
    QTest::newRow("157") << 157.0;
    QTest::newRow("0") << 0.0;
    QTest::newRow("168") << 168.0;
    QTest::newRow("-85 not folded") << -85.0;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("85.5") << 85.5;
    QTest::newRow("just below 85") << std::nextafter(85.0, 0.0);
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("huge") << 1e300;
    QTest::newRow("-huge") << -1e300;
  }
  void emptyText() {
    QFETCH(double, number);
    QCOMPARE(LanguageUS::GetText(number), std::string());
  }

  void knownTexts() {
    QCOMPARE(LanguageUS::GetText(85), std::string("Password not correct!"));
    QCOMPARE(LanguageUS::GetText(53), std::string("Address"));
    QCOMPARE(LanguageUS::GetText(112), LanguageUS::GetText(53));
    QCOMPARE(LanguageUS::GetText(49), std::string("Please insert a date in this field."));
  }

  void itemsFoundJoinsAfterACount() {
    const std::string t = LanguageUS::GetText(111);
    QCOMPARE(t.front(), ' ');
    QCOMPARE("12" + t, std::string("12 items found"));
  }

  void weakPassphraseHasTwoLines() {
    const std::string t = LanguageUS::GetText(158);
    const size_t br = t.find("\r\n");
    QVERIFY(br != std::string::npos);
    QCOMPARE(t.substr(0, br), std::string("Weak passphrase:"));
    QCOMPARE(t.substr(br + 2, 10), std::string("Passphrase"));
    QCOMPARE(t.find('\r', br + 1), std::string::npos);
    QCOMPARE(t.find('\n', br + 2), std::string::npos);
  }

  void defaultFileTextHoldsFourQuotes() {
    const std::string t = LanguageUS::GetText(160);
    QCOMPARE(std::count(t.begin(), t.end(), '"'), 4);
    QVERIFY(t.find("\"PersonalData.qve\"") != std::string::npos);
    QVERIFY(t.find("\"My Documents\\Quorvane\"") != std::string::npos);
  }

  void fragmentsHaveNoOuterBlanks() {
    QVERIFY(LanguageUS::GetText(44).ends_with("closed"));
    for (int n : {14, 50, 83, 104, 149, 150, 152, 153, 163}) {
      const std::string t = LanguageUS::GetText(n);
      QVERIFY2(!t.empty() && t.front() != ' ' && t.back() != ' ', qPrintable(QString::number(n)));
    }
  }

  void newerVersionTextEndsWithTheWebAddress() {
    QCOMPARE(LanguageUS::MakerWebAddress(), std::string(LanguageUS::kDefaultMakerWebAddress));
    QVERIFY(LanguageUS::GetText(94).ends_with("download the update from http://www.zendrevo.com."));
    TestSettings().setValue("Maker/WebAddress", "https://updates.example.org/q");
    QCOMPARE(LanguageUS::MakerWebAddress(), std::string("https://updates.example.org/q"));
    QVERIFY(LanguageUS::GetText(94).ends_with("download the update from https://updates.example.org/q."));
    QVERIFY(LanguageUS::GetText(94).starts_with("The database has been modified"));
  }
};

QVE_TEST_MAIN(LanguageUS_test)
#include "LanguageUS_test.moc"
