#include "store/PassphraseChange.h"

#include <exception>
#include <string>

#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/transaction.h"
#include "store/CRY.h"
#include "store/LanguageUS.h"
#include "store/SecretGuard.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/dbKeys.h"

namespace db {

namespace {

constexpr int kMsgPassphraseUnchanged = 124;

// The PIN settings in memory, put back when the change is undone so that they match the
// file again.
struct PinSettingsCopy {
  std::string code = PinCode;
  int32_t sections = PinSections;
  bool everyAccess = PinEveryAccess;
  ~PinSettingsCopy() { CRY::WipeString(code); }
  void restore() {
    CRY::WipeString(PinCode);
    PinCode = code;
    PinSections = sections;
    PinEveryAccess = everyAccess;
  }
};

// Writes the user row under the new hash and the reset PIN settings; all or nothing.
bool WriteChange() {
  PinSettingsCopy before;
  try {
    qve::dao::Transaction t;
    if (WriteUserRecord(CurrentUser) == 0 && ResetUserSettings(true) == 0) {
      t.Commit();
      return true;
    }
  } catch (const std::exception&) {
    // Rolled back by the guard like any other failure.
  }
  before.restore();
  return false;
}

}  // namespace

PassphraseChangeResult ChangePassphrase() {
  // Of the same kind as the text it copies, so that one guard wipes them all.
  decltype(CurrentUser.MasterSecret) master;
  SecretGuard guard{&EnteredPassphrase, &EnteredPassphraseHash, &EnteredPassphraseDigest, &master,
                    &CurrentUser.MasterSecret, &CurrentUser.CheckHash};
  CRY::WipeString(EnteredPassphraseHash);
  if (!VerifyPassphrase(true)) return PassphraseChangeResult::NotConfirmed;

  bool changed = false;
  try {
    if (FindUser() == 0 && !CurrentUser.MasterSecret.empty()) {
      master = CurrentUser.MasterSecret;
      if (GetPassphrase(true) == 0) {
        const std::string sealed = CRY::EncryptAesPbe(master, EnteredPassphraseHash);
        CRY::WipeString(CurrentUser.MasterSecret);
        CurrentUser.MasterSecret.assign(sealed.data(), sealed.size());
        CRY::WipeString(CurrentUser.CheckHash);
        CurrentUser.CheckHash = CRY::HashSHA1x47(EnteredPassphraseHash);
        changed = WriteChange();
      }
    }
  } catch (const std::exception&) {
    changed = false;
  }
  if (changed) return PassphraseChangeResult::Changed;
  qve::MsgBox(LanguageUS::GetText(kMsgPassphraseUnchanged), qve::vbOKOnly);
  return PassphraseChangeResult::Failed;
}

}  // namespace db
