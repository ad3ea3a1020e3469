#include "store/KeptKeyPool.h"

#include "platform/dao.h"
#include "store/ShellInterface.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbPaths.h"

namespace db {

KeptKeyPool::KeptKeyPool() : pool_(CRY::KeyPoolBytes), pin_(PinCode) {}

KeptKeyPool::~KeptKeyPool() { Wipe(); }

void KeptKeyPool::Wipe() {
  CRY::WipeBytes(pool_);
  pool_.assign(1, 0);
  CRY::WipeString(pin_);
}

void KeptKeyPool::Reopen() {
  struct WipeOnExit {
    KeptKeyPool* k;
    ~WipeOnExit() { k->Wipe(); }
  } wipeOnExit{this};
  CRY::KeyPoolBytes = pool_;
  try {
    MainDatabase = qve::dao::DBEngine().OpenDatabase(CurrentDbPath);
  } catch (...) {
    CRY::WipeBytes(CRY::KeyPoolBytes);
    CRY::KeyPoolBytes.assign(1, 0);
    throw;
  }
  PinCode = pin_;
  DatabaseOpen = -1;
  EnableDbMenus(true);
  if (ShellInterface* shell = Shell()) shell->SetDbNameBox(SplitPath(CurrentDbPath, false));
}

}  // namespace db
