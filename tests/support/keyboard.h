#pragma once
// Typing in tests as a person would on the US layout: through the window system's path
// (the window first, then its focused widget), Shift held for capitals and the shifted
// symbols.
#include <QString>
#include <Qt>

class QWidget;

// The key that types c, and whether it needs Shift.
Qt::Key UsKeyOf(QChar c, bool* shift);
// Presses and releases the key of each character in the window.
void TypeText(QWidget* window, const QString& text);
// Presses and releases one key in the window.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Shows the window and makes it the active window; false when it did not become active.
bool ShowActive(QWidget* window);
