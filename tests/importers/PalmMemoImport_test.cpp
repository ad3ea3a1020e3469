// The Palm memo import on files written from the file layout: subject and body of a
// memo's text, the memo rows with their categories and order codes, damaged files that
// leave the file as it was, and the memo window's import command.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "importers/PalmHead.h"
#include "importers/PalmMemoImport.h"
#include "notes/ImportHooks.h"
#include "platform/filechooser.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/TimeOut.h"
#include "support/memo_window.h"
#include "support/palm_bytes.h"
#include "support/test_main.h"

using namespace ImportPalm;
using qve::Variant;

namespace {

const std::string kAborted = "File import aborted!";
const std::string kSuccess = "Palm Memopads imported successfully.";
const std::string kFailedNone = "Error encountered during import procedure. 0records imported.";

PalmMemo Memo(uint32_t id, const std::string& text, uint32_t category = 0) {
  PalmMemo m;
  m.id = id;
  m.text = text;
  m.category = category;
  return m;
}

std::string MemoFile(const std::vector<PalmMemo>& memos, const std::vector<PalmCategory>& cats = {},
                     const std::string& tag = kMemoTag) {
  PalmBytes b;
  AppendHead(b, tag, "C:\\Palm\\memopad.dat", "", cats, static_cast<uint32_t>(memos.size()), 6);
  for (const PalmMemo& m : memos) AppendMemo(b, m);
  return b.str();
}

std::string WriteFile(const QTemporaryDir& dir, const std::string& bytes, const char* name = "memopad.dat") {
  const QString path = dir.filePath(name);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return "";
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path.toStdString();
}

const std::string kLong48 = "abcdefghij klmnopqrst uvwxyzABCD EFGHIJKLMNOPQRS";  // 48 characters

}  // namespace

class PalmMemoImport_test : public QObject {
  Q_OBJECT

  memo_window::Fixture fixture_;
  QTemporaryDir* dir_ = nullptr;

  void Import(const std::string& bytes, const std::string& message, bool reloads) {
    MsgBoxScript script;
    script.expect(message);
    bool reloaded = false;
    ImportMemoFile(WriteFile(*dir_, bytes), [&] { reloaded = true; });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(reloaded, reloads);
  }

  StoredRow RowOfPalmId(int32_t id) const {
    for (const StoredRow& r : RowsOfSection(14)) {
      if (LongOf(fixture_.file->value("fPK=" + std::to_string(r.fPK), "fR5")) == id) return r;
    }
    return {};
  }

 private slots:
  void init() {
    fixture_.Setup();
    dir_ = new QTemporaryDir;
  }
  void cleanup() {
    delete dir_;
    fixture_.TearDown();
  }

