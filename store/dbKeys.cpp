#include "store/dbKeys.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <vector>

#include "platform/dao.h"
#include "platform/transaction.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/SecretGuard.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace db {

UserInfo CurrentUser;
int16_t FormatVersion = 0;

namespace {

using qve::Variant;
using qve::dao::Database;
using qve::dao::Recordset;

constexpr int32_t kMasterSecretBytes = 43;
constexpr int32_t kKeyPoolBytes = 270;  // 2^8 + 16 - 2
constexpr int32_t kUserFields = 7;
constexpr int32_t kWrongPassphrase = -85;
constexpr int32_t kNoUserRows = 96;
constexpr int32_t kSelfTestFailed = 115;
constexpr int32_t kFileDoesNotOpen = 102;
constexpr int32_t kCopyMissing = 105;
constexpr int32_t kCopyDoesNotOpen = 106;
constexpr int32_t kVerifierBits = 192;
constexpr int32_t kVerifierKeyBits = 256;

const char* const kKeyPoolRow = "fSec=1 And fSub=1";
const char* const kKeyPoolCopyRow = "fSec=1 And fSub=2";
const char* const kSystemRow = "fSec=1 And fSub=3";

// The error number of a failed step: the engine's own, or 6 for an arithmetic overflow;
// anything else counts as an unexpected error.
int32_t ErrorNumber(const std::exception& e) {
  if (const auto* engine = dynamic_cast<const qve::dao::EngineError*>(&e)) return engine->number;
  if (dynamic_cast<const std::overflow_error*>(&e)) return qve::dao::errOverflow;
  return qve::dao::errReserved;
}

// A column's value as a byte text; a column without value gives "".
std::string Text(const Variant& v) {
  if (v.isString()) return v.str();
  return v.toText();
}

void WipeFields(std::vector<Variant>& fields) {
  for (Variant& f : fields) {
    if (f.isString()) CRY::WipeString(f.str());
  }
}

Database OpenOwnHandle() { return qve::dao::DBEngine().OpenDatabase(CurrentDbPath); }

// "Fatal Error #" and its number, with the OK button.
void ShowFatalError(int32_t number, const std::string& detail = "") {
  qve::MsgBox(LanguageUS::GetText(83) + std::to_string(number) + detail, qve::vbOKOnly);
}

// A whole number of 16 bits written in decimal, or false.
bool ParseWholeNumber16(const std::string& text, int16_t* out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, *out);
  return ec == std::errc() && end == last && first != last;
}

uint8_t ToByte(const Variant& v) {
  const int32_t n = qve::vb::CLng(v.toDouble());
  if (n < 0 || n > 255) throw std::overflow_error("Overflow");
  return static_cast<uint8_t>(n);
}

}  // namespace

std::string BuildUserRecord(const UserInfo& u) {
  std::string record;
  const auto put = [&record](uint8_t field, Variant value, uint8_t code) {
    record.push_back(static_cast<char>(field));
    std::string encoded = Record_Put::EncodeField(value, code);
    record += encoded;
    CRY::WipeString(encoded);
    if (value.isString()) CRY::WipeString(value.str());
  };
  put(0, Variant(u.Number), ftByte);
  // The copies handed to the encoder are wiped by it.
  put(1, Variant(std::string(qve::View(u.CheckHash))), ftText);
  put(2, Variant(std::string(qve::View(u.MasterSecret))), ftText);
  put(3, Variant(u.ShowHiddenNotice), ftBoolean);
  put(4, Variant(u.Flag4), ftBoolean);
  put(5, Variant(u.Value5), ftLong);
  put(6, Variant(u.UserName), ftText);
  return record;
}

std::string PassphraseVerifier(std::string_view passphraseHash) {
  CRY::SecretText doubleHash = CRY::HashPassphrase(passphraseHash);
  CRY::SecretText check = CRY::HashSHA1x47(doubleHash);
  SecretGuard guard{&doubleHash, &check};
  std::string verifier = CRY::AesEcbText(check, passphraseHash, true, kVerifierBits, kVerifierKeyBits);
  verifier += CRY::RandomBytes(static_cast<int32_t>(qve::vb::Int(qve::Rnd() * 6.0)));
  return verifier;
}

