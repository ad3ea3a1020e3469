#pragma once
// Test entry: offscreen windows, the en_US locale, the crypto providers loaded.
#include <QApplication>
#include <QLocale>
#include <QtTest>

#include "support/test_env.h"

#define QVE_TEST_MAIN(TestObject)                                  \
  int main(int argc, char** argv) {                                \
    qveTestPrepareEnvironment();                                   \
    QApplication app(argc, argv);                                  \
    qveTestPrepareApplication();                                   \
    TestObject tc;                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                     \
    return QTest::qExec(&tc, argc, argv);                          \
  }
