#include "shell/Menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QUrl>

#include "platform/cp1252.h"
#include "platform/inputbox.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "platform/textcontrol.h"
#include "shell/ControlClipboard.h"
#include "shell/WinAPI.h"
#include "shell/frmMDI.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace Menus {

namespace {

constexpr int kMsgNoEmailAddress = 164;

// The address of the text behind the scheme's prefix, every character that could end or
// change the address escaped, so that the text reaches the opener as one address. Web
// addresses keep the characters that give them their parts.
std::string AddressOf(const std::string& prefix, const std::string& text, const QByteArray& keep) {
  return prefix + QUrl::toPercentEncoding(qve::FromBytes(text), keep).toStdString();
}

// Which of the optional items fit a text of that class.
void ShowItemsFor(frmMDI* mdi, int16_t cls, const std::string& text) {
  const bool blank = text.find(' ') != std::string::npos;
  mdi->mnuAddressBoxRCStripped->setVisible(blank && (cls == CONTROLS::kSelDigits || cls == CONTROLS::kSelOther));
  mdi->mnuAddressBoxRCSendMail->setVisible(cls == CONTROLS::kSelEmail);
  mdi->mnuAddressBoxRCDialPhone->setVisible(cls == CONTROLS::kSelDigits || cls == CONTROLS::kSelPhone ||
                                            cls == CONTROLS::kSelOther);
  mdi->mnuAddressBoxRCwww->setVisible(cls == CONTROLS::kSelWebAddress);
}

}  // namespace

void AddressBoxPopup(QWidget* textBox) {
  const int16_t cls = CONTROLS::ClassifySelection(textBox);
  const std::optional<QString> selected = qve::textcontrol::SelectedText(textBox);
  const std::string text = selected ? qve::ToBytes(*selected) : std::string();
  Global::DialogResult = qve::Variant(text);
  if (text.empty()) return;
  frmMDI* mdi = frmMDI::Instance();
  if (mdi == nullptr) return;
  ShowItemsFor(mdi, cls, text);
  mdi->mnuAddressBoxRC->popup(QCursor::pos());
}

void CopyWithoutSpaces(const std::string& text) {
  if (text.empty()) return;
  ControlClipboard::CopyText(qve::FromBytes(Global::RemoveSpaces(text)));
}

void SendMail(const std::string& text) {
  std::string address = text;
  if (!Global::IsValidEmail(address)) {
    qve::MsgBox(LanguageUS::GetText(kMsgNoEmailAddress), qve::vbOKOnly);
    return;
  }
  qve::OpenUrl(AddressOf("mailto:", address, "@"));
}

void DialPrompt(const std::string& number, const std::string& contactName) {
  if (number.empty()) return;
  std::string prompt = "Phone number ";
  if (number.front() == '+') prompt += "(no leading \"+\")";
  const std::string answer = qve::InputBox(prompt, "Dial", number);
  if (answer.empty()) return;
  WinAPI::DialNumber(Global::StripPhoneChars(answer), contactName);
}

void OpenWebsite(const std::string& text) {
  qve::OpenUrl(AddressOf("http://", text, "/:?#!$&'()*+,;=%"));
}

}  // namespace Menus
