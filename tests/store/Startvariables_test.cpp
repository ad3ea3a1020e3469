// The preferences row: the 93-byte record of the defaults byte by byte, the first load of
// a new file, saving twice, round trips of every slot, records that lack slots or do not
// decipher; and the row of the address book's user field labels.
#include <QtTest>
#include <vector>

#include "platform/dao.h"
#include "store/CRY.h"
#include "store/Record_Put.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "support/byte_text.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace SV = Startvariables;

namespace {

// The record of the defaults, slot by slot: [slot][type code][value bytes].
std::string DefaultRecord() {
  return Bytes({
      0x00, 0x03, 0x05, 0x00,              // IdleMinutes 5 (Integer)
      0x01, 0x02, 0x07,                    // BudgetViewFlags 7, 7, 7 (Byte)
      0x02, 0x02, 0x07,                    //
      0x03, 0x02, 0x07,                    //
      0x04, 0x02, 0x00,                    // StartSection 0
      0x05, 0x02, 0x00,                    // StartOption 0
      0x06, 0x02, 0x00,                    // ShowCompletedTasks 0
      0x07, 0x02, 0x00,                    // InitialBudgetDisplay 0
      0x08, 0x02, 0x01,                    // InitialDiaryView 1
      0x09, 0x02, 0x00,                    // InitialCategoryListing 0
      0x0A, 0x02, 0x02,                    // InitialCalView 2
      0x0B, 0x04, 0x1E, 0x00, 0x00, 0x00,  // SlotMinutes 30 (Long)
      0x0C, 0x16, 0xAB, 0xAA, 0xAA, 0x3E,  // 08:00, 1/3 as binary32 0x3EAAAAAB
      0x0D, 0x16, 0x55, 0x55, 0x35, 0x3F,  // 17:00, 17/24 as binary32 0x3F355555
      0x0E, 0x16, 0x00, 0x00, 0xA0, 0x3E,  // 07:30, 0.3125 as binary32 0x3EA00000
      0x0F, 0x03, 0xFF, 0xFF,              // AddressLastCategory -1
      0x10, 0x03, 0xFF, 0xFF,              // reserved -1
      0x11, 0x03, 0xFF, 0xFF,              // MemoLastCategory -1
      0x12, 0x03, 0xFF, 0xFF,              // TodoLastCategory -1
      0x13, 0x03, 0xFF, 0xFF,              // reserved -1
      0x14, 0x03, 0xFF, 0xFF,              // reserved -1, -1, -1
      0x15, 0x03, 0xFF, 0xFF,              //
      0x16, 0x03, 0xFF, 0xFF,              //
      0x17, 0x01, 0x01,                    // ShowPrivateAtStart True (Boolean)
  });
}

double Hm(int h, int m, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }

// Every variable away from its default (and from the values of the other slots).
void SetOtherValues() {
  SV::IdleMinutes = 15;
  SV::BudgetViewFlags = {1, 10, 15};
  SV::StartSection = 16;
  SV::StartOption = 1;
  SV::ShowCompletedTasks = 1;
  SV::InitialBudgetDisplay = 3;
  SV::InitialDiaryView = 0;
  SV::InitialCategoryListing = 1;
  SV::InitialCalView = 3;
  SV::SlotMinutes = 60;
  SV::WorkdayStartTime = Hm(6, 45);
  SV::WorkdayEndTime = Hm(23, 59, 59);
  SV::DisplayFromTime = Hm(0, 0, 1);
  SV::AddressLastCategory = 9998;
  SV::ReservedSlot16 = -32768;
  SV::MemoLastCategory = 0;
  SV::TodoLastCategory = 12;
  SV::ReservedSlot19 = 32767;
  SV::ReservedSlots20To22 = {1, 2, 3};
  SV::ShowPrivateAtStart = false;
}

struct Values {
  int16_t idle;
  std::array<uint8_t, 3> budget;
  std::array<uint8_t, 7> bytes;
  int32_t slotMinutes;
  std::array<double, 3> times;
  std::array<int16_t, 8> integers;
  bool showPrivate;
  bool operator==(const Values&) const = default;
};

Values Current() {
  return {SV::IdleMinutes,
          SV::BudgetViewFlags,
          {SV::StartSection, SV::StartOption, SV::ShowCompletedTasks, SV::InitialBudgetDisplay, SV::InitialDiaryView,
           SV::InitialCategoryListing, SV::InitialCalView},
          SV::SlotMinutes,
          {SV::WorkdayStartTime, SV::WorkdayEndTime, SV::DisplayFromTime},
          {SV::AddressLastCategory, SV::ReservedSlot16, SV::MemoLastCategory, SV::TodoLastCategory, SV::ReservedSlot19,
           SV::ReservedSlots20To22[0], SV::ReservedSlots20To22[1], SV::ReservedSlots20To22[2]},
          SV::ShowPrivateAtStart};
}

// 5, 7, 7, 7, 0, 0, 0, 0, 1, 0, 2, 30, 08:00, 17:00, 07:30, -1 eight times, True.
const Values kDefaults = {5, {7, 7, 7}, {0, 0, 0, 0, 1, 0, 2}, 30, {8.0 / 24, 17.0 / 24, 7.5 / 24},
                          {-1, -1, -1, -1, -1, -1, -1, -1}, true};

char* toString(const Values& v) {
  QString s = QString("%1 [%2 %3 %4] [").arg(v.idle).arg(v.budget[0]).arg(v.budget[1]).arg(v.budget[2]);
  for (auto b : v.bytes) s += QString::number(b) + " ";
  s += QString("] %1 [").arg(v.slotMinutes);
  for (auto t : v.times) s += QString::number(t * 86400, 'f', 3) + "s ";
  s += "] [";
  for (auto i : v.integers) s += QString::number(i) + " ";
  s += QString("] %1").arg(v.showPrivate);
  return qstrdup(s.toUtf8().constData());
}

// A record cut into its slots, each with its number and type code.
std::vector<std::string> SlotsOf(const std::string& record) {
  std::vector<std::string> parts;
  for (size_t pos = 0; pos + 1 < record.size();) {
    const int code = static_cast<uint8_t>(record[pos + 1]);
    const size_t size = code == 3 ? 2 : (code == 4 || code == 22) ? 4 : 1;
    parts.push_back(record.substr(pos, 2 + size));
    pos += 2 + size;
  }
  return parts;
}

std::vector<StoredRow> PreferenceRows() { return RowsOfSection(5); }

// Adds the preferences row with this fEtx.
void PlantPreferences(const std::string& fEtx) { PlantRow(5, 1, fEtx, 1); }

std::string Enciphered(const std::string& plain) { return CRY::CryptField(1, qve::Variant(plain)); }

bool IsDecoyText(const qve::Variant& v) {
  const size_t n = v.toText().size();
  return n == 8 || n == 16 || n == 24;
}

}  // namespace

