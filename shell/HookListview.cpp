#include "shell/HookListview.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <vector>

namespace HookListview {
namespace {

// The column header whose dividers the lock holds, if the window has one.
QHeaderView* ColumnHeaderOf(QWidget* window) {
  if (auto* header = qobject_cast<QHeaderView*>(window)) return header;
  if (auto* tree = qobject_cast<QTreeView*>(window)) return tree->header();
  if (auto* table = qobject_cast<QTableView*>(window)) return table->horizontalHeader();
  return nullptr;
}

// The subclass: swallows context-menu requests of the window (and of its viewport, where
// a scroll area's mouse events arrive) and keeps the sections that the user could resize
// fixed, giving them back their mode when released.
class WindowProc : public QObject {
 public:
  void Attach(QWidget* window) {
    window_ = window;
    window->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) {
      viewport_ = area->viewport();
      viewport_->installEventFilter(this);
    }
    header_ = ColumnHeaderOf(window);
    if (header_) {
      FixSections();
      // Columns added while hooked are held too.
      sectionsAdded_ = connect(header_, &QHeaderView::sectionCountChanged, this, [this] { FixSections(); });
    }
  }

  void Release() {
    if (window_) window_->removeEventFilter(this);
    if (viewport_) viewport_->removeEventFilter(this);
    disconnect(sectionsAdded_);
    if (header_) {
      for (int section : fixed_) {
        if (section < header_->count() && header_->sectionResizeMode(section) == QHeaderView::Fixed) {
          header_->setSectionResizeMode(section, QHeaderView::Interactive);
        }
      }
    }
    fixed_.clear();
    window_ = nullptr;
    viewport_ = nullptr;
    header_ = nullptr;
  }

  QWidget* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu && (watched == window_ || watched == viewport_)) {
      event->accept();
      return true;
    }
    return false;
  }

 private:
  void FixSections() {
    for (int section = 0; section < header_->count(); ++section) {
      if (header_->sectionResizeMode(section) == QHeaderView::Interactive) {
        header_->setSectionResizeMode(section, QHeaderView::Fixed);
        fixed_.push_back(section);
      }
    }
  }

  QPointer<QWidget> window_;
  QPointer<QWidget> viewport_;
  QPointer<QHeaderView> header_;
  QMetaObject::Connection sectionsAdded_;
  std::vector<int> fixed_;  // the sections that were Interactive before the hook
};

WindowProc& Kept() {
  static WindowProc proc;
  return proc;
}

}  // namespace

void Hook(QWidget* window) {
  if (window == nullptr || Kept().window() == window) return;
  Kept().Release();
  Kept().Attach(window);
}

void Unhook(QWidget* window) {
  if (window != nullptr && Kept().window() == window) Kept().Release();
}

QWidget* HookedWindow() { return Kept().window(); }

}  // namespace HookListview
