#include "platform/transaction.h"

namespace qve::dao {

Transaction::Transaction() : Transaction(DBEngine().Workspaces(0)) {}

Transaction::Transaction(Workspace& workspace) : workspace_(workspace) {
  workspace_.BeginTrans();
  active_ = true;
}

Transaction::~Transaction() {
  if (!active_) return;
  try {
    workspace_.Rollback();
  } catch (...) {
    // Nothing more can be undone; the failure that led here is the one reported.
  }
}

void Transaction::Commit() {
  if (!active_) Raise(errNoTransaction);
  // A failed commit has rolled the level back already: nothing is left to undo.
  active_ = false;
  workspace_.CommitTrans();
}

void Transaction::Rollback() {
  if (!active_) Raise(errNoTransaction);
  active_ = false;
  workspace_.Rollback();
}

}  // namespace qve::dao
