// Twips to pixels: 15 twips a pixel, rounded to the nearest pixel.
#include <QtTest>

#include "platform/twips.h"
#include "support/test_main.h"

class twips_test : public QObject {
  Q_OBJECT

 private slots:
  void toPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("main window width") << 12300 << 820;
    QTest::newRow("below half") << 7 << 0;
    QTest::newRow("above half") << 8 << 1;
    QTest::newRow("negative below half") << -7 << 0;
    QTest::newRow("negative above half") << -8 << -1;
    QTest::newRow("off-screen left") << -300 << -20;
  }
  void toPixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(qve::TwipsToPixels(twips), pixels);
  }
};

QVE_TEST_MAIN(twips_test)
#include "twips_test.moc"
