// The Palm to-do import on files written from the file layout: the tasks the records
// become (due and completed tasks, each priority, categories), damaged files that leave
// the file as it was, and the task window's import command.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "calendar/ImportHooks.h"
#include "calendar/task_fixture.h"
#include "importers/PalmHead.h"
#include "importers/PalmTodoImport.h"
#include "platform/filechooser.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "support/msgbox_script.h"
#include "support/palm_bytes.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using namespace ImportPalm;
using qve::Variant;

namespace {

const std::string kAborted = "File import aborted!";
const std::string kSuccess = "Palm Todo List imported successfully.";
const std::string kFailedNone = "Error encountered during import procedure. 0records imported.";

PalmTask Task(uint32_t id, const std::string& description) {
  PalmTask t;
  t.id = id;
  t.description = description;
  return t;
}

std::string TodoFile(const std::vector<PalmTask>& tasks, const std::vector<PalmCategory>& cats = {},
                     const std::string& tag = kTodoTag) {
  PalmBytes b;
  AppendHead(b, tag, "C:\\Palm\\todo.dat", "", cats, static_cast<uint32_t>(tasks.size()), 10);
  for (const PalmTask& t : tasks) AppendTask(b, t);
  return b.str();
}

std::string WriteFile(const QTemporaryDir& dir, const std::string& bytes, const char* name = "todo.dat") {
  const QString path = dir.filePath(name);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return "";
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path.toStdString();
}

double Serial(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return qve::DateToSerial(QDate(y, m, d)) + (h * 3600 + mi * 60 + s) / 86400.0;
}

}  // namespace

