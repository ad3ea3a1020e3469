#include "platform/modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace qve {
namespace {

ModalDriver& Driver() {
  static ModalDriver driver;
  return driver;
}

// Ends a local event loop when the watched form is hidden or destroyed.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget* form, QEventLoop* loop) : loop_(loop) { form->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

}  // namespace

void RunModal(QWidget* form) {
  if (Driver()) {
    QPointer<QWidget> guard(form);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    Driver()(form);
    if (guard && guard->isVisible()) guard->hide();
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(form)) {
    dialog->exec();
    return;
  }
  QPointer<QWidget> guard(form);
  QEventLoop loop;
  HideWatcher watcher(form, &loop);
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
  if (guard && guard->isVisible()) loop.exec();
}

void SetModalDriver(ModalDriver driver) { Driver() = std::move(driver); }

}  // namespace qve
