#include "shell/MenuBuilding.h"

#include <QAction>
#include <QMenu>

namespace MenuBuilding {

QAction* Item(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

QMenu* SubMenu(QMenu* parent, const QString& name, const QString& caption) {
  QMenu* menu = parent->addMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* Separator(QMenu* menu, bool visible, const QString& name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(name);
  separator->setVisible(visible);
  return separator;
}

QString Indexed(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

}  // namespace MenuBuilding
