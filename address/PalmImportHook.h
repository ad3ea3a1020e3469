#pragma once
// The address window's Palm and Outlook imports are done by the importers, which build on
// the address book: the program installs them here at start-up and the window calls them.
// An import gets the window's reload, to run after a successful import.
#include <functional>

namespace Address {

using PalmAddressImport = std::function<void(const std::function<void()>& reloadWindow)>;

void SetPalmAddressImport(PalmAddressImport import);
// The installed import; empty while none is installed.
const PalmAddressImport& PalmAddressImporter();

using OutlookAddressImport = PalmAddressImport;
void SetOutlookAddressImport(OutlookAddressImport import);
const OutlookAddressImport& OutlookAddressImporter();

}  // namespace Address
