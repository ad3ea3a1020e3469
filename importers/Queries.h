#pragma once
// Whether Outlook can be reached through its automation interface.

namespace Queries {

// True when Outlook's application object can be created (it is released at once). No
// Outlook (error 429) answers false silently; any other failure is written to the
// import error log first. A log that cannot be written raises its error.
bool isOutlookInstalled();

}  // namespace Queries
