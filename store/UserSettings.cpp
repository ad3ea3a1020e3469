#include "store/UserSettings.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/FieldTypeCode.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/SecretGuard.h"
#include "store/Session.h"
#include "store/ShellInterface.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace db {

std::string PinCode;
int32_t PinSections = 0;
bool PinEveryAccess = false;

namespace {

using qve::Variant;

constexpr int kMsgWrongPassphrase = 85;
constexpr int kMsgUserDataNotCorrect = 109;
constexpr int kMsgWrongPin = 125;
constexpr int kMsgEnterPin = 126;
constexpr int kSettingsFields = 4;
constexpr int32_t kVerifierBits = 192;
constexpr int32_t kVerifierKeyBits = 256;

constexpr int16_t kPinCorrect = 1;
constexpr int16_t kPinWrong = 2;
constexpr int16_t kPinCancelled = 3;

std::string UserRowCriteria() { return "fPK=" + std::to_string(CurrentUser.RowId); }

std::string TextOf(const Variant& v) { return v.isString() ? v.str() : v.toText(); }

void WipeFields(std::vector<Variant>& fields) {
  for (Variant& f : fields)
    if (f.isString()) CRY::WipeString(f.str());
}

// One field of the settings record: its number's character and the encoded value.
void PutField(std::string& record, uint8_t number, Variant value, uint8_t code) {
  record.push_back(static_cast<char>(number));
  std::string encoded = Record_Put::EncodeField(value, code);
  record += encoded;
  CRY::WipeString(encoded);
  if (value.isString()) CRY::WipeString(value.str());
}

// Message 85 and the pause that makes guessing slow.
void RefusePassphrase() {
  qve::MsgBox(LanguageUS::GetText(kMsgWrongPassphrase), qve::vbOKOnly);
  Global::StandBy();
}

}  // namespace

void LoadUserSettings(bool digestAtHand) {
  std::string t;
  std::vector<Variant> fields;
  SecretGuard guard{&t};
  struct FieldsWipe {
    std::vector<Variant>& f;
    ~FieldsWipe() { WipeFields(f); }
  } fieldsWipe{fields};

  qve::dao::Recordset rs = MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst(UserRowCriteria());
  if (rs.NoMatch()) {
    rs.Close();
    ResetUserSettings(false);
    return;
  }
  t = CRY::CryptField(2, rs.Fields("fT2").Value());
  rs.Close();
  if (t.empty()) {
    ResetUserSettings(digestAtHand);
    return;
  }
  Record_Get::DecodeRecord(fields, t, false);
  fields.resize(std::max<size_t>(fields.size(), kSettingsFields));
  if (TextOf(fields[0]).empty()) {
    // No field 0: the record is missing or damaged (a decoy deciphers to one byte 0).
    ResetUserSettings(false);
    return;
  }
  CRY::WipeString(PinCode);
  PinCode = TextOf(fields[1]);
  PinSections = qve::vb::CLng(fields[2].toDouble());
  PinEveryAccess = fields[3].toBool();
}

int32_t ResetUserSettings(bool digestAtHand) {
  if (!digestAtHand) {
    // The typed passphrase must be the user's: the default PIN follows from it.
    for (;;) {
      const int32_t r = ShowPassphraseDialog(false);
      if (r != 0) {
        CRY::WipeString(EnteredPassphrase);
        return r;
      }
      if (MatchesUserVerifier(EnteredPassphrase, nullptr)) break;
      CRY::WipeString(EnteredPassphrase);
      RefusePassphrase();
    }
    CRY::WipeString(EnteredPassphraseDigest);
    EnteredPassphraseDigest = CRY::HashSHA1x47(EnteredPassphrase);
    CRY::WipeString(EnteredPassphrase);
  }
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
  std::string sealed;
  SecretGuard guard{&record, &sealed};
  PutField(record, 0, Variant(field0), ftByte);
  PutField(record, 1, Variant(pin), ftText);
  PutField(record, 2, Variant(mask), ftLong);
  PutField(record, 3, Variant(everyAccess), ftBoolean);

  qve::dao::Database second = qve::dao::DBEngine().OpenDatabase(CurrentDbPath);
  qve::dao::Recordset rs = second.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst(UserRowCriteria());
  if (rs.NoMatch()) {
    rs.Close();
    qve::MsgBox(LanguageUS::GetText(kMsgUserDataNotCorrect), qve::vbOKOnly);
    Global::ExitProgram();
    return;
  }
  sealed = CRY::CryptField(1, Variant(record));
  EditRowMarked(rs);
  rs.Fields("fT2") = Variant(sealed);
  rs.Update();
  rs.Close();
}

