#pragma once
// The contact row of the address book (fSec 11): its 61-field record, enciphered whole in
// fEtx, and the plain columns the list is built from without opening the record: fT1 the
// enciphered File-as name, fT2 the enciphered contact line, fT3 random text whose seventh
// character carries the private flag in its low bit, fG1 the category, fR2 and fR1 the
// name order.
//
// The routines read and write rows of db::MainDatabase. Saving takes the values of the
// contact editor as plain values, so it runs without windows. Texts are Windows-1252.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace qve::dao {
class Recordset;
}

namespace Address {

inline constexpr uint8_t kSection = 11;
inline constexpr int32_t kFieldCount = 61;
inline constexpr int32_t kNameBuckets = 42;

// Field numbers of the record.
enum Field : int {
  fUserNumber = 0,
  fPrivate = 1,
  fPriority = 2,
  fTitle = 3,
  fFirstName = 4,
  fMiddleName = 5,
  fLastName = 6,
  fSuffix = 7,
  fCompanyName = 8,
  fDepartment = 9,
  fJobTitle = 10,
  fBusinessAddressStreet = 11,  // Street, City, State, PostalCode, Country follow in turn
  fHomeAddressStreet = 16,
  fOtherAddressStreet = 21,
  fBirthday = 29,
  fChildren = 30,
  fGender = 31,
  fGovernmentIDNumber = 32,
  fSpouse = 34,
  fUser1 = 35,      // to User4 = 38
  fCom1 = 41,       // to Com9 = 49
  fComLabel1 = 50,  // to ComLabel9 = 58
  fComDisplay = 59,
  fNotes = 60,
};
// Offsets of the parts inside an address group.
enum AddressPart : int { partStreet = 0, partCity = 1, partState = 2, partPostalCode = 3, partCountry = 4 };

// The name and FieldTypeCode of each field, and whether the contact editor has a control
// for it (50 of the 61 have one; the others only pass through a save).
const std::array<const char*, kFieldCount>& FieldNameTable();
uint8_t FieldTypeOf(int field);
bool HasEditorControl(int field);

// ComLabelCode 1..9: the label the editor offers and the suffix of the contact line.
// Other codes have neither.
std::string ComLabelText(int code);
std::string ComLabelSuffix(int code);
// A stored label or display code as a whole number; nullopt when it is none.
std::optional<int> CodeOf(const qve::Variant& value);

// The contact line of the values: Com(k + 1) and the suffix of its label, k being the
// ComDisplay slot; "" when ComDisplay is empty or no slot 0..8.
std::string ContactLine(const std::vector<qve::Variant>& values);

// A fresh fT3 text: 11 to 25 characters, random but for the low bit of the seventh
// character's code, which is set exactly for a private contact.
std::string PrivateFlagText(bool isPrivate);
// The private flag that an fT3 carries. A text too short to hold it counts as private,
// so damage never shows a private contact.
bool PrivateFlagOf(const std::string& fT3);

// The plain FieldRecord of the values: each value that is not empty, in ascending field
// order, as its number's character and EncodeField under the field's type.
std::string BuildFieldRecord(const std::vector<qve::Variant>& values);

// What the list needs of one row.
struct AddressListEntry {
  int32_t fPK = 0;
  std::string Name;     // the File-as name
  std::string Contact;  // the contact line
  bool Private = true;
  int16_t Category = 0;
  int16_t AE = 1;
};
// The list entry of the recordset's current row. Deciphers fT1 and fT2 only; a value
// that does not decipher reads as empty.
AddressListEntry ReadListEntry(qve::dao::Recordset& rs);

// The values that the contact editor holds when it closes with OK.
struct ContactEditorValues {
  bool privateChecked = false;
  // The text of the control of each field that has one (fields 2 to 49 and 60); the
  // elements of the other fields are not read.
  std::array<std::string, kFieldCount> text{};
  // The item data of the entry chosen in each label box; nullopt when none is chosen.
  std::array<std::optional<int32_t>, 9> comLabel{};
  std::string comDisplay;  // ctlComDisplay: the display slot as text, "" for 0
  // ctlCategory: the item data of its chosen entry (its first entry's when none is
  // chosen) and whether its text is empty.
  int32_t categoryItemData = 0;
  bool categoryTextEmpty = false;
  std::string fileAs;  // ctlFileAs
  std::string id;      // ctlID: the contact's fPK, "" for a new contact
};

enum class SaveOutcome {
  Stored,   // the row was written
  Refused,  // the key names a row of another section: message 16, nothing written
  Failed,   // the database failed: rolled back and reported, nothing written
};

// The record's definition and the contact that the address window loaded or stored.
class AddressRecord {
 public:
  int32_t FieldCount = kFieldCount;
  std::vector<std::string> FieldNames;
  std::vector<uint8_t> FieldTypes;
  std::vector<qve::Variant> FieldValues;
  int32_t CurrentPK = 0;
  int16_t RecordCategory = 0;
  std::string SavedName;
  std::string SavedContact;
  // Set by SaveRecord: whether the row stored last was added.
  bool RecordIsNew = false;

  AddressRecord() { InitFields(); }
  // Defines the 61 fields anew, every value empty.
  void InitFields();
  // Fills FieldValues and RecordCategory from the row of that key; a missing key, a
  // missing row or a row without record leaves both as they are.
  void LoadRecord(std::optional<int32_t> pk);
  // Takes the editor's values into FieldValues, RecordCategory, SavedName and
  // SavedContact (fields without a control keep what FieldValues holds).
  void CollectValues(const ContactEditorValues& editor);
  // Collects the values and stores them into the row the editor names, or a new one, in
  // one transaction; sets CurrentPK to the stored row. A failure of the database is
  // rolled back and shown as a message.
  SaveOutcome SaveRecord(const ContactEditorValues& editor);
};

// Shows the message with the engine's description of a failure on a line of its own.
void ShowStoreFailure(int message, const std::string& description);

}  // namespace Address
