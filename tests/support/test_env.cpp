#include "support/test_env.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/crypto.h"
#include "platform/webview.h"

void qveTestPrepareEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void qveTestPrepareApplication() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Settings and documents go to a throwaway place, never the developer's own.
  QStandardPaths::setTestModeEnabled(true);
  // Each test program has settings of its own, inside the throwaway place, so programs
  // running side by side do not see each other's values.
  const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QDir().mkpath(configFolder);
  static QTemporaryDir settingsFolder(configFolder + "/settings-XXXXXX");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  // No test loads the real web engine; those that drive the browser install a fake.
  qve::SetWebViewFactory([](const qve::WebViewAddresses&) { return qve::CreateUnavailableWebView(); });
  std::string error;
  if (!qve::crypto::LoadProviders(&error)) {
    std::fprintf(stderr, "The OpenSSL legacy provider could not be loaded: %s\n", error.c_str());
    std::abort();
  }
}