std::string DerivePIN(std::string_view digest) {
  CRY::SecretText once = CRY::HashSHA1x47(digest);
  CRY::SecretText p = CRY::HashSHA1x47(once);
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

int16_t AskPIN() {
  PassphraseDialogSetup setup;
  setup.titleVisible = false;
  setup.prompt = LanguageUS::GetText(kMsgEnterPin);
  setup.lengthCheck = false;
  setup.confirm = false;
  setup.qualityCheck = false;
  setup.showClearCaption = "Show PIN in clear";
  bool cancelled = true;
  CRY::WipeString(EnteredPassphrase);
  SecretGuard guard{&EnteredPassphrase};
  if (ShellInterface* shell = Shell()) shell->ShowPassphraseDialog(setup, EnteredPassphrase, cancelled);
  if (cancelled) return kPinCancelled;
  if (std::string_view(EnteredPassphrase) == std::string_view(PinCode)) return kPinCorrect;
  CRY::WipeString(EnteredPassphrase);
  qve::MsgBox(LanguageUS::GetText(kMsgWrongPin), qve::vbOKOnly);
  Global::StandBy();
  return kPinWrong;
}

bool MatchesUserVerifier(std::string_view passphrase, CRY::SecretText* hash) {
  std::string v;
  std::string opened;
  CRY::SecretText h;
  CRY::SecretText doubleHash;
  CRY::SecretText expected;
  SecretGuard texts{&v, &opened};
  SecretGuard secrets{&h, &doubleHash, &expected};
  qve::dao::Recordset rs = MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=2 And fPK=" + std::to_string(CurrentUser.RowId) + " WITH OWNERACCESS OPTION;",
      qve::dao::dbOpenSnapshot);
  const bool found = !rs.Eof();
  if (found) v = TextOf(rs.Fields("fT3").Value());
  rs.Close();
  if (!found) return false;
  h = CRY::HashPassphrase(passphrase);
  opened = CRY::AesEcbText(v, h, false, kVerifierBits, kVerifierKeyBits);
  doubleHash = CRY::HashPassphrase(h);
  expected = CRY::HashSHA1x47(doubleHash);
  if (opened.empty() || std::string_view(opened) != std::string_view(expected)) return false;
  if (hash) {
    CRY::WipeString(*hash);
    *hash = h;
  }
  return true;
}

bool VerifyPassphrase(bool keepHash) {
  SecretGuard guard{&EnteredPassphrase};
  const int32_t r = ShowPassphraseDialog(false);
  if (r == kPassphraseCancelled) return false;
  bool right = false;
  if (r == 0) {
    try {
      right = MatchesUserVerifier(EnteredPassphrase, keepHash ? &EnteredPassphraseHash : nullptr);
    } catch (const std::exception& e) {
      // The user row could not be read: nothing is unlocked, and the user learns why.
      CRY::WipeString(EnteredPassphrase);
      qve::MsgBox(e.what(), qve::vbExclamation);
      return false;
    }
  }
  CRY::WipeString(EnteredPassphrase);
  if (!right) RefusePassphrase();
  return right;
}

}  // namespace db
