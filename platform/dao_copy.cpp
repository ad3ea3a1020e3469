// Copying rows into another database file.
#include "platform/dao_internal.h"

namespace qve::dao {

int32_t Database::CopyRowsTo(const std::string& otherFile, const std::string& table, const std::string& criteria) {
  auto& d = Impl();
  Connection& c = d.C();
  if (d.readOnly || c.readOnly) Raise(errReadOnly);
  c.CheckTransactionAlive();
  const std::shared_ptr<TableMeta> meta = c.Table(table);
  if (!meta) Raise(errTableNotFound, table);
  const jet::SelectPlan columns = jet::TablePlan(meta->info);
  const jet::Criteria where = jet::Criteria::Compile(criteria, columns.columns);
  jet::InsertInPlan plan;
  plan.path = otherFile;
  plan.targetTable = meta->info.name;
  plan.source = &meta->info;
  plan.whereSql = " WHERE " + where.Sql();
  d.recordsAffected = c.InsertIn(plan);
  return d.recordsAffected;
}

}  // namespace qve::dao
