#pragma once
// Opening a web address, a mail address or a telephone number with the desktop's own
// handler. Only http:, https:, mailto: and tel: addresses are handed on; nothing is ever
// run as a command. Tests install a recorder in place of the desktop.
#include <QUrl>
#include <functional>
#include <string>

namespace qve {

// url is a Windows-1252 byte text. Returns false when the address is not one of the
// accepted kinds or the desktop could not open it.
bool OpenUrl(const std::string& url);

// True when the address is well formed and of an accepted kind.
bool IsOpenableUrl(const QUrl& url);

// Replaces the desktop (tests); an empty handler restores it. The handler receives only
// addresses that passed the check.
using OpenUrlHandler = std::function<bool(const QUrl& url)>;
void SetOpenUrlHandler(OpenUrlHandler handler);

}  // namespace qve
