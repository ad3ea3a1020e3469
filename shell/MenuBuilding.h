#pragma once
// Small helpers for building menus whose items tests and code find by object name.
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;

namespace MenuBuilding {

// An item with its object name, caption and shortcut.
QAction* Item(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {});
// A submenu; its menu and its action both carry the name.
QMenu* SubMenu(QMenu* parent, const QString& name, const QString& caption);
QAction* Separator(QMenu* menu, bool visible = true, const QString& name = {});
// The name of one item of a control array: "name(index)".
QString Indexed(const char* name, int index);

}  // namespace MenuBuilding
