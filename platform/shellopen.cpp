#include "platform/shellopen.h"

#include <QDesktopServices>
#include <QStringList>

#include "platform/cp1252.h"

namespace qve {
namespace {

OpenUrlHandler& Handler() {
  static OpenUrlHandler handler;
  return handler;
}

}  // namespace

bool IsOpenableUrl(const QUrl& url) {
  static const QStringList kSchemes = {"http", "https", "mailto", "tel"};
  if (!url.isValid() || !kSchemes.contains(url.scheme())) return false;
  // A web address needs a host; mail and telephone addresses need a path.
  if (url.scheme().startsWith("http")) return !url.host().isEmpty();
  return !url.path().isEmpty();
}

bool OpenUrl(const std::string& url) {
  const QUrl parsed(FromBytes(url).trimmed(), QUrl::StrictMode);
  if (!IsOpenableUrl(parsed)) return false;
  if (Handler()) return Handler()(parsed);
  return QDesktopServices::openUrl(parsed);
}

void SetOpenUrlHandler(OpenUrlHandler handler) { Handler() = std::move(handler); }

}  // namespace qve
