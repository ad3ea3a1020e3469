// The diary inside the main window: opened from its section button while private records
// are shown, closed (the start screen shown) as soon as they are hidden, and not opened
// while they are hidden.
#include <QAction>
#include <QLabel>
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
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

class frmDiary_private_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<MainWindowOverFakeStore> main_;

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
    main_ = std::make_unique<MainWindowOverFakeStore>(false);
  }
  void cleanup() {
    const std::string problems = main_->messages->problems();
    main_.reset();
    QVERIFY2(problems.empty(), problems.c_str());
    file.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void hidingPrivateRecordsClosesTheDiary() {
    Sections::ShowPrivate = true;
    main_->mdi->HideShow();
    main_->mdi->optSection(Sections::kDiary)->click();
    QVERIFY(main_->mdi->ActiveSection<frmDiary>() != nullptr);
    QCOMPARE(int(Sections::CurrentSection), 13);
    main_->mdi->Toolbar1Button("Lock")->trigger();
    FlushDeletes();
    QVERIFY(!Sections::ShowPrivate);
    QVERIFY(main_->mdi->ActiveSection<frmDiary>() == nullptr);
    QCOMPARE(int(Sections::CurrentSection), 0);
  }

  void hiddenPrivateRecordsKeepTheDiaryShut() {
    main_->store->showHiddenNotice = true;
    main_->messages->expect(LanguageUS::GetText(143));
    main_->mdi->optSection(Sections::kDiary)->click();
    QVERIFY(main_->mdi->ActiveSection<frmDiary>() == nullptr);
    QCOMPARE(int(Sections::CurrentSection), 0);
  }
  // A main window narrower than 656 pixels leaves the panels where they are on resizing;
  // a wide one lays them out again.
  void narrowMainWindowKeepsThePanels() {
    Sections::ShowPrivate = true;
    main_->mdi->HideShow();
    main_->mdi->optSection(Sections::kDiary)->click();
    frmDiary* w = main_->mdi->ActiveSection<frmDiary>();
    QVERIFY(w != nullptr);
    main_->mdi->resize(600, 700);
    QVERIFY(main_->mdi->width() < 656);
    w->resize(900, 700);
    const QRect before = w->txtMargin[0]->geometry();
    w->resize(1100, 700);
    QCOMPARE(w->txtMargin[0]->geometry(), before);
    main_->mdi->resize(1000, 700);
    w->resize(1300, 700);
    QVERIFY(w->txtMargin[0]->geometry() != before);
  }
};

QVE_TEST_MAIN(frmDiary_private_test)
#include "frmDiary_private_test.moc"
