// The registry values kept in the program's settings.
#include <QSettings>

#include "store/Registry.h"
#include "support/test_main.h"

class RegistryTest : public QObject {
  Q_OBJECT

  static QSettings Settings() { return QSettings("Zendrevo", "Quorvane"); }

 private slots:
  void cleanup() {
    QSettings s = Settings();
    for (const char* group : {"MostRecentFiles", "User", "BackupPath", "Deep"}) s.remove(group);
  }

  void valuePathsBecomeSettingsKeys_data() {
    QTest::addColumn<QString>("valuePath");
    QTest::addColumn<QString>("key");
    QTest::newRow("recent file") << "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\MostRecentFiles\\1"
                                 << "MostRecentFiles/1";
    QTest::newRow("last user") << "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\User\\LastUser" << "User/LastUser";
    QTest::newRow("backup path") << "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\BackupPath" << "BackupPath";
    QTest::newRow("root key in other case") << "hkey_current_user\\software\\Zendrevo\\Quorvane\\Deep\\A\\B" << "Deep/A/B";
  }
  void valuePathsBecomeSettingsKeys() {
    QFETCH(QString, valuePath);
    QFETCH(QString, key);
    const std::string path = valuePath.toStdString();
    Registry::WriteRegistryValue(path, "C:\\Data\\M\xfcller.qve");
    QCOMPARE(Settings().value(key).toString(), QString::fromUtf8("C:\\Data\\M\xc3\xbcller.qve"));
    QCOMPARE(Registry::ReadRegistryValue(path), std::string("C:\\Data\\M\xfcller.qve"));
  }

  void missingValueReadsEmpty() {
    QCOMPARE(Registry::ReadRegistryValue("HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\User\\LastUser"),
             std::string());
  }

  void pathsOutsideTheUsersSoftwareKeyAreIgnored_data() {
    QTest::addColumn<QString>("valuePath");
    QTest::newRow("another root") << "HKEY_LOCAL_MACHINE\\Software\\Zendrevo\\Quorvane\\User\\LastUser";
    QTest::newRow("no value name") << "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane";
    QTest::newRow("empty part") << "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\User\\";
    QTest::newRow("slash in a name") << "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\User/LastUser";
    QTest::newRow("empty") << "";
  }
  void pathsOutsideTheUsersSoftwareKeyAreIgnored() {
    QFETCH(QString, valuePath);
    const std::string path = valuePath.toStdString();
    Registry::WriteRegistryValue(path, "x");
    QCOMPARE(Registry::ReadRegistryValue(path), std::string());
    QVERIFY(!Settings().contains("User/LastUser"));
  }
};

QVE_TEST_MAIN(RegistryTest)
#include "Registry_test.moc"
