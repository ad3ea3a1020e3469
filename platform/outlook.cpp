#include "platform/outlook.h"

namespace qve::outlook {

namespace {
ApplicationFactory& Installed() {
  static ApplicationFactory factory;
  return factory;
}
}  // namespace

std::shared_ptr<Application> CreateObject(const std::string& progId) {
  if (const ApplicationFactory& factory = Installed()) return factory(progId);
  // No automation server runs on this system, so no program can offer the object.
  throw AutomationError(kErrCannotCreateObject, "Component can't create object");
}

void SetApplicationFactory(ApplicationFactory factory) { Installed() = std::move(factory); }

}  // namespace qve::outlook