int32_t CreateKeyRecords() {
  CRY::SecretText master = CRY::RandomSecret(kMasterSecretBytes);
  CRY::SecretText pool = CRY::RandomSecret(kKeyPoolBytes);
  CRY::SecretText masterHash;
  CRY::SecretText sealedPool;
  SecretGuard guard{&master, &pool, &masterHash, &sealedPool};
  CRY::WipeBytes(CRY::KeyPoolBytes);
  CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
  try {
    sealedPool = qve::ToSecret(CRY::EncryptAesPbe(pool, master));
    CRY::SecretText back = CRY::DecryptAesPbe(sealedPool, master);
    const bool selfTestPassed = back == pool;
    CRY::WipeString(back);
    if (!selfTestPassed) {
      CRY::WipeBytes(CRY::KeyPoolBytes);
      qve::MsgBox("115: " + LanguageUS::GetText(44), qve::vbOKOnly);
      Global::ExitProgram();
      return kSelfTestFailed;
    }

    CRY::WipeString(CurrentUser.MasterSecret);
    CurrentUser.Number = 0;
    CurrentUser.CheckHash = CRY::HashSHA1x47(EnteredPassphraseHash);
    CurrentUser.MasterSecret = qve::ToSecret(CRY::EncryptAesPbe(master, EnteredPassphraseHash));
    CurrentUser.ShowHiddenNotice = true;
    CurrentUser.Flag4 = true;
    CurrentUser.Value5 = 0;
    CurrentUser.UserName = "Admin";
    LastUserName = "Admin";

    masterHash = CRY::HashPassphrase(master);
    {
      Database d = OpenOwnHandle();
      Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
      FindOrAddRowMarked(rs, kKeyPoolRow, 1, 1);
      // Both are stored as they are, so the copies hold nothing that is not in the file.
      rs.Fields("fEtx") = Variant(std::string(qve::View(sealedPool)));
      rs.Fields("fT1") = Variant(std::string(qve::View(masterHash)));  // no routine reads it
      FillDecoyFields(rs, false, true, true, true, true, true, true);
      rs.Update();

      FindOrAddRowMarked(rs, kKeyPoolCopyRow, 1, 2);
      rs.Fields("fEtx") = Variant(CRY::EncryptAesPbe(sealedPool, masterHash));
      FillDecoyFields(rs, true, true, true, true, true, true, true);
      rs.Update();
      rs.Close();
      d.Close();
    }

    const int32_t r = WriteUserRecord(CurrentUser);
    if (r != 0) {
      CRY::WipeBytes(CRY::KeyPoolBytes);
      return r;
    }
    ResetUserSettings(true);
    return 0;
  } catch (const std::exception& e) {
    // The file is left unusable, so its key pool goes too.
    CRY::WipeBytes(CRY::KeyPoolBytes);
    return ErrorNumber(e);
  }
}

int32_t CheckDatabase() {
  Database d;
  Recordset rs;
  try {
    d = OpenOwnHandle();
    rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  } catch (const qve::dao::EngineError& e) {
    ShowFatalError(kFileDoesNotOpen, "\r\n" + e.description);  // it names the file
    return e.number;
  }

  const int32_t found = FindUser();
  if (found != 0) return found;

  CRY::SecretText pool;
  CRY::SecretText copyKey;
  CRY::SecretText sealedPool;
  SecretGuard guard{&pool, &copyKey, &sealedPool, &CurrentUser.MasterSecret};
  const CRY::SecretText& master = CurrentUser.MasterSecret;
  try {
    rs.FindFirst(kKeyPoolRow);
    const bool rowMissing = rs.NoMatch();
    if (!rowMissing) pool = CRY::DecryptAesPbe(Text(rs.Fields("fEtx").Value()), master);

    if (rowMissing || pool.empty()) {
      rs.FindFirst(kKeyPoolCopyRow);
      if (rs.NoMatch()) {
        CRY::WipeString(CurrentUser.MasterSecret);
        ShowFatalError(kCopyMissing);
        Global::ExitProgram();
        return kCopyMissing;
      }
      copyKey = CRY::HashPassphrase(master);
      sealedPool = CRY::DecryptAesPbe(Text(rs.Fields("fEtx").Value()), copyKey);
      pool = CRY::DecryptAesPbe(sealedPool, master);
      if (pool.empty()) {
        CRY::WipeString(CurrentUser.MasterSecret);
        ShowFatalError(kCopyDoesNotOpen);
        Global::ExitProgram();
        return kCopyDoesNotOpen;
      }
      // The restored row gets a new envelope only: no hash in fT1 and no decoys.
      FindOrAddRowMarked(rs, kKeyPoolRow, 1, 1);
      rs.Fields("fEtx") = Variant(CRY::EncryptAesPbe(pool, master));
      rs.Update();
    }

    CRY::WipeBytes(CRY::KeyPoolBytes);
    CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
    rs.Close();
    d.Close();
    return 0;
  } catch (const std::exception& e) {
    return ErrorNumber(e);
  }
}

