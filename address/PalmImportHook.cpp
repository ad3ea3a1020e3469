#include "address/PalmImportHook.h"

namespace Address {

namespace {
PalmAddressImport& Installed() {
  static PalmAddressImport import;
  return import;
}
OutlookAddressImport& InstalledOutlook() {
  static OutlookAddressImport import;
  return import;
}
}  // namespace

void SetPalmAddressImport(PalmAddressImport import) { Installed() = std::move(import); }

const PalmAddressImport& PalmAddressImporter() { return Installed(); }

void SetOutlookAddressImport(OutlookAddressImport import) { InstalledOutlook() = std::move(import); }

const OutlookAddressImport& OutlookAddressImporter() { return InstalledOutlook(); }

}  // namespace Address
