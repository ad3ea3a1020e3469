#include "importers/ImportProgress.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "store/ShellInterface.h"

namespace Importers {

void SetComment(const std::string& text) {
  if (ShellInterface* shell = Shell()) shell->SetStatusComment(text);
}

void ShowProgress(int32_t i, int32_t count) {
  SetComment("Importing Record " + std::to_string(i) + "/" + std::to_string(count));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace Importers
