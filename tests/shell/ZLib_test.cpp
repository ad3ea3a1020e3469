// The backup archive: its byte layout against zlib's own compress, the trailer, the
// refusal of broken archives (message 131, nothing written), and where an unpacked
// archive goes.
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/modal.h"
#include "shell/BackupFiles.h"
#include "shell/ZLib.h"
#include "shell/frmBackup.h"
#include "store/GlobalShared.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

const char kPath[] = "C:\\Data\\PersonalData.qve";

std::string Source1000() {
  std::string s(1000, '\0');
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 7 + i / 13) & 0xFF);
  s[999] = 0x11;
  return s;
}

std::string ZlibCompress(const std::string& in) {
  uLongf len = compressBound(static_cast<uLong>(in.size()));
  std::string out(len, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(in.data()),
           static_cast<uLong>(in.size()));
  out.resize(len);
  return out;
}

std::string Hex(const std::string& b) { return QByteArray(b.data(), static_cast<int>(b.size())).toHex(' ').toStdString(); }

void WriteFile(const QString& path, const std::string& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string Archive(const std::string& data, const std::string& path) {
  std::string a;
  ZLib::BuildArchive(data, path, a);
  return a;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Drives the backup dialog in restore mode: records the folder it started at and
// answers with `answer`.
struct RestoreFolderAnswer {
  std::string startedAt;
  int shown = 0;
  explicit RestoreFolderAnswer(std::string answer) {
    qve::SetModalDriver([this, answer](QWidget* form) {
      auto* dialog = qobject_cast<frmBackup*>(form);
      QVERIFY(dialog && dialog->RestoreMode());
      ++shown;
      startedAt = qve::PathFromQString(dialog->txtBackupTo->text());
      dialog->txtBackupTo->setText(qve::PathToQString(answer));
      dialog->cmdBackup_Click();
    });
  }
  ~RestoreFolderAnswer() { qve::SetModalDriver(nullptr); }
};

}  // namespace

class ZLibTest : public QObject {
  Q_OBJECT

 private slots:
  void archiveIsZlibCompressThenPathLengthMarkerAndSize() {
    const std::string source = Source1000();
    const std::string archive = Archive(source, kPath);
    const std::string z = ZlibCompress(source);
    QCOMPARE(archive.size(), z.size() + 30);
    QCOMPARE(archive.substr(0, z.size()), z);
    const std::string tail = archive.substr(archive.size() - 30);
    QCOMPARE(tail.substr(0, 24), std::string(kPath));
    QCOMPARE(Hex(tail.substr(24)), std::string("18 03 e8 03 00 00"));
  }

  void roundTripGivesTheBytesAndThePathBack() {
    for (const std::string& source : {Source1000(), std::string(1, 'x'), std::string(300000, '\x03')}) {
      std::string path, data;
      QCOMPARE(ZLib::ReadArchive(Archive(source, kPath), path, data), ZLib::ArchiveStatus::Ok);
      QCOMPARE(path, std::string(kPath));
      QVERIFY(data == source);
    }
  }

  void pathLengthLimits() {
    std::string a;
    const std::string p255(255, 'p');
    QCOMPARE(ZLib::BuildArchive("abc", p255, a), ZLib::ArchiveStatus::Ok);
    QCOMPARE(static_cast<unsigned char>(a[a.size() - 6]), 0xFFu);
    QCOMPARE(ZLib::BuildArchive("abc", p255 + "p", a), ZLib::ArchiveStatus::PathTooLong);
    QVERIFY(a.empty());
    QCOMPARE(ZLib::BuildArchive("abc", "", a), ZLib::ArchiveStatus::PathTooLong);
  }

  // A database file may end in 0x03 like the marker; only an archive is refused.
  void sourceEndingInMarkerIsArchivedButAnArchiveIsNot() {
    std::string db = std::string("SQLite format 3") + '\0' + std::string(200, 'd');
    db.back() = 0x03;
    std::string a;
    QCOMPARE(ZLib::BuildArchive(db, kPath, a), ZLib::ArchiveStatus::Ok);
    std::string plain(100, 'q');
    plain.back() = 0x03;
    QCOMPARE(ZLib::BuildArchive(plain, kPath, a), ZLib::ArchiveStatus::Ok);
    QCOMPARE(ZLib::BuildArchive(Archive(Source1000(), kPath), kPath, a), ZLib::ArchiveStatus::AlreadyCompressed);
  }

  void brokenArchiveGives131AndWritesNothing_data() {
    QTest::addColumn<QByteArray>("archive");
    const std::string good = Archive(Source1000(), "/x/PersonalData.qve");
    const size_t m = good.size() - 25;  // the stream's length ("/x/PersonalData.qve" is 19 bytes)
    auto q = [](const std::string& s) { return QByteArray(s.data(), static_cast<int>(s.size())); };
    auto flipped = [&](size_t at) {
      std::string s = good;
      s[at] = static_cast<char>(s[at] ^ 0x40);
      return s;
    };
    auto withSize = [&](uint32_t size) {
      std::string s = good;
      for (int i = 0; i < 4; ++i) s[s.size() - 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
      return s;
    };
    auto withLength = [&](unsigned char n) {
      std::string s = good;
      s[s.size() - 6] = static_cast<char>(n);
      return s;
    };
    QTest::newRow("cut by one byte") << q(good.substr(0, good.size() - 1));
    QTest::newRow("cut before the size") << q(good.substr(0, good.size() - 4));
    QTest::newRow("cut after the stream") << q(good.substr(0, m));
    QTest::newRow("cut in the stream") << q(good.substr(0, m / 2));
    QTest::newRow("seven bytes") << q(good.substr(0, 7));
    QTest::newRow("stream cut, trailer kept") << q(good.substr(0, m - 3) + good.substr(m));
    QTest::newRow("flipped byte in the stream") << q(flipped(m / 2));
    QTest::newRow("flipped byte in the checksum") << q(flipped(m - 1));
    QTest::newRow("flipped marker") << q(flipped(good.size() - 5));
    QTest::newRow("flipped path length") << q(flipped(good.size() - 6));
    QTest::newRow("flipped size byte") << q(flipped(good.size() - 4));
    QTest::newRow("size one too small") << q(withSize(999));
    QTest::newRow("size one too large") << q(withSize(1001));
    QTest::newRow("huge size") << q(withSize(0x7FFFFFFF));
    QTest::newRow("negative size") << q(withSize(0xFFFFFFFF));
    QTest::newRow("size zero") << q(withSize(0));
    QTest::newRow("path length zero") << q(withLength(0));
    QTest::newRow("path length beyond the file") << q(withLength(255).substr(good.size() - 200));
    QTest::newRow("foreign text file") << q("This is a plain text file and not an archive at all.\n");
    QTest::newRow("foreign file with the marker") << q(std::string("abcdefghij\x01\x03\x10\x00\x00\x00", 16));
    QTest::newRow("stream followed by garbage") << q(good.substr(0, m) + "junk" + good.substr(m));
    QTest::newRow("name is a parent folder") << q(Archive(Source1000(), "C:\\Data\\.."));
    QTest::newRow("name is empty") << q(Archive(Source1000(), "C:\\Data\\"));
  }

  void brokenArchiveGives131AndWritesNothing() {
    QFETCH(QByteArray, archive);
    QTemporaryDir dir;
    const QString file = dir.filePath("PersonalData050208143015.qvz");
    WriteFile(file, archive.toStdString());
    const QStringList before = Entries(dir.path());
    RestoreFolderAnswer answer(qve::PathFromQString(dir.path()));
    MsgBoxScript script;
    script.expect("File not compressed or compression format not recognized.");
    const ZLib::Unpacked u = ZLib::UnpackArchive(qve::PathFromQString(file), qve::PathFromQString(dir.filePath("PersonalData.qve")));
    QCOMPARE(u.size, 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(answer.shown, 0);  // refused before anything is asked
    QCOMPARE(Entries(dir.path()), before);
  }

  void emptyFilesGive133() {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.qve");
    WriteFile(empty, "");
    MsgBoxScript script;
    script.expect("Zero length file.").expect("Zero length file.");
    std::string target = qve::PathFromQString(dir.filePath("empty.qvz"));
    QCOMPARE(ZLib::CompressFile(true, qve::PathFromQString(empty), target), 0);
    QCOMPARE(ZLib::UnpackArchive(qve::PathFromQString(empty), "").size, 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(Entries(dir.path()), QStringList{"empty.qve"});
  }

  void archivingAnArchiveGives130() {
    QTemporaryDir dir;
    const QString archive = dir.filePath("a.qvz");
    WriteFile(archive, Archive(Source1000(), kPath));
    MsgBoxScript script;
    script.expect("File already compressed.");
    std::string target = qve::PathFromQString(dir.filePath("b.qvz"));
    QCOMPARE(ZLib::CompressFile(true, qve::PathFromQString(archive), target), 0);
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!QFile::exists(dir.filePath("b.qvz")));
  }

  void compressFileRecordsTheAbsolutePathAndReplacesTheTargetWhole() {
    QTemporaryDir dir;
    const QString db = dir.filePath("PersonalData.qve");
    WriteFile(db, Source1000());
    const QString target = dir.filePath("PersonalData050208143015.qvz");
    WriteFile(target, "an older archive of the same name");
    std::string t = qve::PathFromQString(target);
    const int32_t length = ZLib::CompressFile(true, qve::PathFromQString(db), t);
    const std::string archive = ReadFile(target);
    QCOMPARE(static_cast<size_t>(length), archive.size());
    std::string path, data;
    QCOMPARE(ZLib::ReadArchive(archive, path, data), ZLib::ArchiveStatus::Ok);
    QCOMPARE(path, qve::ToBytes(db));  // the trailer holds code-page bytes
    QVERIFY(data == Source1000());
    QCOMPARE(Entries(dir.path()), (QStringList{"PersonalData.qve", "PersonalData050208143015.qvz"}));
  }

  // The stored folder is used only when it is the open file's and nothing is hit there;
  // otherwise the user confirms or picks the folder, starting at the open file's.
  void unpackDestination() {
    QTemporaryDir dir;
    const QString home = dir.filePath("home"), other = dir.filePath("other"), chosen = dir.filePath("chosen");
    for (const QString& f : {home, other, chosen}) QVERIFY(QDir().mkpath(f));
    const QString archive = dir.filePath("a.qvz");
    const std::string current = qve::PathFromQString(home + "/PersonalData.qve");

    {  // same folder, no database there: no question
      WriteFile(archive, Archive(Source1000(), qve::ToBytes(home + "/Old.qve")));
      RestoreFolderAnswer answer(qve::PathFromQString(chosen));
      const ZLib::Unpacked u = ZLib::UnpackArchive(qve::PathFromQString(archive), current);
      QCOMPARE(answer.shown, 0);
      QCOMPARE(u.size, 1000);
      QCOMPARE(u.databasePath, qve::PathFromQString(home + "/Old.qve"));
      QCOMPARE(u.unpackedPath, qve::PathFromQString(home + "/Old.qvr"));
      QVERIFY(ReadFile(home + "/Old.qvr") == Source1000());
    }
    {  // same folder, database there: asked, starting there
      WriteFile(home + "/PersonalData.qve", "live");
      WriteFile(archive, Archive(Source1000(), current));
      RestoreFolderAnswer answer(qve::PathFromQString(chosen));
      const ZLib::Unpacked u = ZLib::UnpackArchive(qve::PathFromQString(archive), current);
      QCOMPARE(answer.shown, 1);
      QCOMPARE(answer.startedAt, qve::PathFromQString(home));
      QCOMPARE(u.unpackedPath, qve::PathFromQString(chosen + "/PersonalData.qvr"));
      QVERIFY(ReadFile(chosen + "/PersonalData.qvr") == Source1000());
      QCOMPARE(ReadFile(home + "/PersonalData.qve"), std::string("live"));
    }
    {  // a foreign folder is never used on its own
      WriteFile(archive, Archive(Source1000(), qve::ToBytes(other + "/data.db")));
      RestoreFolderAnswer answer(qve::PathFromQString(home));
      const ZLib::Unpacked u = ZLib::UnpackArchive(qve::PathFromQString(archive), current);
      QCOMPARE(answer.shown, 1);
      QCOMPARE(answer.startedAt, qve::PathFromQString(home));
      QCOMPARE(u.databasePath, qve::PathFromQString(home + "/data.db"));
      QCOMPARE(u.unpackedPath, qve::PathFromQString(home + "/data.db.qvr"));
      QVERIFY(Entries(other).isEmpty());
    }
    {  // a Windows path gives only its file name
      WriteFile(archive, Archive(Source1000(), kPath));
      RestoreFolderAnswer answer(qve::PathFromQString(chosen));
      const ZLib::Unpacked u = ZLib::UnpackArchive(qve::PathFromQString(archive), current);
      QCOMPARE(u.unpackedPath, qve::PathFromQString(chosen + "/PersonalData.qvr"));
    }
  }

  // Characters the code page lacks become "?" in the trailer; the restore of the current
  // file still finds its folder and its real name.
  void unpackOfAPathOutsideTheCodePage() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Дневник"));
    QVERIFY(QDir().mkpath(folder));
    const QString db = folder + QStringLiteral("/Записи.qve");
    WriteFile(db, Source1000());
    const QString archive = dir.filePath("a.qvz");
    std::string target = qve::PathFromQString(archive);
    QVERIFY(ZLib::CompressFile(true, qve::PathFromQString(db), target) > 0);
    std::string stored, data;
    QCOMPARE(ZLib::ReadArchive(ReadFile(archive), stored, data), ZLib::ArchiveStatus::Ok);
    QCOMPARE(stored, qve::ToBytes(db));
    QVERIFY(stored.find("/???????/??????.qve") != std::string::npos);
    RestoreFolderAnswer answer(qve::PathFromQString(folder));
    const ZLib::Unpacked u = ZLib::UnpackArchive(qve::PathFromQString(archive), qve::PathFromQString(db));
    QCOMPARE(answer.startedAt, qve::PathFromQString(folder));
    QCOMPARE(qve::PathToQString(u.databasePath), db);
    QCOMPARE(qve::PathToQString(u.unpackedPath), folder + QStringLiteral("/Записи.qvr"));
    QVERIFY(ReadFile(folder + QStringLiteral("/Записи.qvr")) == Source1000());
  }

  void siblingNamesNeverHitTheDatabase_data() {
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("qvr");
    QTest::addColumn<QString>("tmp");
    QTest::newRow("qve") << "/d/PersonalData.qve" << "/d/PersonalData.qvr" << "/d/PersonalData.tmp";
    QTest::newRow("upper case") << "/d/P.QVE" << "/d/P.qvr" << "/d/P.tmp";
    QTest::newRow("other extension") << "/d/data.db" << "/d/data.db.qvr" << "/d/data.db.tmp";
    QTest::newRow("no extension") << "/d/data" << "/d/data.qvr" << "/d/data.tmp";
    QTest::newRow("named like an unpacked file") << "/d/x.qvr" << "/d/x.qvr.qvr" << "/d/x.qvr.tmp";
    QTest::newRow("only the extension") << "/d/.qve" << "/d/.qve.qvr" << "/d/.qve.tmp";
  }

  void siblingNamesNeverHitTheDatabase() {
    QFETCH(QString, db);
    QFETCH(QString, qvr);
    QFETCH(QString, tmp);
    QCOMPARE(QString::fromStdString(BackupFiles::Sibling(db.toStdString(), "qvr")), qvr);
    QCOMPARE(QString::fromStdString(BackupFiles::Sibling(db.toStdString(), "tmp")), tmp);
  }

  void backupFileNameAndItsStamp() {
    const QDateTime when(QDate(2005, 2, 8), QTime(14, 30, 15));
    QCOMPARE(BackupFiles::BackupFileName("/b", "C:\\Data\\PersonalData.qve", when),
             std::string("/b/PersonalData050208143015.qvz"));
    QCOMPARE(BackupFiles::BackupFileName("/b/", "/d/my.data.qve", when), std::string("/b/my050208143015.qvz"));
    QCOMPARE(BackupFiles::ShownDatabaseName("my050208143015.qvz"), std::string("my.qve"));
    QCOMPARE(BackupFiles::StampOf("PersonalData050208143015.qvz"), when);
    QCOMPARE(BackupFiles::StampOf("x991231235959.qvz"), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
    QVERIFY(!BackupFiles::StampOf("short.qvz").isValid());
    QVERIFY(!BackupFiles::StampOf("abcdefghijkl0502081430xx.qvz").isValid());
    QVERIFY(!BackupFiles::StampOf("x051308143015.qvz").isValid());  // month 13
  }
};

QVE_TEST_MAIN(ZLibTest)
#include "ZLib_test.moc"
