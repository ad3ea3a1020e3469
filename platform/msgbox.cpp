#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/cp1252.h"

namespace qve {
namespace {

MsgBoxHandler& Handler() {
  static MsgBoxHandler handler;
  return handler;
}

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int result;
};

std::vector<ButtonSpec> ButtonsOf(int style) {
  switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  if (Handler()) return Handler()(prompt, buttons, title);
  QMessageBox box(IconOf(buttons), title.empty() ? QApplication::applicationName() : FromBytes(title),
                  FromBytes(prompt), QMessageBox::NoButton, QApplication::activeWindow());
  const auto specs = ButtonsOf(buttons);
  const size_t defaultIndex = static_cast<size_t>((buttons >> 8) & 3);
  for (size_t i = 0; i < specs.size(); ++i) {
    box.addButton(specs[i].button);
    if (i == defaultIndex) box.setDefaultButton(specs[i].button);
  }
  const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& s : specs) {
    if (s.button == clicked) return s.result;
  }
  // Closed with Esc or the close box: Cancel where there is one, else the only answer.
  for (const auto& s : specs) {
    if (s.result == vbCancel) return vbCancel;
  }
  return specs.back().result;
}

void SetMsgBoxHandler(MsgBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace qve