class Startvariables_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    SetOtherValues();
  }
  void cleanup() {
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void recordOfTheDefaults() {
    SetOtherValues();
    SV::ApplyStartVariablesRecord({});  // no slot: every one takes its default
    QCOMPARE(Current(), kDefaults);
    QCOMPARE(Hex(SV::StartVariablesRecord()), Hex(DefaultRecord()));
    QCOMPARE(DefaultRecord().size(), SV::kRecordLength);
  }

  void firstLoadWritesTheDefaultsRow() {
    SV::LoadStartVariables();
    QCOMPARE(Current(), kDefaults);
    const auto rows = PreferenceRows();
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].fSub, 1);
    QCOMPARE(rows[0].AE.toDouble(), 1.0);
    QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(DefaultRecord()));
    QVERIFY(IsDecoyText(rows[0].fT1) && IsDecoyText(rows[0].fT2) && IsDecoyText(rows[0].fT3));
    QCOMPARE(rows[0].fG1.toDouble(), 0.0);
    // No other row was written.
    QCOMPARE(RowsOfSection(0).size() + RowsOfSection(9).size() + RowsOfSection(10).size(), size_t{0});
  }

  void saveTwiceKeepsOneRow() {
    SV::SaveStartVariables();
    SetOtherValues();
    SV::IdleMinutes = -32768;
    SV::SlotMinutes = 2147483647;
    SV::SaveStartVariables();
    const auto rows = PreferenceRows();
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].AE.toDouble(), 3.0);
    QCOMPARE(Deciphered(rows[0].fEtx).size(), SV::kRecordLength);
  }

  void saveAndLoadEverySlot() {
    SetOtherValues();
    const Values saved = Current();
    SV::SaveStartVariables();
    SV::DefaultStartVariables();  // overwrites the row with the defaults
    QCOMPARE(Current(), kDefaults);
    SetOtherValues();
    SV::SaveStartVariables();
    const std::string stored = PreferenceRows().at(0).fEtx;
    SV::ApplyStartVariablesRecord({});
    SV::LoadStartVariables();
    QCOMPARE(Current(), saved);
    QCOMPARE(PreferenceRows().at(0).fEtx, stored);  // a whole record is not written again
  }

  void timesReadBackInAnotherLocale() {
    // The record reader gives floats in the user's form ("0,3125" here); they still load.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SetOtherValues();
    const Values saved = Current();
    SV::SaveStartVariables();
    SV::ApplyStartVariablesRecord({});
    SV::LoadStartVariables();
    QLocale::setDefault(before);
    QCOMPARE(Current(), saved);
  }

  void saveGoesThroughItsOwnConnection() {
    // MainDatabase is not needed for the write, and sees the row at once.
    SV::SaveStartVariables();
    QCOMPARE(PreferenceRows().size(), size_t{1});
    const std::string path = db::CurrentDbPath;
    db::CurrentDbPath.clear();
    QVERIFY_THROWS_EXCEPTION(qve::dao::EngineError, SV::SaveStartVariables());
    db::CurrentDbPath = path;
    QVERIFY(db::MainDatabase.IsOpen());
  }

  void missingSlot23CountsAsTrue() {
    SV::ShowPrivateAtStart = true;
    const std::string full = SV::StartVariablesRecord();
    PlantPreferences(Enciphered(full.substr(0, full.size() - 3)));  // slots 0 to 22
    const Values stored = Current();
    SV::ShowPrivateAtStart = false;
    SV::IdleMinutes = 1;
    SV::LoadStartVariables();
    QCOMPARE(Current(), stored);
    QCOMPARE(SV::ShowPrivateAtStart, true);
    // The record is made whole again.
    const auto rows = PreferenceRows();
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].AE.toDouble(), 3.0);
    QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(full));
  }

  void unreadableSlotsTakeTheirDefaults_data() {
    QTest::addColumn<std::string>("record");  // stored as it is when not enciphered
    QTest::addColumn<bool>("encipher");
    QTest::addColumn<int>("first");  // the slots first..last fall back to their defaults
    QTest::addColumn<int>("last");
    SetOtherValues();
    const std::string full = SV::StartVariablesRecord();
    QTest::newRow("does not decipher") << std::string("\x01\x02 no cipher text") << false << 0 << 23;
    QTest::newRow("no fEtx") << std::string() << false << 0 << 23;
    QTest::newRow("empty record") << std::string() << true << 0 << 23;
    QTest::newRow("slot 0 missing") << full.substr(4) << true << 0 << 0;
    QTest::newRow("slot 1 beyond a byte")
        << full.substr(0, 4) + Bytes({1}) + Record_Put::EncodeField(qve::Variant(int16_t{300}), 3) + full.substr(7)
        << true << 1 << 1;
    QTest::newRow("slot 11 a text")
        << full.substr(0, 34) + Bytes({11}) + Record_Put::EncodeField(qve::Variant("late"), 10) + full.substr(40)
        << true << 11 << 11;
    QTest::newRow("cut short inside slot 14") << full.substr(0, 56) << true << 14 << 23;
  }
  void unreadableSlotsTakeTheirDefaults() {
    QFETCH(std::string, record);
    QFETCH(bool, encipher);
    QFETCH(int, first);
    QFETCH(int, last);
    SV::ApplyStartVariablesRecord({});
    const std::vector<std::string> defaults = SlotsOf(SV::StartVariablesRecord());
    SetOtherValues();
    const std::vector<std::string> others = SlotsOf(SV::StartVariablesRecord());
    std::string expected;
    for (int slot = 0; slot < SV::kSlotCount; ++slot) expected += slot >= first && slot <= last ? defaults[slot] : others[slot];

    PlantPreferences(encipher ? Enciphered(record) : record);
    SV::LoadStartVariables();
    QCOMPARE(Hex(SV::StartVariablesRecord()), Hex(expected));
    // The row now holds the whole record.
    const auto rows = PreferenceRows();
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].AE.toDouble(), 3.0);
    QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(expected));
  }

  // ---- user field labels ----

  void labelsOfANewFileAreTheDefaults() {
    SV::UserFieldLabels = {"a", "b", "c", "d"};
    SV::LoadUserFieldLabels(11);
    QCOMPARE(SV::UserFieldLabels, (std::array<std::string, 4>{"User1", "User2", "User3", "User4"}));
    auto rows = RowsOfSection(9);
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].fSub, 11);
    QCOMPARE(rows[0].AE.toDouble(), 1.0);
    const std::string labels = Bytes({0, 10, 5, 'U', 's', 'e', 'r', '1', 1, 10, 5, 'U', 's', 'e', 'r', '2', 2, 10, 5,
                                      'U', 's', 'e', 'r', '3', 3, 10, 5, 'U', 's', 'e', 'r', '4'});
    QCOMPARE(Hex(Deciphered(rows[0].fEtx)), Hex(labels));
    // No decoys until the first save: the table's defaults.
    QCOMPARE(rows[0].fT1.toText(), std::string("0"));
    QCOMPARE(rows[0].fT2.toText(), std::string("0"));
    QVERIFY(rows[0].fT3.isBlank());
    QCOMPARE(rows[0].fR1 | rows[0].fR2 | rows[0].fR3 | rows[0].fR4, 0);

    SV::UserFieldLabels = {"Hobby", Cp("Größe"), "", "Pet"};
    SV::SaveUserFieldLabels(11);
    rows = RowsOfSection(9);
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].AE.toDouble(), 3.0);
    QVERIFY(IsDecoyText(rows[0].fT1) && IsDecoyText(rows[0].fT2) && IsDecoyText(rows[0].fT3));
    SV::UserFieldLabels = {};
    SV::LoadUserFieldLabels(11);
    QCOMPARE(SV::UserFieldLabels, (std::array<std::string, 4>{"Hobby", Cp("Größe"), "", "Pet"}));
  }

  void emptyLabelsStayEmpty() {
    SV::UserFieldLabels = {"", "", "", ""};
    SV::SaveUserFieldLabels(11);
    const auto rows = RowsOfSection(9);
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].AE.toDouble(), 1.0);
    QCOMPARE(rows[0].fSub, 11);
    SV::UserFieldLabels = {"x", "y", "z", "w"};
    SV::LoadUserFieldLabels(11);
    QCOMPARE(SV::UserFieldLabels, (std::array<std::string, 4>{"", "", "", ""}));
    QCOMPARE(RowsOfSection(9).size(), size_t{1});
  }

  void labelsOfEachSectionAreTheirOwn() {
    SV::UserFieldLabels = {"a", "b", "c", "d"};
    SV::SaveUserFieldLabels(14);
    SV::LoadUserFieldLabels(11);
    QCOMPARE(SV::UserFieldLabels[0], std::string("User1"));
    SV::LoadUserFieldLabels(14);
    QCOMPARE(SV::UserFieldLabels[3], std::string("d"));
    QCOMPARE(RowsOfSection(9).size(), size_t{2});
  }
};

QVE_TEST_MAIN(Startvariables_test)
#include "Startvariables_test.moc"
