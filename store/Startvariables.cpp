#include "store/Startvariables.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <variant>

#include "platform/dao.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace Startvariables {

// No idle limit until a file's preferences are loaded: nothing ends the program while
// the first file is being chosen, opened or made.
int16_t IdleMinutes = 0;
std::array<uint8_t, 3> BudgetViewFlags = {7, 7, 7};
uint8_t StartSection = 0;
uint8_t StartOption = 0;
uint8_t ShowCompletedTasks = 0;
uint8_t InitialBudgetDisplay = 0;
uint8_t InitialDiaryView = 1;
uint8_t InitialCategoryListing = 0;
uint8_t InitialCalView = 2;
int32_t SlotMinutes = 30;
double WorkdayStartTime = 8.0 / 24.0;
double WorkdayEndTime = 17.0 / 24.0;
double DisplayFromTime = 7.5 / 24.0;
int16_t AddressLastCategory = -1;
int16_t ReservedSlot16 = -1;
int16_t MemoLastCategory = -1;
int16_t TodoLastCategory = -1;
int16_t ReservedSlot19 = -1;
std::array<int16_t, 3> ReservedSlots20To22 = {-1, -1, -1};
bool ShowPrivateAtStart = true;

std::array<std::string, 4> UserFieldLabels = {"User1", "User2", "User3", "User4"};

