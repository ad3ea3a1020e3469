// Opening addresses with the desktop: only web, mail and telephone addresses go out.
#include <QtTest>
#include <vector>

#include "platform/shellopen.h"
#include "support/test_main.h"

class shellopen_test : public QObject {
  Q_OBJECT

  std::vector<QUrl> opened;

 private slots:
  void init() {
    opened.clear();
    qve::SetOpenUrlHandler([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }
  void cleanup() { qve::SetOpenUrlHandler(nullptr); }

  void openUrl_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("web") << QByteArray("http://www.zendrevo.com") << true;
    QTest::newRow("secure web") << QByteArray("https://www.zendrevo.com/help") << true;
    QTest::newRow("capital scheme") << QByteArray("HTTP://www.zendrevo.com") << true;
    QTest::newRow("blanks around") << QByteArray("  http://www.zendrevo.com ") << true;
    QTest::newRow("mail") << QByteArray("mailto:ann@example.com") << true;
    QTest::newRow("telephone") << QByteArray("tel:+49301234567") << true;
    QTest::newRow("a file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("a program") << QByteArray("/usr/bin/xterm") << false;
    QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("web without host") << QByteArray("http://") << false;
    QTest::newRow("mail without address") << QByteArray("mailto:") << false;
    QTest::newRow("no scheme") << QByteArray("www.zendrevo.com") << false;
    QTest::newRow("empty") << QByteArray("") << false;
  }
  void openUrl() {
    QFETCH(QByteArray, address);
    QFETCH(bool, handedOn);
    QCOMPARE(qve::OpenUrl(address.toStdString()), handedOn);
    QCOMPARE(opened.size(), size_t(handedOn ? 1 : 0));
  }

  // Windows-1252 bytes reach the desktop as their characters.
  void windows1252Address() {
    QVERIFY(qve::OpenUrl("http://www.m\xFC" "ller.de/"));
    QCOMPARE(opened.at(0).host(), QString::fromUtf8("www.m\xC3\xBCller.de"));
  }
};

QVE_TEST_MAIN(shellopen_test)
#include "shellopen_test.moc"
