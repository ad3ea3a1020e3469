#pragma once
// The preferences of a database file, kept in the file itself: one enciphered row of tt
// (fSec 5, fSub 1) whose record holds 24 numbered slots, loaded into the variables below
// when a file opens and written back from them at OK of the preferences dialog and when
// the file closes. Also the labels of the address book's four user-defined fields, kept
// in a row of their own (fSec 9, fSub = the section).
//
// Slots, in record order (slot number byte, FieldTypeCode byte, value):
//   0 IdleMinutes (Integer, 5)            1-3 BudgetViewFlags (Byte, 7 7 7)
//   4 StartSection (Byte, 0)              5 StartOption (Byte, 0)
//   6 ShowCompletedTasks (Byte, 0)        7 InitialBudgetDisplay (Byte, 0)
//   8 InitialDiaryView (Byte, 1)          9 InitialCategoryListing (Byte, 0)
//  10 InitialCalView (Byte, 2)           11 SlotMinutes (Long, 30)
//  12 WorkdayStartTime (time, 08:00)     13 WorkdayEndTime (time, 17:00)
//  14 DisplayFromTime (time, 07:30)      15 AddressLastCategory (Integer, -1)
//  16 reserved (Integer, -1)             17 MemoLastCategory (Integer, -1)
//  18 TodoLastCategory (Integer, -1)     19 reserved (Integer, -1)
//  20-22 reserved (Integer, -1 -1 -1)    23 ShowPrivateAtStart (Boolean, True)
// Every slot is always written, so the plain record is 93 bytes long.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace Startvariables {

// ---- the preference variables ----

extern int16_t IdleMinutes;                    // minutes without input before exit, 0 = never
                                               // (0 until a file's preferences are loaded)
extern std::array<uint8_t, 3> BudgetViewFlags; // per budget: 1 Credit, 2 Debit, 4 Public, 8 Private
extern uint8_t StartSection;                   // SectionCode opened at start when StartOption is 1
extern uint8_t StartOption;                    // 0 start screen, 1 open StartSection
extern uint8_t ShowCompletedTasks;             // 1: the task list shows completed tasks
extern uint8_t InitialBudgetDisplay;           // budget 1..3 that the search's Go To opens
extern uint8_t InitialDiaryView;               // 0 one day, 1 seven days
extern uint8_t InitialCategoryListing;         // 0 "All", 1 the last used category
extern uint8_t InitialCalView;                 // 0 day, 1 workdays, 2 week, 3 month
extern int32_t SlotMinutes;                    // minutes per row of the calendar's grid
// Times of day as fractions of a day (OLE serials of day 0), whole seconds.
extern double WorkdayStartTime;
extern double WorkdayEndTime;
extern double DisplayFromTime;
extern int16_t AddressLastCategory;
extern int16_t ReservedSlot16;                 // kept from the load and written back
extern int16_t MemoLastCategory;
extern int16_t TodoLastCategory;
extern int16_t ReservedSlot19;                 // kept from the load and written back
extern std::array<int16_t, 3> ReservedSlots20To22;  // kept from the load and written back
extern bool ShowPrivateAtStart;

// The labels of the address book's user-defined fields; "User1" to "User4" by default.
extern std::array<std::string, 4> UserFieldLabels;

constexpr int kSlotCount = 24;
constexpr size_t kRecordLength = 93;

// ---- the preferences row ----

// Fills the variables from the preferences row of MainDatabase, writing the defaults
// first when the row is missing. A slot that the record lacks or that does not read as
// its variable's type (every slot of a record that does not decipher) takes its default,
// and the record is then written again whole. Engine errors pass to the caller.
void LoadStartVariables();
// Writes the variables into the preferences row, through a connection of its own to the
// file at CurrentDbPath; MainDatabase sees the row at once. Engine errors pass to the
// caller.
void SaveStartVariables();
// Sets every variable to its default and saves them.
void DefaultStartVariables();

// The plain record of the variables: for each slot in order its number, type code and
// value.
std::string StartVariablesRecord();
// Sets the variables from the field texts of a decoded record (element i = slot i; an
// absent or unreadable slot takes its default). True when every slot was read.
bool ApplyStartVariablesRecord(const std::vector<qve::Variant>& slots);

// ---- the user field labels row ----

// Writes UserFieldLabels into the section's labels row (only 11 is used).
void SaveUserFieldLabels(uint8_t section);
// Fills UserFieldLabels from the section's labels row; when the section has none, sets
// the default labels and adds the row with them.
void LoadUserFieldLabels(uint8_t section);

}  // namespace Startvariables
