#pragma once
// The memo row of table tt (fSec 14): the enciphered FieldRecord of the memo in fEtx, the
// enciphered subject in fT1 as the key of the row's name order codes (fR2 the bucket, fR1
// the rank inside it), the category in fG1 and decoys in fT2, fT3, fR3 and fR4.
//
// The memo section keeps one MemoState, the memo it shows, edits or is about to save, and
// the table of the record's six fields; these routines fill the one from the other and
// from a row. Texts are Windows-1252 byte strings.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/variant.h"

namespace qve::dao {
class Recordset;
}

namespace MemoRecord {

inline constexpr uint8_t kSection = 14;
// The memo's place among the sections for db::IsPrivateRecord.
inline constexpr int32_t kPrivacyIndex = 3;
inline constexpr int32_t kNameBuckets = 42;
// A record text field holds at most this many characters; longer texts are cut.
inline constexpr int kMaxTextLength = 65000;

// Field numbers of the stored record.
enum Field : uint8_t {
  fldUserNumber = 0,
  fldPrivate = 1,
  fldDateCreated = 2,
  fldDateLastModified = 3,
  fldSubject = 4,
  fldMemo = 5,
  kFieldCount = 6
};

// One field of the record: its name, its FieldTypeCode and a value slot.
struct MemoField {
  std::string Name;
  uint8_t Type = 0;
  qve::Variant Value;
};
using FieldTable = std::array<MemoField, kFieldCount>;

struct MemoState {
  int32_t PK = -1;  // fPK of the stored row; -1 before the memo has one
  bool Private = false;
  // OLE date serials; no value when the stored record could not be read.
  std::optional<double> DateCreated;
  std::optional<double> DateLastModified;
  std::string Subject;
  std::string Body;
  int16_t Category = 0;  // CategoryId, 0 "Unfiled"
  int32_t SavedPK = -1;  // fPK of the row the last save wrote
};

// Names and type codes of the six fields; the value slots are emptied.
void DefineFields(FieldTable& fields);

// The plain FieldRecord of the value slots: fields 0 to 5 in order, each as its number
// byte and Record_Put::EncodeField of its value; a slot holding the empty text is left out.
std::string BuildRecord(const FieldTable& fields);

// A new memo: no row, not private, created and modified now, empty texts, filed under
// the filter's category ("All", -1, files it under "Unfiled").
void NewMemoDefaults(MemoState& memo, int32_t filterCategory);

// Fills the state from the current row of a recordset on tt (fPK, fEtx, fG1 are read).
// A record that cannot be deciphered gives empty texts and unknown dates; a record
// without a readable private flag counts as private, as the list's privacy test has it.
void LoadMemo(MemoState& memo, FieldTable& fields, qve::dao::Recordset& row);

// Stores the state as a memo row of db::MainDatabase: edits the row of memo.PK, or adds
// one when there is none, in one transaction. Sets SavedPK to the row written and
// Sections' calendar reload flag. A row of that fPK in another section is left alone after
// message 16; then false. Engine errors roll back and reach the caller.
bool SaveMemo(MemoState& memo, FieldTable& fields);

// The privacy test of a stored row's fEtx: private unless its field 1 is a Boolean false.
bool IsPrivateRow(const qve::Variant& fEtx);

}  // namespace MemoRecord
