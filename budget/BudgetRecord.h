#pragma once
// The row of a budget transaction in table tt and the transfers between a row and the
// budget window's current transaction.
//
// Columns: fEtx the enciphered FieldRecord (0 Description, 1 BizPartner, 2 Note, 3 Private,
// 4 UserNumber); fSec the budget (17 to 19); fSub the payment kind (0 to 9); fR1 4 x k +
// CDBW with k random, so queries select credits, debits, public and private rows by
// fR1 Mod 4 without deciphering; fR3 the date code (kind 2) of the day; fT1 the enciphered
// amount (type byte 5 and the 8 bytes of the amount x 10000, no field number); fF1 the
// foreign-currency flag (always False); fF2 a note is present; fG1 the category; fR2, fR4,
// fT2, fT3 decoys; AE 1 when added, Or 2 at each later save. Texts are Windows-1252 bytes.
#include <QDate>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "budget/Money.h"
#include "platform/variant.h"

namespace qve::dao {
class Recordset;
}

namespace BudgetRecord {

// The SectionCodes of "Budget 1" to "Budget 3".
inline constexpr int16_t kFirstBudget = 17;
inline constexpr int16_t kLastBudget = 19;

// CDBW: bit 0 debit (else credit), bit 1 private (else public).
inline constexpr int16_t kDebitBit = 1;
inline constexpr int16_t kPrivateBit = 2;

// The days that the date code of kind 2 can tell apart; a date outside is stored as the
// nearest of them.
inline const QDate kFirstStorableDate{1909, 5, 12};
inline const QDate kLastStorableDate{2069, 4, 14};

// The payment kinds 0 to 9 as the editor names them.
extern const std::array<const char*, 10> kPaymentKindNames;

// The field table: names and FieldTypeCodes of fields 0 to 4, and the value slots through
// which a record is encoded and decoded.
struct FieldTable {
  static constexpr int kCount = 5;
  static const std::array<const char*, kCount> kNames;
  static const std::array<uint8_t, kCount> kTypes;
  std::vector<qve::Variant> values = std::vector<qve::Variant>(kCount);
};

// The current transaction of the budget window.
struct Transaction {
  int32_t key = -1;  // fPK of its row; -1 until it is stored
  QDate date;
  Money::Currency amount;
  int16_t cdbw = 0;
  std::string description, partner, note;
  bool isPrivate = false;
  bool hasNote = false;
  int16_t paymentKind = 0;
  int16_t category = 0;
  bool foreignCurrency = false;
};

// A new transaction: today, a public credit of 0 of payment kind 0 in the given category
// (a negative one, "All", gives 0).
Transaction ClearTransaction(int32_t filterCategory, const QDate& today);

// The plain FieldRecord of the transaction (fields 0 to 2 only when not empty, 3 and 4
// always), as stored enciphered in fEtx. The slots of `fields` receive the values.
std::string PlainRecord(const Transaction& t, uint8_t userNumber, FieldTable& fields);

// fR1 of a transaction: 4 x k + cdbw, k from a random fraction 0..1 (both ends included).
int32_t CdbwColumn(int16_t cdbw, double fraction);

// The amount of an fT1 column; 0 when it is empty, cannot be deciphered or does not hold
// a currency value of 8 bytes.
Money::Currency DecryptAmount(const std::string& fT1);

// Reads the current row of an open recordset on a budget row into t. A record without a
// readable private field counts as private, so nothing is shown by mistake.
void ReadTransaction(qve::dao::Recordset& rs, Transaction& t, FieldTable& fields);

// Reads the row with that key into t; false when no row has it (t then unchanged).
bool LoadTransaction(int32_t key, Transaction& t, FieldTable& fields);

enum class SaveResult { Stored, WrongSection };
// Stores t in budget `section` (adding a row when t.key names none) and sets t.key to the
// row's fPK. A key of a row of another section is refused and nothing is written. Engine
// failures pass to the caller.
SaveResult SaveTransaction(Transaction& t, int16_t section, uint8_t userNumber, FieldTable& fields);

}  // namespace BudgetRecord
