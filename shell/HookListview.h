#pragma once
// A lock on a window that the user must not rearrange: while it is hooked, the columns
// of its header (a list view's, a table's, or a header itself) cannot be resized by
// dragging or double-clicking a divider, and no context menu of its own opens on it (the
// program's own menus still can). Code may still size the columns.
//
// One window at a time is hooked, as with a window procedure kept for one subclass:
// callers unhook a window before they hook another and before it goes. Hooking a second
// window releases the first; hooking the hooked window again, or unhooking a window that
// is not hooked, changes nothing.
class QObject;
class QWidget;

namespace HookListview {

void Hook(QWidget* window);
void Unhook(QWidget* window);
// The hooked window, or null.
QWidget* HookedWindow();

}  // namespace HookListview