class PalmTodoImport_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  QTemporaryDir* dir_ = nullptr;

  void Import(const std::string& bytes, const std::string& message, bool reloads) {
    MsgBoxScript script;
    script.expect(message);
    bool reloaded = false;
    ImportTodoFile(WriteFile(*dir_, bytes), [&] { reloaded = true; });
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(reloaded, reloads);
  }

  // The stored tasks in file order (by their Palm id).
  std::vector<std::pair<StoredRow, TaskRecord::Task>> Tasks() const {
    std::vector<std::pair<int32_t, std::pair<StoredRow, TaskRecord::Task>>> keyed;
    for (const StoredRow& row : RowsOfSection(15)) {
      TaskRecord::Task t;
      TaskRecord::FieldTable fields;
      TaskRecord::LoadTask(row.fPK, t, fields, TaskRecord::Today());
      keyed.push_back({LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fR5")), {row, t}});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<StoredRow, TaskRecord::Task>> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
  }

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    dir_ = new QTemporaryDir;
  }
  void cleanup() {
    delete dir_;
    delete file_;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void tasksOfEveryKind() {
    PalmTask due = Task(1, "Pay rent");
    due.due = 1956520798;  // one below "no due date": 2031-12-31 21:59:58
    due.priority = 1;
    due.note = "before noon";
    due.category = 2;
    PalmTask done = Task(2, "Call mum");
    done.due = 1104537600;  // 2005-01-01 00:00
    done.completed = true;
    done.priority = 2;
    done.priv = true;
    done.category = 1;
    PalmTask doneWithoutDue = Task(3, "");
    doneWithoutDue.due = 1956520799;
    doneWithoutDue.completed = true;
    doneWithoutDue.priority = 3;
    PalmTask epoch = Task(4, "Epoch");  // four bytes whose last is 255 read as 0
    epoch.priority = 4;
    PalmTask low = Task(5, "Someday");
    low.due = 2000000000;
    low.priority = 5;
    Import(TodoFile({due, done, doneWithoutDue, epoch, low}, {{"Home", "H"}, {"Work", "W"}}), kSuccess, true);

    const auto tasks = Tasks();
    QCOMPARE(tasks.size(), size_t{5});
    struct Expected {
      bool hasDue;
      double dueDay;
      bool completed;
      double doneDay;
      int priority;
      int category;
    };
    const Expected expected[] = {
        {true, Serial(2031, 12, 31), false, 0, TaskRecord::kHigh, 2},
        {true, Serial(2005, 1, 1), true, Serial(2005, 1, 1), TaskRecord::kHigh, 1},
        {false, 0, true, 0, TaskRecord::kNormal, 0},
        {true, Serial(1970, 1, 1), false, 0, TaskRecord::kNormal, 0},
        {false, 0, false, 0, TaskRecord::kLow, 0},
    };
    for (size_t i = 0; i < tasks.size(); ++i) {
      const auto& [row, t] = tasks[i];
      const Expected& e = expected[i];
      QCOMPARE(t.hasDueDate, e.hasDue);
      QCOMPARE(t.completed, e.completed);
      // Dates outside a code's range take its end slot (1970 the first of kind 2).
      QCOMPARE(CALENDAR::SlotCodeToDate(row.fR3, 2),
               CALENDAR::SlotCodeToDate(CALENDAR::DateToSlotCode(e.dueDay, 2).value, 2));
      QCOMPARE(CALENDAR::SlotCodeToDate(row.fR2, 3),
               CALENDAR::SlotCodeToDate(CALENDAR::DateToSlotCode(e.doneDay, 3).value, 3));
      QCOMPARE(INDICES::FromSlotCode(row.fR1, 3, 0, 2147483647), e.priority);
      QCOMPARE(LongOf(row.fG1), e.category);
      QCOMPARE(LongOf(row.AE), 1);
      QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fF1")) != 0, e.hasDue);
      QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fF3")) != 0, e.completed);
    }

    // The record: description and note only when not empty, private always, the user.
    std::vector<Variant> f;
    Record_Get::DecodeRecord(f, tasks[0].first.fEtx, true);
    QCOMPARE(f.size(), size_t{4});
    QCOMPARE(f[0].toText(), std::string("Pay rent"));
    QCOMPARE(f[1].toText(), std::string("before noon"));
    QCOMPARE(f[2].toText(), std::string("False"));
    QCOMPARE(CRY::CryptField(2, tasks[0].first.fT1), std::string("Pay rent"));
    QVERIFY(LongOf(file_->value("fPK=" + std::to_string(tasks[0].first.fPK), "fF2")) != 0);
    Record_Get::DecodeRecord(f, tasks[2].first.fEtx, true);
    QVERIFY(f[0].isBlank());
    QVERIFY(f[1].isBlank());
    QCOMPARE(f[2].toText(), std::string("False"));
    QVERIFY(LongOf(file_->value("fPK=" + std::to_string(tasks[2].first.fPK), "fF2")) == 0);
    QVERIFY(tasks[1].second.isPrivate);
    // Decoys in fT2 and fT3.
    QVERIFY(!TextOf(tasks[0].first.fT2).empty());
    QVERIFY(!TextOf(tasks[0].first.fT3).empty());
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(tasks[0].first.fPK), "fR5")), 1);
  }

  // Due dates as they stand, without a time-zone conversion.
  void dueDates() {
    PalmTodoRecord r;
    r.DueDate = 1956520798;
    r.Completed = true;
    TaskRecord::Task t = MapTodoRecord(r);
    QVERIFY(t.hasDueDate);
    QCOMPARE(t.dueDate, Serial(2031, 12, 31, 21, 59, 58));
    QCOMPARE(t.completionDate, t.dueDate);
    r.DueDate = 0;
    QCOMPARE(MapTodoRecord(r).dueDate, Serial(1970, 1, 1));
    r.DueDate = 1956520799;
    t = MapTodoRecord(r);
    QVERIFY(!t.hasDueDate);
    QCOMPARE(t.dueDate, 0.0);
    QVERIFY(t.completed);
    QCOMPARE(t.completionDate, 0.0);
  }

  // Priorities fold two by two; those outside 1..5 keep to High..Low.
  void priorities_data() {
    QTest::addColumn<int>("palm");
    QTest::addColumn<int>("priority");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 0;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("4") << 4 << 1;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("7") << 7 << 2;
    QTest::newRow("32767") << 32767 << 2;
  }
  void priorities() {
    QFETCH(int, palm);
    QFETCH(int, priority);
    PalmTodoRecord r;
    r.Priority = palm;
    QCOMPARE(int(MapTodoRecord(r).priority), priority);
  }

  void emptyFileReloadsAndStoresNothing() {
    Import(TodoFile({}), kSuccess, true);
    QVERIFY(RowsOfSection(15).empty());
  }

  void importingTwiceStoresTwice() {
    const std::string bytes = TodoFile({Task(7, "Twice")});
    Import(bytes, kSuccess, true);
    Import(bytes, kSuccess, true);
    QCOMPARE(RowsOfSection(15).size(), size_t{2});
  }

  // Decision: one transaction for the head's categories and the records.
  void damagedFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    const PalmTask good = Task(1, "Good");
    PalmTask bigPriority = Task(2, "Big");
    bigPriority.priority = 32768;
    PalmTask unknownCategory = Task(3, "Lost");
    unknownCategory.category = 2;
    const std::vector<PalmCategory> one = {{"Home", "H"}};
    auto file = [&](const std::vector<PalmTask>& ts) { return QByteArray::fromStdString(TodoFile(ts, one)); };
    const QByteArray whole = file({good, good});
    QTest::newRow("truncated") << whole.left(whole.size() - 4);
    QByteArray damaged = whole;
    damaged[damaged.size() - 6] = '\x81';  // the top byte of the note's field type
    QTest::newRow("overflowing number") << damaged;
    QTest::newRow("priority 32768") << file({good, bigPriority});
    QTest::newRow("category beyond the head") << file({good, unknownCategory});
  }
  void damagedFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    const std::vector<std::string> before = file_->rowKinds();
    Import(bytes.toStdString(), kFailedNone, false);
    QCOMPARE(file_->rowKinds(), before);
  }

  void rejectedHeads() {
    const std::vector<std::string> before = file_->rowKinds();
    MsgBoxScript script;
    script.expect("Wrong file version.").expect(kAborted).expect(kAborted);
    ImportTodoFile(WriteFile(*dir_, TodoFile({Task(1, "x")}, {}, kMemoTag)), {});
    // Cut in the field types, after the categories were merged.
    const std::string head = TodoFile({}, {{"Home", "H"}});
    ImportTodoFile(WriteFile(*dir_, head.substr(0, head.size() - 14)), {});
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(file_->rowKinds(), before);
  }

  // The task window's command: busy while the import runs; after it the filter holds the
  // merged categories and the list the new tasks.
  void windowCommand() {
    delete file_;
    file_ = nullptr;
    TaskWorld world;
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
    Calendar::SetPalmTodoImport(ImportPalmTodo);
    frmTodo* w = world.Open();
    QVERIFY(w != nullptr);
    PalmTask t = Task(1, "Imported");
    t.category = 1;
    qve::SetNextFileName(WriteFile(*dir_, TodoFile({t}, {{"Garden", "G"}})));
    bool busyThen = false, enabledThen = true;
    QTimer::singleShot(0, [&] {
      busyThen = TimeOut::ModalBusy;
      enabledThen = world.main->mdi->isEnabled();
    });
    world.main->messages->expect(kSuccess);
    w->ImportPalmTodo();
    QVE_VERIFY_SCRIPT(*world.main->messages);
    QVERIFY(busyThen);
    QVERIFY(!enabledThen);
    QVERIFY(!TimeOut::ModalBusy);
    QVERIFY(world.main->mdi->isEnabled());
    QCOMPARE(qve::LastFileDialog().title, std::string("Enter Palm Todo File"));
    QStringList filter;
    for (int i = 0; i < w->cboCategories->count(); ++i) filter << w->cboCategories->itemText(i);
    QCOMPARE(filter, QStringList({"All", "Garden", "Unfiled"}));
    QCOMPARE(Descriptions(w->TodoList), QStringList({"Imported"}));
    Calendar::SetPalmTodoImport({});
  }
};

QVE_TEST_MAIN(PalmTodoImport_test)
#include "PalmTodoImport_test.moc"
