#pragma once
// The rows of MainDatabase's table tt as the tests of the store's row writers look at
// them, and rows planted the way a damaged or older file would hold them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

// One row of tt as the tests look at it.
struct StoredRow {
  int32_t fPK = 0;
  int fSec = 0;
  int fSub = 0;
  std::string fEtx;
  qve::Variant fT1, fT2, fT3;
  int32_t fR1 = 0, fR2 = 0, fR3 = 0, fR4 = 0;
  qve::Variant fG1;
  qve::Variant AE;
};

// The rows of MainDatabase with that fSec, in fPK order.
std::vector<StoredRow> RowsOfSection(int fSec);
// Adds a row with these columns (the others keep the table's defaults); returns its fPK.
int32_t PlantRow(int fSec, int fSub, const std::string& fEtx, int ae, int fG1 = 0);
// The plain bytes of an EncryptedValue under the loaded key pool, as stored.
std::string Deciphered(const std::string& encrypted);
