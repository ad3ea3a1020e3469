#pragma once
// The open tasks beside the calendar's day and week views: every category, the most
// pressing first (overdue, then by priority, then by due date), with the description as
// the tip of each entry. A double click opens the task in the To Do section. The
// calendar window holds it as its TodoList and places it.
#include <QTreeWidget>
#include <cstdint>
#include <optional>

class CalendarTodoList : public QTreeWidget {
  Q_OBJECT

 public:
  // Designed place and size in the calendar window, twips.
  static constexpr int kLeft = 7920;
  static constexpr int kTop = 3060;
  static constexpr int kWidth = 3060;
  static constexpr int kHeight = 2025;
  static constexpr int kSortKeyColumn = 3;

  explicit CalendarTodoList(QWidget* parent = nullptr);

  // Fills the list with the open tasks (private ones only while they are shown).
  void LoadTodoList();
  // The double click: switches to the To Do section and edits the selected task there.
  // The list's own window is unloaded by the switch.
  void TodoList_DblClick();
  // The tip of the entry under the point (viewport pixels).
  void TodoList_MouseMove(const QPoint& pos);

  // Opens the task of that key in the To Do section, searching its first n entries; the
  // editor opens only when the section really opened (a refused PIN opens nothing).
  static void OpenInTodoSection(std::optional<int32_t> key, int n);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
