// The address book's tab-delimited export: the file byte for byte for a small book
// (the header, Windows-1252 texts, a note with a line break, a private contact, name
// order across categories, the birthday's four-digit year), an empty book, the file
// dialog and its cancel, the passphrase while private contacts are hidden, targets that
// are refused or cannot be written, and an older file left as it was.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

#include "address/AddressExport.h"
#include "address/AddressRecord.h"
#include "address/frmAddress.h"
#include "platform/filechooser.h"
#include "platform/paths.h"
#include "platform/msgbox.h"
#include "shell/Sections.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/byte_text.h"
#include "support/fake_shell.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

constexpr int16_t kFriends = 2;

const std::string kHeader =
    "Private\tPriority\tTitle\tFirstName\tMiddleName\tLastName\tSuffix\tCompanyName\tDepartment\tJobTitle\t"
    "BusinessAddressStreet\tBusinessAddressCity\tBusinessAddressState\tBusinessAddressPostalCode\t"
    "BusinessAddressCountry\tHomeAddressStreet\tHomeAddressCity\tHomeAddressState\tHomeAddressPostalCode\t"
    "HomeAddressCountry\tOtherAddressStreet\tOtherAddressCity\tOtherAddressState\tOtherAddressPostalCode\t"
    "OtherAddressCountry\tAccount\tAnniversary\tBillingInformation\tBirthday\tChildren\tGender\t"
    "GovernmentIDNumber\tProfession\tSpouse\tUser1\tUser2\tUser3\tUser4\tOrganizationalIDNumber\tCustomerID\t"
    "Com1\tCom2\tCom3\tCom4\tCom5\tCom6\tCom7\tCom8\tCom9\tComLabel1\tComLabel2\tComLabel3\tComLabel4\t"
    "ComLabel5\tComLabel6\tComLabel7\tComLabel8\tComLabel9\tComDisplay\tNotes\t\r\n";

// A line of fields 1 to 60, each followed by a TAB: the given ones, the others empty.
std::string Line(const std::map<int, std::string>& fields) {
  std::string line;
  for (int n = 1; n <= 60; ++n) {
    const auto it = fields.find(n);
    if (it != fields.end()) line += it->second;
    line += '\t';
  }
  return line + "\r\n";
}

std::string ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll().toStdString();
}

void Save(const std::string& first, const std::string& last, int16_t category, bool isPrivate,
          const std::map<int, std::string>& more, std::pair<std::string, int> com) {
  Address::ContactEditorValues v;
  v.text[Address::fFirstName] = first;
  v.text[Address::fLastName] = last;
  for (const auto& [field, text] : more) v.text[size_t(field)] = text;
  v.text[Address::fCom1] = com.first;
  v.comLabel[0] = com.second;
  v.privateChecked = isPrivate;
  v.categoryItemData = category;
  v.fileAs = first.empty() ? last : last + ", " + first;
  Address::AddressRecord r;
  QCOMPARE(r.SaveRecord(v), Address::SaveOutcome::Stored);
}

}  // namespace

