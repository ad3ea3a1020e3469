#include "support/msgbox_script.h"

#include "platform/msgbox.h"

MsgBoxScript::MsgBoxScript() {
  qve::SetMsgBoxHandler([this](const std::string& prompt, int buttons, const std::string& title) {
    shown_.push_back(prompt);
    buttons_.push_back(buttons);
    if (!steps_.empty() && (prompt.find(steps_.front().fragment) != std::string::npos ||
                            title.find(steps_.front().fragment) != std::string::npos)) {
      const int answer = steps_.front().answer;
      steps_.pop_front();
      return answer;
    }
    unexpected_.push_back(prompt);
    const int kind = buttons & 7;
    return (kind == qve::vbOKOnly) ? int(qve::vbOK) : (kind == qve::vbYesNo ? int(qve::vbNo) : int(qve::vbCancel));
  });
}

MsgBoxScript::~MsgBoxScript() { qve::SetMsgBoxHandler(nullptr); }

MsgBoxScript& MsgBoxScript::expect(const std::string& fragment, int answer) {
  steps_.push_back({fragment, answer});
  return *this;
}

std::string MsgBoxScript::problems() const {
  std::string p;
  for (const auto& u : unexpected_) p += "unexpected message: \"" + u + "\"\n";
  for (const auto& s : steps_) p += "expected message not shown: \"" + s.fragment + "\"\n";
  return p;
}