namespace {

constexpr uint8_t kPreferencesSection = 5;
constexpr uint8_t kPreferencesKind = 1;
constexpr uint8_t kLabelsSection = 9;
constexpr double kSecondsPerDay = 86400.0;

// A time of day is held as the variable's double, and told apart from the other slot
// types by this wrapper.
struct TimeOfDay {
  double* value;
};

// Where a slot's value lives: the pointer's type gives the slot's FieldTypeCode.
using SlotVariable = std::variant<int16_t*, uint8_t*, int32_t*, TimeOfDay, bool*>;

struct Slot {
  SlotVariable variable;
  double defaultValue;  // True is -1
};

std::array<Slot, kSlotCount> Slots() {
  return {{
      {&IdleMinutes, 5},
      {&BudgetViewFlags[0], 7},
      {&BudgetViewFlags[1], 7},
      {&BudgetViewFlags[2], 7},
      {&StartSection, 0},
      {&StartOption, 0},
      {&ShowCompletedTasks, 0},
      {&InitialBudgetDisplay, 0},
      {&InitialDiaryView, 1},
      {&InitialCategoryListing, 0},
      {&InitialCalView, 2},
      {&SlotMinutes, 30},
      {TimeOfDay{&WorkdayStartTime}, 8.0 / 24.0},
      {TimeOfDay{&WorkdayEndTime}, 17.0 / 24.0},
      {TimeOfDay{&DisplayFromTime}, 7.5 / 24.0},
      {&AddressLastCategory, -1},
      {&ReservedSlot16, -1},
      {&MemoLastCategory, -1},
      {&TodoLastCategory, -1},
      {&ReservedSlot19, -1},
      {&ReservedSlots20To22[0], -1},
      {&ReservedSlots20To22[1], -1},
      {&ReservedSlots20To22[2], -1},
      {&ShowPrivateAtStart, -1},
  }};
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang 14 deduces no aggregate arguments by itself

uint8_t TypeCodeOf(const SlotVariable& v) {
  return std::visit(Overloaded{[](int16_t*) { return uint8_t{ftInteger}; },
                               [](uint8_t*) { return uint8_t{ftByte}; },
                               [](int32_t*) { return uint8_t{ftLong}; },
                               [](TimeOfDay) { return uint8_t{ftTime}; },
                               [](bool*) { return uint8_t{ftBoolean}; }},
                    v);
}

qve::Variant ValueOf(const SlotVariable& v) {
  return std::visit(Overloaded{[](int16_t* p) { return qve::Variant(*p); },
                               [](uint8_t* p) { return qve::Variant(*p); },
                               [](int32_t* p) { return qve::Variant(*p); },
                               [](TimeOfDay t) { return qve::Variant(*t.value); },
                               [](bool* p) { return qve::Variant(*p); }},
                    v);
}

// A fraction of a day held to the whole second, so that a time read back from its
// 32-bit float is the time that was stored.
double WholeSecondsOfDay(double value) {
  double seconds = std::round((value - std::floor(value)) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) seconds = 0;
  return seconds / kSecondsPerDay;
}

// Sets the variable to the number, when it lies in the variable's range.
bool Assign(const SlotVariable& v, double number) {
  return std::visit(Overloaded{[number](int16_t* p) {
                                 *p = qve::vb::CInt(number);
                                 return true;
                               },
                               [number](uint8_t* p) {
                                 const double r = qve::vb::RoundHalfEven(number);
                                 if (!(r >= 0 && r <= 255)) return false;
                                 *p = static_cast<uint8_t>(r);
                                 return true;
                               },
                               [number](int32_t* p) {
                                 *p = qve::vb::CLng(number);
                                 return true;
                               },
                               [number](TimeOfDay t) {
                                 *t.value = WholeSecondsOfDay(number);
                                 return true;
                               },
                               [number](bool* p) {
                                 *p = number != 0;
                                 return true;
                               }},
                    v);
}

// The number a slot's text stands for: decimal or locale numbers, and the words of a
// Boolean. None for an absent slot or a text of neither kind.
std::optional<double> SlotNumber(const qve::Variant& text, bool boolean) {
  if (!text.isString() || text.str().empty()) return std::nullopt;
  if (boolean) {
    if (text.str() == "True") return -1.0;
    if (text.str() == "False") return 0.0;
  }
  double number = 0;
  if (!qve::ParseVbNumber(text.str(), &number) || !std::isfinite(number)) return std::nullopt;
  return number;
}

bool ReadSlot(const Slot& slot, const qve::Variant& text) {
  const std::optional<double> number = SlotNumber(text, TypeCodeOf(slot.variable) == ftBoolean);
  if (!number) return false;
  try {
    return Assign(slot.variable, *number);
  } catch (const std::overflow_error&) {
    return false;
  }
}

// Closes a database handle on every way out of a scope.
struct CloseOnExit {
  qve::dao::Database& database;
  ~CloseOnExit() {
    try {
      if (database.IsOpen()) database.Close();
    } catch (const qve::dao::EngineError&) {
    }
  }
};

std::string PreferencesQuery() {
  return "SELECT * FROM tt WHERE fSec=" + std::to_string(kPreferencesSection) + " And fSub=" +
         std::to_string(kPreferencesKind) + " WITH OWNERACCESS OPTION;";
}

std::string LabelsRecord() {
  std::string record;
  for (size_t i = 0; i < UserFieldLabels.size(); ++i) {
    record.push_back(static_cast<char>(i));
    record += Record_Put::EncodeField(qve::Variant(UserFieldLabels[i]), ftText);
  }
  return record;
}

}  // namespace

std::string StartVariablesRecord() {
  std::string record;
  const auto table = Slots();
  for (size_t i = 0; i < table.size(); ++i) {
    record.push_back(static_cast<char>(i));
    record += Record_Put::EncodeField(ValueOf(table[i].variable), TypeCodeOf(table[i].variable));
  }
  return record;
}

bool ApplyStartVariablesRecord(const std::vector<qve::Variant>& texts) {
  bool complete = true;
  const auto table = Slots();
  for (size_t i = 0; i < table.size(); ++i) {
    const qve::Variant text = i < texts.size() ? texts[i] : qve::Variant();
    if (!ReadSlot(table[i], text)) {
      Assign(table[i].variable, table[i].defaultValue);
      complete = false;
    }
  }
  return complete;
}

void LoadStartVariables() {
  // The second pass finds the row that the defaults wrote.
  for (int pass = 0; pass < 2; ++pass) {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(PreferencesQuery(), qve::dao::dbOpenSnapshot);
    if (rs.RecordCount() == 0) {
      rs.Close();
      DefaultStartVariables();
      continue;
    }
    const std::string stored = rs.Fields("fEtx").Value().toText();
    rs.Close();
    std::vector<qve::Variant> texts;
    Record_Get::DecodeRecord(texts, stored, true);
    // A record without some slot, or one that does not decipher, is made whole again
    // so that the next opening finds every slot.
    if (!ApplyStartVariablesRecord(texts)) SaveStartVariables();
    return;
  }
}

void SaveStartVariables() {
  std::string record = StartVariablesRecord();
  const std::string stored = CRY::CryptField(1, qve::Variant(record));
  CRY::WipeString(record);

  qve::dao::Database file = qve::dao::DBEngine().OpenDatabase(db::CurrentDbPath);
  CloseOnExit closeFile{file};
  qve::dao::Recordset rs = file.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  db::FindOrAddRowMarked(rs, "fSec = " + std::to_string(kPreferencesSection) + " And fSub = " + std::to_string(kPreferencesKind),
                         kPreferencesSection, kPreferencesKind);
  rs.Fields("fEtx") = qve::Variant(stored);
  db::FillDecoyFields(rs, true, true, true, true, true, true, true);
  rs.Update();
  rs.Close();
}

void DefaultStartVariables() {
  for (const Slot& slot : Slots()) Assign(slot.variable, slot.defaultValue);
  SaveStartVariables();
}

void SaveUserFieldLabels(uint8_t section) {
  std::string record = LabelsRecord();
  const std::string stored = CRY::CryptField(1, qve::Variant(record));
  CRY::WipeString(record);

  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  db::FindOrAddRowMarked(rs, "fSec=" + std::to_string(kLabelsSection) + " And fSub=" + std::to_string(section),
                         kLabelsSection, section);
  rs.Fields("fEtx") = qve::Variant(stored);
  db::FillDecoyFields(rs, true, true, true, true, true, true, true);
  rs.Update();
  rs.Close();
}

void LoadUserFieldLabels(uint8_t section) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=" + std::to_string(kLabelsSection) + " And fSub=" + std::to_string(section) +
          " WITH OWNERACCESS OPTION;",
      qve::dao::dbOpenDynaset);
  if (rs.RecordCount() > 0) {
    std::vector<qve::Variant> texts;
    Record_Get::DecodeRecord(texts, rs.Fields("fEtx").Value().toText(), true);
    for (size_t i = 0; i < UserFieldLabels.size(); ++i) {
      UserFieldLabels[i] = i < texts.size() ? texts[i].toText() : std::string();
    }
  } else {
    for (size_t i = 0; i < UserFieldLabels.size(); ++i) UserFieldLabels[i] = "User" + std::to_string(i + 1);
    std::string record = LabelsRecord();
    // The row gets its decoys with its first save.
    rs.AddNew();
    rs.Fields("fSec") = qve::Variant(kLabelsSection);
    rs.Fields("fSub") = qve::Variant(section);
    rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(record)));
    rs.Fields("AE") = qve::Variant(int16_t{1});
    rs.Update();
    CRY::WipeString(record);
  }
  rs.Close();
}

}  // namespace Startvariables
