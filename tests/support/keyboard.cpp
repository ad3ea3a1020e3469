#include "support/keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

Qt::Key UsKeyOf(QChar c, bool* shift) {
  static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
  const char16_t u = c.unicode();
  *shift = (u >= 'A' && u <= 'Z') || shifted.contains(c);
  if (u >= 'a' && u <= 'z') return static_cast<Qt::Key>(Qt::Key_A + (u - 'a'));
  // Every other printable ASCII character has the Qt key of its own code.
  return static_cast<Qt::Key>(u);
}

void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}

void TypeText(QWidget* window, const QString& text) {
  for (const QChar c : text) {
    bool shift = false;
    const Qt::Key key = UsKeyOf(c, &shift);
    PressKey(window, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}
