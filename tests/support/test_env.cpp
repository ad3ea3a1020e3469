#include "support/test_env.h"

#include <QLocale>
#include <QStandardPaths>
#include <cstdlib>

void qveTestPrepareEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void qveTestPrepareApplication() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Settings and documents go to a throwaway place, never the developer's own.
  QStandardPaths::setTestModeEnabled(true);
}
