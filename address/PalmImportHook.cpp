#include "address/PalmImportHook.h"

namespace Address {

namespace {
PalmAddressImport& Installed() {
  static PalmAddressImport import;
  return import;
}
}  // namespace

void SetPalmAddressImport(PalmAddressImport import) { Installed() = std::move(import); }

const PalmAddressImport& PalmAddressImporter() { return Installed(); }

}  // namespace Address
