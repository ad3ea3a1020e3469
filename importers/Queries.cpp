#include "importers/Queries.h"

#include "importers/ImportOutlook.h"
#include "platform/outlook.h"

namespace Queries {

bool isOutlookInstalled() {
  try {
    qve::outlook::CreateObject("Outlook.Application");
    return true;
  } catch (const qve::outlook::AutomationError& e) {
    if (e.number != qve::outlook::kErrCannotCreateObject) {
      ImportOutlook::LogImportError("Function isOutlookInstalled() returned with error", e.number, e.description);
    }
    return false;
  }
}

}  // namespace Queries