class AddressExport_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file_;
  std::unique_ptr<MsgBoxScript> messages_;
  std::unique_ptr<QTemporaryDir> dir_;

  QString Target() const { return dir_->filePath("qveAddress_Tab.txt"); }

  void SeedBook() {
    Save("", "Zed", 0, false, {}, {"555-0001", 1});
    Save("Hans", Cp("Müller"), kFriends, false,
         {{Address::fCompanyName, "Acme"}, {Address::fNotes, "Call\r\nafter 5"}, {Address::fBirthday, "3/5/80"}},
         {"hans@acme.example", 5});
    Save("Amy", "Adams", 0, true, {{Address::fHomeAddressStreet + 1, "Paris"}}, {"555-0303", 8});
  }

  void Export(const std::optional<QString>& answer) {
    frmAddress w;
    if (answer) {
      qve::SetNextFileName(qve::PathFromQString(*answer));
    } else {
      qve::SetNextFileName(std::nullopt);
    }
    w.ExportAddressTabDelimited();
    QVERIFY(w.isEnabled());
  }

 private slots:
  void init() {
    // A file name of no kind of this program's, so only its path marks it as the open one.
    file_ = std::make_unique<StoreFile>("Book.dat");
    QVERIFY(file_->created());
    file_->openAsMain();
    db::CurrentDbPath = file_->path();
    LoadRandomKeyPool();
    db::CurrentUser.Number = 0;
    Sections::ShowPrivate = true;
    Startvariables::AddressLastCategory = -1;
    {
      QListWidget list;
      CATEGORIES::ListControl box(&list);
      box.AddItem("Friends", kFriends);
      QVERIFY(CATEGORIES::SaveCategories(box, 11));
    }
    dir_ = std::make_unique<QTemporaryDir>();
    messages_ = std::make_unique<MsgBoxScript>();
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*messages_);
    messages_.reset();
    file_.reset();
    dir_.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // The whole file of a small book, in name order across categories.
  void smallBookByteForByte() {
    SeedBook();
    Export(Target());
    const std::string expected =
        kHeader +
        Line({{1, "True"}, {4, "Amy"}, {6, "Adams"}, {17, "Paris"}, {41, "555-0303"}, {50, "8"}, {59, "0"}}) +
        Line({{1, "False"}, {4, "Hans"}, {6, Cp("Müller")}, {8, "Acme"}, {29, "3/5/1980"},
              {41, "hans@acme.example"}, {50, "5"}, {59, "0"}, {60, "Call\r\nafter 5"}}) +
        Line({{1, "False"}, {6, "Zed"}, {41, "555-0001"}, {50, "1"}, {59, "0"}});
    const std::string written = ReadAll(Target());
    QCOMPARE(Hex(written), Hex(expected));
    // The name in the file's own code page.
    QVERIFY(written.find(Bytes({0x4D, 0xFC, 0x6C, 0x6C, 0x65, 0x72})) != std::string::npos);
    const qve::FileDialogSpec& asked = qve::LastFileDialog();
    QVERIFY(asked.save);
    QVERIFY(asked.flags & qve::cdlOFNOverwritePrompt);
    QCOMPARE(asked.title, std::string("Open Export Address"));
    QCOMPARE(asked.filter, std::string("Tab-delimited Address file (qveAddress_Tab.txt)|qveAddress_Tab.txt"));
    QCOMPARE(asked.fileName, std::string("qveAddress_Tab.txt"));
    QCOMPARE(asked.filterIndex, 1);
  }

  void emptyBookHeaderOnly() {
    Export(Target());
    QCOMPARE(Hex(ReadAll(Target())), Hex(kHeader));
  }

  // The chosen path reaches the file system as the dialog gave it, letters beyond the
  // file's code page included.
  void pathOutsideCodePage() {
    const QString folder = dir_->filePath(QString::fromUtf8("дмитрий"));
    QVERIFY(QDir().mkpath(folder));
    Export(folder + "/qveAddress_Tab.txt");
    QCOMPARE(Hex(ReadAll(folder + "/qveAddress_Tab.txt")), Hex(kHeader));
  }

  void cancelledDialogWritesNothing() {
    SeedBook();
    Export(std::nullopt);
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
  }

  // An older file of the name is replaced whole.
  void olderFileReplaced() {
    {
      QFile f(Target());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(5000, 'x'));
    }
    Export(Target());
    QCOMPARE(Hex(ReadAll(Target())), Hex(kHeader));
  }

  // A target that cannot be written is reported and an older file stays as it was.
  void unwritableTargetReported() {
    SeedBook();
    {
      QFile f(Target());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("older");
    }
    QVERIFY(QFile::setPermissions(Target(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    messages_->expect("Error!");
    Export(Target());
    QCOMPARE(ReadAll(Target()), std::string("older"));
    QVERIFY(QFile::setPermissions(Target(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    messages_->expect("Error!");
    Export(dir_->filePath("missing/qveAddress_Tab.txt"));
    QVERIFY(!QFile::exists(dir_->filePath("missing/qveAddress_Tab.txt")));
  }

  // The open database, its archive and the program's backup files are never targets.
  void programFilesRefused_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("open database") << "";
    QTest::newRow("archive") << "a";
    QTest::newRow("backup copy") << "PersonalData.qvb";
    QTest::newRow("compressed backup") << "Backup.QVZ";
  }
  void programFilesRefused() {
    QFETCH(QString, target);
    QString path = qve::PathToQString(db::CurrentDbPath);
    if (target == "a") {
      path.back() = 'a';
    } else if (!target.isEmpty()) {
      path = dir_->filePath(target);
    }
    const bool existed = QFile::exists(path);
    messages_->expect("Error!");
    Export(path);
    QCOMPARE(QFile::exists(path), existed);
    QVERIFY(ReadAll(path).find("Private\tPriority") == std::string::npos);
  }

  // While private contacts are hidden the passphrase is asked first; a cancel ends the
  // export before the file dialog.
  void passphraseWhilePrivateHidden() {
    SeedBook();
    Sections::ShowPrivate = false;
    FakeShell shell;
    Export(Target());
    QCOMPARE(shell.passphraseDialogs.size(), size_t(1));
    QVERIFY(!QFile::exists(Target()));
    const auto left = qve::ChooseFile({});  // the answer the export did not take
    QCOMPARE(left, std::optional<std::string>(qve::PathFromQString(Target())));
  }
};

QVE_TEST_MAIN(AddressExport_test)
#include "AddressExport_test.moc"