int32_t FindUser() {
  try {
    Database d = OpenOwnHandle();
    Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE fSec=2 WITH OWNERACCESS OPTION;",
                                   qve::dao::dbOpenSnapshot);
    if (rs.RecordCount() == 0) {
      rs.Close();
      qve::MsgBox(LanguageUS::GetText(kNoUserRows), qve::vbOKOnly);
      Global::ExitProgram();
      return -kNoUserRows;
    }

    CRY::SecretText check = CRY::HashSHA1x47(EnteredPassphraseHash);
    CRY::SecretText plain;
    std::vector<Variant> fields;
    SecretGuard guard{&check, &plain};
    struct FieldsWipe {
      std::vector<Variant>& f;
      ~FieldsWipe() { WipeFields(f); }
    } fieldsWipe{fields};

    bool found = false;
    for (rs.MoveFirst(); !rs.Eof() && !found; rs.MoveNext()) {
      CRY::WipeString(plain);
      plain = CRY::DecryptAesPbe(Text(rs.Fields("fEtx").Value()), EnteredPassphraseHash);
      if (plain.empty()) continue;
      WipeFields(fields);
      fields.clear();
      Record_Get::DecodeRecord(fields, plain, false);
      if (fields.size() < kUserFields) fields.resize(kUserFields);
      // Compared where it lies: a copy of the check hash would outlive the wipe.
      const std::string_view stored = fields[1].isString() ? std::string_view(fields[1].str()) : std::string_view();
      if (stored != std::string_view(check)) continue;

      UserInfo& u = CurrentUser;
      u.RowId = qve::vb::CLng(rs.Fields("fPK").Value().toDouble());
      u.Number = ToByte(fields[0]);
      CRY::WipeString(u.CheckHash);
      u.CheckHash = qve::ToSecret(stored);
      CRY::WipeString(u.MasterSecret);
      u.MasterSecret = CRY::DecryptAesPbe(Text(fields[2]), EnteredPassphraseHash);
      u.ShowHiddenNotice = fields[3].toBool();
      u.Flag4 = fields[4].toBool();
      u.Value5 = qve::vb::CLng(fields[5].toDouble());
      u.UserName = Text(fields[6]);
      found = true;
    }
    rs.Close();
    d.Close();
    return found ? 0 : kWrongPassphrase;
  } catch (const std::exception& e) {
    return ErrorNumber(e);
  }
}

int32_t WriteUserRecord(UserInfo& u) {
  std::string record = BuildUserRecord(u);
  SecretGuard guard{&record};
  try {
    const std::string sealed = CRY::EncryptAesPbe(record, EnteredPassphraseHash);
    const std::string verifier = PassphraseVerifier(EnteredPassphraseHash);
    Database d = OpenOwnHandle();
    Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    qve::dao::Transaction t;

    int32_t rowId = u.RowId;
    if (FindOrAddRowMarked(rs, "fSec=2 And fSub=" + std::to_string(u.Number), 2, u.Number))
      rowId = qve::vb::CLng(rs.Fields("fPK").Value().toDouble());
    rs.Fields("fEtx") = Variant(sealed);
    rs.Fields("fT3") = Variant(verifier);
    FillDecoyFields(rs, true, true, false, true, true, true, true);
    rs.Update();
    t.Commit();
    // Set only once the row is in the file, so a failure leaves u as it was.
    u.RowId = rowId;
    rs.Close();
    d.Close();
    return 0;
  } catch (const std::exception& e) {
    // Leaving the try block has rolled the transaction back.
    return ErrorNumber(e);
  }
}

void NewSystemInfo(SystemInfo& info) { info.FormatVersion = kFormatVersion; }

int32_t WriteSystemInfo() {
  try {
    const std::string record = std::string(1, '\x02') + Record_Put::EncodeField(Variant(FormatVersion), ftText);
    const std::string sealed = CRY::CryptField(1, Variant(record));
    // Without a key pool nothing could be read back; the row is left as it is.
    if (sealed.empty()) return qve::dao::errInvalidOperation;
    Database d = OpenOwnHandle();
    Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    FindOrAddRowMarked(rs, kSystemRow, 1, 3);
    rs.Fields("fEtx") = Variant(sealed);
    FillDecoyFields(rs, true, true, true, true, true, true, true);
    rs.Update();
    rs.Close();
    d.Close();
    return 0;
  } catch (const std::exception& e) {
    return ErrorNumber(e);
  }
}

int32_t ReadSystemInfo() {
  try {
    Database d = OpenOwnHandle();
    // Only the system row is read, not a copy of the whole table.
    Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE fSec=1 And fSub=3;", qve::dao::dbOpenSnapshot);
    rs.FindFirst(kSystemRow);
    std::string stored;
    if (!rs.NoMatch()) stored = Text(rs.Fields("fEtx").Value());
    const bool rowMissing = rs.NoMatch();
    rs.Close();
    d.Close();

    int16_t version = 0;
    bool readable = false;
    if (!rowMissing) {
      std::vector<Variant> fields;
      Record_Get::DecodeRecord(fields, stored, true);
      readable = fields.size() > 2 && ParseWholeNumber16(Text(fields[2]), &version);
    }
    if (!readable) {
      // A missing row, or one that does not decode, is written again.
      SystemInfo initial;
      NewSystemInfo(initial);
      FormatVersion = initial.FormatVersion;
      return WriteSystemInfo();
    }
    FormatVersion = version;
    return 0;
  } catch (const std::exception& e) {
    return ErrorNumber(e);
  }
}

}  // namespace db
