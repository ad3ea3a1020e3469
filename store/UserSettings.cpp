#include "store/UserSettings.h"

#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/LanguageUS.h"
#include "store/Record_Put.h"
#include "store/SecretGuard.h"
#include "store/Session.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace db {

std::string PinCode;
int32_t PinSections = 0;
bool PinEveryAccess = false;

namespace {

constexpr int32_t kInputCancelled = -98;
constexpr int32_t kUserDataNotCorrect = 109;

}  // namespace

int32_t ResetUserSettings(bool digestAtHand) {
  // Without the digest at hand the passphrase has to be asked first; that prompt belongs
  // to the session routines, and until it is there a reset that needs it counts as
  // cancelled, leaving the settings and the row as they are.
  if (!digestAtHand) return kInputCancelled;
  CRY::WipeString(PinCode);
  PinCode = DerivePIN(EnteredPassphraseDigest);
  CRY::WipeString(EnteredPassphraseDigest);
  PinSections = 0;
  PinEveryAccess = false;
  SaveUserSettings(0, PinCode, 0, false);
  return 0;
}

void SaveUserSettings(uint8_t field0, const std::string& pin, int32_t mask, bool everyAccess) {
  std::string record;
  SecretGuard guard{&record};
  record.push_back('\0');
  record += Record_Put::EncodeField(qve::Variant(field0), ftByte);
  record.push_back('\x01');
  {
    qve::Variant pinValue(pin);
    std::string encoded = Record_Put::EncodeField(pinValue, ftText);
    record += encoded;
    CRY::WipeString(encoded);
    CRY::WipeString(pinValue.str());
  }
  record.push_back('\x02');
  record += Record_Put::EncodeField(qve::Variant(mask), ftLong);
  record.push_back('\x03');
  record += Record_Put::EncodeField(qve::Variant(everyAccess), ftBoolean);

  qve::dao::Database second = qve::dao::DBEngine().OpenDatabase(CurrentDbPath);
  qve::dao::Recordset rs = second.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst("fPK=" + std::to_string(CurrentUser.RowId));
  if (rs.NoMatch()) {
    rs.Close();
    qve::MsgBox(LanguageUS::GetText(kUserDataNotCorrect), qve::vbOKOnly);
    Global::ExitProgram();
    return;
  }
  EditRowMarked(rs);
  rs.Fields("fT2") = qve::Variant(CRY::CryptField(1, qve::Variant(record)));
  rs.Update();
  rs.Close();
}

std::string DerivePIN(const std::string& digest) {
  std::string once = CRY::HashSHA1x47(digest);
  std::string p = CRY::HashSHA1x47(once);
  SecretGuard guard{&once, &p};
  int64_t sum = 0;
  size_t pos = 3;  // counted from 1
  for (int i = 1; i <= 4; ++i) {
    const int64_t a = static_cast<uint8_t>(p[pos - 1]) / 2;
    int64_t power = 1;
    for (int j = 0; j < i; ++j) power *= a;
    sum += power;
    pos = ((pos + static_cast<size_t>(a % 5)) % 20) + 1;
  }
  return std::to_string(sum);
}

}  // namespace db
