#pragma once
// The key pool of the open file kept in memory across a close and a reopen of the same
// file (repair and backup), so the file opens again without the passphrase. The copy
// is wiped when it is given back and when the keeper ends, on every way out.
#include <string>

#include "store/CRY.h"

namespace db {

class KeptKeyPool {
 public:
  // Copies CRY::KeyPoolBytes and the PIN held for the signed-in user.
  KeptKeyPool();
  ~KeptKeyPool();
  KeptKeyPool(const KeptKeyPool&) = delete;
  KeptKeyPool& operator=(const KeptKeyPool&) = delete;

  // True when a key pool was loaded when the copy was made.
  bool Loaded() const { return pool_.size() > 1; }

  // Opens CurrentDbPath again as MainDatabase with the kept key pool: DatabaseOpen is
  // set, the database menus are enabled and the start screen names the file. The
  // signed-in user, the preferences and the private-record and PIN states go on as they
  // were. Engine failures raise qve::dao::EngineError and leave no key pool loaded. The
  // copy is wiped either way.
  void Reopen();

 private:
  void Wipe();

  CRY::Bytes pool_;
  std::string pin_;
};

}  // namespace db
