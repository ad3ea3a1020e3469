#pragma once
// A transaction of the engine's workspace held for one scope:
//
//   qve::dao::Transaction t;   // BeginTrans
//   ... rows written ...
//   t.Commit();                // CommitTrans
//
// Leaving the scope without Commit (a return, an exception) rolls the level back, so a
// multi-row change is written whole or not at all. A rollback that itself fails is not
// reported again (the error that led there is the one that counts). When Commit fails
// the workspace has already rolled that level back and the error propagates; the guard
// then does nothing more. Guards nest like the workspace's levels.
#include "platform/dao.h"

namespace qve::dao {

class Transaction {
 public:
  // Begins a level on the engine's default workspace.
  Transaction();
  explicit Transaction(Workspace& workspace);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();
  // Rolls back now (the destructor then does nothing).
  void Rollback();
  // True from the start until Commit or Rollback.
  bool Active() const { return active_; }

 private:
  Workspace& workspace_;
  bool active_ = false;
};

}  // namespace qve::dao
