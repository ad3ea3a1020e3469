// Splitting paths into folder and file name, with either separator.
#include <QtTest>
#include <string>

#include "store/dbPaths.h"
#include "support/test_main.h"

class dbPaths_test : public QObject {
  Q_OBJECT

 private slots:
  void splitPath_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("Windows path") << QByteArray("C:\\Users\\me\\Documents\\Quorvane\\PersonalData.qve")
                                  << QByteArray("C:\\Users\\me\\Documents\\Quorvane") << QByteArray("PersonalData.qve");
    QTest::newRow("Linux path") << QByteArray("/home/me/Documents/Quorvane/PersonalData.qve")
                                << QByteArray("/home/me/Documents/Quorvane") << QByteArray("PersonalData.qve");
    QTest::newRow("mixed, slash last") << QByteArray("C:\\data/old.qve") << QByteArray("C:\\data") << QByteArray("old.qve");
    QTest::newRow("mixed, backslash last") << QByteArray("/mnt/c/data\\old.qve") << QByteArray("/mnt/c/data") << QByteArray("old.qve");
    QTest::newRow("ends in separator") << QByteArray("C:\\Quorvane\\") << QByteArray("C:\\Quorvane") << QByteArray("");
    QTest::newRow("in the root") << QByteArray("/PersonalData.qve") << QByteArray("") << QByteArray("PersonalData.qve");
    QTest::newRow("no separator") << QByteArray("PersonalData.qve") << QByteArray("") << QByteArray("PersonalData.qve");
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("");
    QTest::newRow("non-ASCII name") << QByteArray("/home/j\xFCrgen/Daten.qve") << QByteArray("/home/j\xFCrgen") << QByteArray("Daten.qve");
  }
  void splitPath() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, file);
    QCOMPARE(db::SplitPath(path.toStdString(), true), folder.toStdString());
    QCOMPARE(db::SplitPath(path.toStdString(), false), file.toStdString());
  }
};

QVE_TEST_MAIN(dbPaths_test)
#include "dbPaths_test.moc"
