// Start-up protections of the process: no core file, and logout signals that reach the
// exit routine through the event loop instead of ending the process at once.
#include <QtTest>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/processguard.h"
#include "support/test_main.h"

class processguard_test : public QObject {
  Q_OBJECT

 private slots:
  void coreDumpsOff() {
    // A child shows what a crash leaves: it raises its core limit as far as it may, turns
    // dumps off and aborts; no core may be written.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      rlimit most{};
      getrlimit(RLIMIT_CORE, &most);
      most.rlim_cur = most.rlim_max;
      setrlimit(RLIMIT_CORE, &most);
      prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
      const bool ok = qve::DisableCoreDumps();
      rlimit after{};
      getrlimit(RLIMIT_CORE, &after);
      if (!ok || after.rlim_cur != 0 || after.rlim_max != 0 || prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) _exit(3);
      std::signal(SIGABRT, SIG_DFL);
      abort();
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status), "the child reported a limit or flag left on");
    QCOMPARE(WTERMSIG(status), SIGABRT);
    QVERIFY(!WCOREDUMP(status));
  }

  void logoutSignalsReachTheEventLoop_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
  }
  void logoutSignalsReachTheEventLoop() {
    QFETCH(int, signalNumber);
    int runs = 0;
    qve::RouteTerminationSignals([&] { ++runs; });
    QCOMPARE(raise(signalNumber), 0);  // without the routing this ends the test process
    QCOMPARE(runs, 0);                 // nothing runs inside the signal handler itself
    QTRY_COMPARE(runs, 1);
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);  // one signal, one run
    qve::RouteTerminationSignals(nullptr);
  }
};

QVE_TEST_MAIN(processguard_test)
#include "processguard_test.moc"
