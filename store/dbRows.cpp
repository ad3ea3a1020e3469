#include "store/dbRows.h"

#include <array>

#include "platform/dao.h"
#include "platform/random.h"
#include "platform/vb.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"

namespace db {
namespace {

// The field that holds the private flag, by section index. Diary records hold only the
// fields 0 and 1, so reading field 13 finds nothing and a diary row counts as private.
constexpr std::array<uint8_t, 9> kPrivateField = {1, 1, 13, 1, 2, 7, 3, 3, 3};

}  // namespace

std::string DecoyText() {
  const auto blocks = static_cast<int32_t>(qve::vb::Int(qve::Rnd() * 3.0)) + 1;
  return Global::RandomBlocks(blocks);
}

void FillDecoyFields(qve::dao::Recordset& rs, bool t1, bool t2, bool t3, bool r1, bool r2,
                     bool r3, bool r4) {
  qve::Randomize();
  const std::array<std::pair<const char*, bool>, 3> texts = {{{"fT1", t1}, {"fT2", t2}, {"fT3", t3}}};
  for (const auto& [column, wanted] : texts) {
    if (wanted) rs.Fields(column) = qve::Variant(DecoyText());
  }
  const std::array<std::pair<const char*, bool>, 4> longs = {{{"fR1", r1}, {"fR2", r2}, {"fR3", r3}, {"fR4", r4}}};
  for (const auto& [column, wanted] : longs) {
    if (wanted) rs.Fields(column) = qve::Variant(INDICES::RandomLong());
  }
}

void EditRowMarked(qve::dao::Recordset& rs) {
  const qve::Variant ae = rs.Fields("AE").Value();
  const int16_t old = ae.isBlank() ? 0 : qve::vb::CInt(ae.toDouble());
  rs.Edit();
  rs.Fields("AE") = qve::Variant(static_cast<int16_t>(old | 2));
}

bool AddOrEditRowMarked(qve::dao::Recordset& rs, bool add, uint8_t section, uint8_t kind) {
  if (!add) {
    EditRowMarked(rs);
    return false;
  }
  rs.AddNew();
  rs.Fields("fSec") = qve::Variant(section);
  rs.Fields("fSub") = qve::Variant(kind);
  rs.Fields("AE") = qve::Variant(int16_t{1});
  return true;
}

bool FindOrAddRowMarked(qve::dao::Recordset& rs, const std::string& criteria, uint8_t section, uint8_t kind) {
  rs.FindFirst(criteria);
  return AddOrEditRowMarked(rs, rs.NoMatch(), section, kind);
}

bool IsPrivateRecord(const std::string& record, int32_t sectionIndex) {
  if (sectionIndex < 0 || sectionIndex >= static_cast<int32_t>(kPrivateField.size())) return true;
  return Record_Get::GetField(record, kPrivateField[static_cast<size_t>(sectionIndex)]).value != "0";
}

}  // namespace db