  void subjectAndBody_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::newRow("one short line") << "  Shopping list  " << "Shopping list" << "Shopping list  ";
    QTest::newRow("one long line") << QString::fromStdString(kLong48) << QString::fromStdString(kLong48.substr(0, 40))
                                   << QString::fromStdString(kLong48);
    QTest::newRow("one long line, blank at 40") << "abcdefghij klmnopqrst uvwxyzABCD EFGHIJ KLMNO"
                                                << "abcdefghij klmnopqrst uvwxyzABCD EFGHIJ"
                                                << "abcdefghij klmnopqrst uvwxyzABCD EFGHIJ KLMNO";
    QTest::newRow("first line and more") << "Recipe  \r\n  Flour\r\nEggs" << "Recipe" << "Flour\r\nEggs";
    QTest::newRow("first line of 39") << QString(39, 'x') + "\r\nrest" << QString(39, 'x') << "rest";
    QTest::newRow("first line of 40") << QString(40, 'y') + "\r\nrest" << QString(40, 'y') << "rest";
    QTest::newRow("first line longer than 40")
        << QString::fromStdString(kLong48) + "\r\nnext" << QString::fromStdString(kLong48.substr(0, 40))
        << QString::fromStdString(kLong48.substr(40)) + "\r\nnext";
    QTest::newRow("leading blank lines") << "\r\n\r\n   Title\r\nBody" << "Title" << "Body";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("a lone line feed is no line break") << "One\nTwo" << "One\nTwo" << "One\nTwo";
  }
  void subjectAndBody() {
    QFETCH(QString, text);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    const MemoSubjectAndBody m = SplitMemoText(text.toStdString());
    QCOMPARE(QString::fromStdString(m.subject), subject);
    QCOMPARE(QString::fromStdString(m.body), body);
  }

  // The rows: the record of the memo save, the categories merged into the stored ones,
  // order codes and decoys even for an empty memo.
  void memosWithCategories() {
    Import(MemoFile({Memo(11, "Zebra\r\nstripes", 1), Memo(12, "Alpha", 2), Memo(13, "", 3), Memo(14, "None", 0)},
                    {{"Work", "W"}, {"Travel", "T"}, {"Home", "Hm"}}),
           kSuccess, true);
    QCOMPARE(PalmCategoryMap, (std::vector<int32_t>{memo_window::kWork, 3, memo_window::kHome}));

    const StoredRow zebra = RowOfPalmId(11);
    std::vector<Variant> f;
    Record_Get::DecodeRecord(f, zebra.fEtx, true);
    QCOMPARE(f.size(), size_t{6});
    QCOMPARE(f[0].toDouble(), 1.0);  // the user
    QCOMPARE(f[1].toText(), std::string("False"));
    // Created and modified on the import day, without time of day.
    QCOMPARE(f[2].toText(), std::string("12/19/2026"));
    QCOMPARE(f[3].toText(), std::string("12/19/2026"));
    QCOMPARE(f[4].toText(), std::string("Zebra"));
    QCOMPARE(f[5].toText(), std::string("stripes"));
    QCOMPARE(CRY::CryptField(2, zebra.fT1), std::string("Zebra"));
    QCOMPARE(LongOf(zebra.fG1), memo_window::kWork);
    QCOMPARE(LongOf(zebra.AE), 1);
    QCOMPARE(INDICES::FromSlotCode(zebra.fR2, 42, 0, 2147483647), Global::GetNameBucket("Zebra"));
    QCOMPARE(LongOf(RowOfPalmId(12).fG1), 3);
    QCOMPARE(LongOf(RowOfPalmId(13).fG1), memo_window::kHome);
    QCOMPARE(LongOf(RowOfPalmId(14).fG1), 0);

    const StoredRow empty = RowOfPalmId(13);
    Record_Get::DecodeRecord(f, empty.fEtx, true);
    QVERIFY(f.size() < 5 || (f[4].isBlank() && (f.size() < 6 || f[5].isBlank())));
    QVERIFY(!TextOf(empty.fT2).empty());
    QVERIFY(!TextOf(empty.fT3).empty());
    QVERIFY(LongOf(fixture_.file->value("fPK=" + std::to_string(empty.fPK), "fR3")) != 0 ||
            LongOf(fixture_.file->value("fPK=" + std::to_string(empty.fPK), "fR4")) != 0);

    // The memos take their place in the subject order of the section.
    frmNotepad w;
    memo_window::SelectFilter(w, -1);
    const QStringList listed = memo_window::ListTexts(w.listSelect);
    for (const char* subject : {"Alpha", "None", "Zebra", "apple"}) QVERIFY(listed.contains(subject));
  }

  void emptyFileStoresNothing() {
    const size_t before = RowsOfSection(14).size();
    Import(MemoFile({}), kSuccess, true);
    QCOMPARE(RowsOfSection(14).size(), before);
  }

  void importingTwiceStoresTwice() {
    const size_t before = RowsOfSection(14).size();
    const std::string bytes = MemoFile({Memo(5, "Twice")});
    Import(bytes, kSuccess, true);
    Import(bytes, kSuccess, true);
    QCOMPARE(RowsOfSection(14).size(), before + 2);
  }

  // Decision: one transaction for the head's categories and the records.
  void damagedFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    const PalmMemo good = Memo(1, "Good");
    const std::vector<PalmCategory> cats = {{"Travel", "T"}};
    auto file = [&](const std::vector<PalmMemo>& ms) { return QByteArray::fromStdString(MemoFile(ms, cats)); };
    const QByteArray whole = file({good, good});
    QTest::newRow("truncated") << whole.left(whole.size() - 5);
    QByteArray damaged = whole;
    damaged[damaged.size() - 1] = '\xa0';
    QTest::newRow("overflowing number") << damaged;
    QTest::newRow("category beyond the head") << file({good, Memo(2, "Lost", 2)});
    QTest::newRow("more records claimed than held") << QByteArray::fromStdString([&] {
      PalmBytes b;
      AppendHead(b, kMemoTag, "memopad.dat", "", cats, 2, 6);
      AppendMemo(b, good);
      return b.str();
    }());
  }
  void damagedFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    const std::vector<std::string> before = fixture_.file->rowKinds();
    const size_t memos = RowsOfSection(14).size();
    const std::string categories = TextOf(fixture_.file->value("fSec=10 And fSub=14", "fEtx"));
    Import(bytes.toStdString(), kFailedNone, false);
    QCOMPARE(fixture_.file->rowKinds(), before);
    QCOMPARE(RowsOfSection(14).size(), memos);
    QCOMPARE(TextOf(fixture_.file->value("fSec=10 And fSub=14", "fEtx")), categories);
  }

  void rejectedHeads() {
    const std::string categories = TextOf(fixture_.file->value("fSec=10 And fSub=14", "fEtx"));
    MsgBoxScript script;
    script.expect("File format not recognized.").expect(kAborted);
    PalmBytes b;
    AppendHead(b, kMemoTag, "C:\\Palm\\Memopad.dat", "", {}, 0, 6);
    ImportMemoFile(WriteFile(*dir_, b.str()), {});
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(TextOf(fixture_.file->value("fSec=10 And fSub=14", "fEtx")), categories);
  }

  // The memo window's command: busy while the import runs; afterwards the category boxes
  // hold the merged categories, the filter keeps its choice and the list shows the memos.
  void windowCommand() {
    Notes::SetPalmMemoImport(ImportPalmMemopad);
    frmNotepad w;
    memo_window::SelectFilter(w, memo_window::kHome);
    qve::SetNextFileName(WriteFile(*dir_, MemoFile({Memo(1, "avocado", 2), Memo(2, "Kiwi", 1)},
                                                   {{"Travel", "T"}, {"Home", "H"}})));
    bool busyThen = false, enabledThen = true;
    QTimer::singleShot(0, [&] {
      busyThen = TimeOut::ModalBusy;
      enabledThen = w.isEnabled();
    });
    fixture_.messages->expect(kSuccess);
    w.ImportPalmMemopad();
    QVERIFY(busyThen);
    QVERIFY(!enabledThen);
    QVERIFY(!TimeOut::ModalBusy);
    QVERIFY(w.isEnabled());
    QCOMPARE(qve::LastFileDialog().title, std::string("Enter Palm Memopad File"));
    QStringList filter;
    for (int i = 0; i < w.cboCategories->count(); ++i) filter << w.cboCategories->itemText(i).trimmed();
    QVERIFY(filter.contains("Travel"));
    QCOMPARE(CATEGORIES::GetListItemData(w.cboCategories), memo_window::kHome);
    QCOMPARE(memo_window::ListTexts(w.listSelect), QStringList({"apple", "avocado", "banana"}));
    Notes::SetPalmMemoImport({});
  }
};

QVE_TEST_MAIN(PalmMemoImport_test)
#include "PalmMemoImport_test.moc"
