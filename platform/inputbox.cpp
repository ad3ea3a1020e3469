#include "platform/inputbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>

#include "platform/cp1252.h"
#include "platform/modal.h"

namespace qve {

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  QPointer<QInputDialog> box = new QInputDialog(QApplication::activeWindow());
  box->setObjectName(kInputBoxName);
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(FromBytes(title));
  box->setLabelText(FromBytes(prompt));
  box->setTextValue(FromBytes(defaultText));
  RunModal(box);
  std::string answer;
  if (box) {
    if (box->result() == QDialog::Accepted) answer = ToBytes(box->textValue());
    delete box;
  }
  return answer;
}

}  // namespace qve
