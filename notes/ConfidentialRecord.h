#pragma once
// The confidential entry's row of table tt (fSec 16): the enciphered FieldRecord of the
// entry in fEtx, the enciphered title (field 0) in fT1 as the key of the row's name order
// codes (fR2 the bucket, fR1 the rank inside it), and the kind in fG1, written once when
// the row is added. No decoys are written. Texts are Windows-1252 byte strings.
#include <array>
#include <cstdint>
#include <string>

#include "notes/MemoRecord.h"
#include "notes/ConfidentialKinds.h"

namespace ConfidentialRecord {

inline constexpr uint8_t kSection = 16;
// The confidential records' place among the sections for db::IsPrivateRecord.
inline constexpr int32_t kPrivacyIndex = 5;
inline constexpr int32_t kNameBuckets = 42;
// The fPK of an entry that has no row yet.
inline constexpr int32_t kNewEntry = -1;

// Field numbers of the stored record; 0 to 4 are the kind's five fields, 0 the title.
enum Field : uint8_t {
  fldNotes = 5,
  fldDateLastModified = 6,
  fldPrivate = 7,
  fldUserName = 8,
  kFieldCount = 9
};

using FieldTable = std::array<MemoRecord::MemoField, kFieldCount>;

// What the editor hands over to be stored.
struct Entry {
  std::array<std::string, ConfidentialKinds::kFieldCount> Fields;
  std::string Notes;
  bool Private = false;
};

// Names and type codes of the nine fields; the value slots are emptied.
void DefineFields(FieldTable& fields);

// The plain record of the value slots: fields 0 to 8 in order; fields holding the empty
// text are left out.
std::string BuildRecord(const FieldTable& fields);

// Stores the entry as the row of shownPK, or adds a row of the kind when there is none,
// in one transaction; the value slots then hold what was stored, stamped now with the
// current user's number. rowToSelect: the row written, -1 for a new row whose title
// stayed empty. A row of that fPK in another section is left alone after "Update
// impossible"; then false. Engine errors roll back and reach the caller.
bool SaveEntry(FieldTable& fields, const Entry& entry, int32_t shownPK, int16_t kind, int32_t& rowToSelect);

// Reads the row of pk into the value slots as texts (booleans "True" or "False", the
// save's stamp in the general date format). False when there is no such row; the slots
// then keep what they held.
bool LoadEntry(FieldTable& fields, int32_t pk);

// The list's privacy test of a stored fEtx: private unless field 7 holds false.
bool IsPrivateRow(const qve::Variant& fEtx);

}  // namespace ConfidentialRecord
