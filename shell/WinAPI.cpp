#include "shell/WinAPI.h"

#include <QUrl>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "store/LanguageUS.h"

namespace WinAPI {

namespace {
constexpr int kMsgNoPhoneNumber = 165;
}

void DialNumber(const std::string& number, const std::string& contactName) {
  (void)contactName;
  std::string dialled = number;
  while (!dialled.empty() && dialled.back() == ' ') dialled.pop_back();
  if (dialled.empty()) {
    qve::MsgBox(LanguageUS::GetText(kMsgNoPhoneNumber), qve::vbOKOnly);
    return;
  }
  qve::OpenUrl("tel:" + QUrl::toPercentEncoding(qve::FromBytes(dialled)).toStdString());
}

}  // namespace WinAPI
