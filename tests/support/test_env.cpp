#include "support/test_env.h"

#include <QLocale>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/crypto.h"

void qveTestPrepareEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void qveTestPrepareApplication() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Settings and documents go to a throwaway place, never the developer's own.
  QStandardPaths::setTestModeEnabled(true);
  std::string error;
  if (!qve::crypto::LoadProviders(&error)) {
    std::fprintf(stderr, "The OpenSSL legacy provider could not be loaded: %s\n", error.c_str());
    std::abort();
  }
}
