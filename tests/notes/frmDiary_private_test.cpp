// The diary inside the main window: opened from its section button while private records
// are shown, closed (the start screen shown) as soon as they are hidden, and not opened
// while they are hidden.
#include <QAction>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "notes/frmDiary.h"
#include "shell/Sections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CRY.h"
#include "store/LanguageUS.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

class frmDiary_private_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<FakeStore> store;
  std::unique_ptr<ShellWindows> shell;
  std::unique_ptr<MsgBoxScript> messages;
  std::unique_ptr<frmMDI> mdi;

  void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

 private slots:
  void init() {
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    file->openAsMain();
    LoadRandomKeyPool();
    Sections::CurrentSection = 0;
    Sections::ShowPrivate = false;
    Sections::RegisterSectionFactory(Sections::kDiary, [] { return new frmDiary; });
    store = std::make_unique<FakeStore>();
    shell = std::make_unique<ShellWindows>();
    SetShell(shell.get());
    messages = std::make_unique<MsgBoxScript>();
    mdi = std::make_unique<frmMDI>();
    store->testOpenResult = 0;
    store->recentPath = "/data/Work.qve";
    mdi->MDIForm_Load();
  }
  void cleanup() {
    mdi.reset();
    FlushDeletes();
    SetShell(nullptr);
    shell.reset();
    store.reset();
    QVE_VERIFY_SCRIPT(*messages);
    messages.reset();
    file.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void hidingPrivateRecordsClosesTheDiary() {
    Sections::ShowPrivate = true;
    mdi->HideShow();
    mdi->optSection(Sections::kDiary)->click();
    QVERIFY(mdi->ActiveSection<frmDiary>() != nullptr);
    QCOMPARE(int(Sections::CurrentSection), 13);
    mdi->Toolbar1Button("Lock")->trigger();
    FlushDeletes();
    QVERIFY(!Sections::ShowPrivate);
    QVERIFY(mdi->ActiveSection<frmDiary>() == nullptr);
    QCOMPARE(int(Sections::CurrentSection), 0);
  }

  void hiddenPrivateRecordsKeepTheDiaryShut() {
    store->showHiddenNotice = true;
    messages->expect(LanguageUS::GetText(143));
    mdi->optSection(Sections::kDiary)->click();
    QVERIFY(mdi->ActiveSection<frmDiary>() == nullptr);
    QCOMPARE(int(Sections::CurrentSection), 0);
  }
};

QVE_TEST_MAIN(frmDiary_private_test)
#include "frmDiary_private_test.moc"
