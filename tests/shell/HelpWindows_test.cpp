// The about box and the built-in browser, over a scripted web view, in a loaded main
// window.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/msgbox.h"
#include "shell/BrowserSettings.h"
#include "shell/Sections.h"
#include "shell/ShellWindows.h"
#include "shell/frmAbout.h"
#include "shell/frmBrowser.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/fake_webview.h"
#include "support/msgbox_script.h"
#include "support/recording_sections.h"
#include "support/test_main.h"

namespace {

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

void SetSetting(const QString& key, const QVariant& value) {
  QSettings settings("Zendrevo", "Quorvane");
  settings.setValue(key, value);
}

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class HelpWindows_test : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowOverFakeStore> main_;

  bool StartScreenShown() const {
    frmSplash* splash = main_->mdi->SplashWindow(false);
    return splash != nullptr && splash->isVisible() && Sections::CurrentSection == 0 &&
           main_->mdi->ActiveSectionWindow() == nullptr && main_->mdi->optSection(0)->isChecked() &&
           main_->mdi->mdiArea->activeSubWindow() != nullptr && main_->mdi->mdiArea->activeSubWindow()->widget() == splash;
  }

  frmAbout* OpenAbout() {
    main_->mdi->mnuHelpAbout->trigger();
    return main_->mdi->findChild<frmAbout*>();
  }

  frmBrowser* OpenBrowser() {
    main_->mdi->mnuHelpWebsite->trigger();
    return frmBrowser::Loaded();
  }

  FakeWebView* View() const { return FakeWebView::Last(); }

  void CloseBrowser(frmBrowser* browser) {
    qobject_cast<QMdiSubWindow*>(browser->parentWidget())->close();
    FlushDeletes();
  }

 private slots:
  void initTestCase() {
    RecordingSections::RegisterAll();
    FakeWebView::Install();
  }

  void init() {
    QSettings("Zendrevo", "Quorvane").clear();
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    main_ = std::make_unique<MainWindowOverFakeStore>(false);
    QVERIFY(main_->store->DatabaseOpen());
  }

  void cleanup() {
    const std::string problems = main_->messages->problems();
    main_.reset();
    QVERIFY2(problems.empty(), problems.c_str());
  }

  // --- the about box ---

  void aboutBoxShowsItsTexts() {
    frmAbout* about = OpenAbout();
    QVERIFY(about != nullptr);
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    QCOMPARE(about->windowTitle(), QString("About Quorvane"));
    QCOMPARE(about->lblTitle->text(), QString("Quorvane"));
    QVERIFY(about->lblTitle->font().bold());
    QCOMPARE(about->lblTitle->font().pointSize(), 12);
    QCOMPARE(about->lblVersion->text(), QString("Version 2.01"));
    QCOMPARE(about->lblDescription->text(),
             QString("Personal Information Manager (PIM) software storing information based on record-wise "
                     "encryption (RWE) in a database (QVE-file). Every single record is encrypted separately "
                     "using >65k different passwords and highest security encryption algorithms (128-256 bit "
                     "AES and Blowfish). No plain (decrypted) information will ever be stored on hard disk."));
    QCOMPARE(about->URLzendrevo->text(), QString("http://www.zendrevo.com"));
    QCOMPARE(about->cmdOK->text(), QString("OK"));
    QVERIFY(about->cmdOK->isDefault());
    QCOMPARE(about->cmdSysInfo->text(), QString("&System Info..."));
    // The description wraps inside its label rather than running past the box.
    QVERIFY(about->lblDescription->heightForWidth(about->lblDescription->width()) <= about->lblDescription->height());
  }

  void linkShowsTheConfiguredMakerAddress() {
    SetSetting("Maker/WebAddress", "https://maker.example/");
    frmAbout* about = OpenAbout();
    QCOMPARE(about->URLzendrevo->text(), QString("https://maker.example/"));
  }

  void linkUnderlinesUnderTheMouse() {
    frmAbout* about = OpenAbout();
    QVERIFY(!about->URLzendrevo->font().underline());
    about->URLzendrevo_MouseMove();
    QVERIFY(about->URLzendrevo->font().underline());
    about->Form_MouseMove();
    QVERIFY(!about->URLzendrevo->font().underline());
  }

  void okClosesTheBox() {
    QPointer<frmAbout> about = OpenAbout();
    QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    FlushDeletes();
    QVERIFY(about.isNull());
    QVERIFY(frmBrowser::Loaded() == nullptr);
  }

  void linkClosesTheBoxAndOpensTheBrowser() {
    QPointer<frmAbout> about = OpenAbout();
    QLabel* link = about->URLzendrevo;
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    FlushDeletes();
    QVERIFY(about.isNull());
    frmBrowser* browser = frmBrowser::Loaded();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->isVisible());
    QCOMPARE(View()->calls, QStringList{"Navigate http://www.zendrevo.com"});
  }

  void systemInfo_data() {
    QTest::addColumn<QString>("tool");  // "" none, else a name made under a temporary folder
    QTest::addColumn<bool>("started");
    QTest::newRow("none configured") << "" << false;
    QTest::newRow("missing program") << "missing" << false;
    QTest::newRow("not executable") << "plain" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("runnable program") << "tool" << true;
  }
  void systemInfo() {
    QFETCH(QString, tool);
    QFETCH(bool, started);
    QTemporaryDir folder;
    const QString marker = folder.filePath("ran");
    if (!tool.isEmpty()) {
      const QString path = folder.filePath(tool);
      if (tool == "folder") QDir().mkpath(path);
      if (tool == "plain" || tool == "tool") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        file.close();
        if (tool == "tool") file.setPermissions(file.permissions() | QFile::ExeOwner);
      }
      SetSetting("Tools/SystemInformation", path);
    }
    if (!started) main_->messages->expect(kUnavailable);
    frmAbout* about = OpenAbout();
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    QVE_VERIFY_SCRIPT(*main_->messages);
    if (started) QTRY_VERIFY(QFile::exists(marker));
    QVERIFY(about->isVisible());
  }

  // --- the browser ---

  void opensOnTheStartAddress_data() {
    QTest::addColumn<QVariant>("setting");  // invalid: absent
    QTest::addColumn<QString>("address");
    QTest::newRow("absent: the maker") << QVariant() << "http://www.zendrevo.com";
    QTest::newRow("configured") << QVariant("https://start.example/") << "https://start.example/";
  }
  void opensOnTheStartAddress() {
    QFETCH(QVariant, setting);
    QFETCH(QString, address);
    if (setting.isValid()) SetSetting("Browser/StartAddress", setting);
    frmMDI::SetMenuVisible(main_->mdi->mnuAddress, true);
    frmMDI::SetMenuVisible(main_->mdi->mnuBudget, true);
    frmBrowser* browser = OpenBrowser();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->isVisible());
    QCOMPARE(View()->calls, QStringList{"Navigate " + address});
    QCOMPARE(browser->cboAddress->currentText(), address);
    QCOMPARE(browser->cboAddress->count(), 1);
    QVERIFY(browser->timTimer->isActive());
    QCOMPARE(browser->timTimer->interval(), 5);
    for (QMenu* menu : {main_->mdi->mnuAddress, main_->mdi->mnuCalendar, main_->mdi->mnuMemo, main_->mdi->mnuTodo, main_->mdi->mnuBudget}) {
      QVERIFY2(!menu->menuAction()->isVisible(), qPrintable(menu->objectName()));
    }
  }

  void emptyStartAddressNavigatesNowhere() {
    SetSetting("Browser/StartAddress", "");
    frmBrowser* browser = OpenBrowser();
    QVERIFY(browser != nullptr);
    QVERIFY(View()->calls.isEmpty());
    QCOMPARE(browser->cboAddress->count(), 0);
    QCOMPARE(browser->cboAddress->currentText(), QString());
    QVERIFY(!browser->timTimer->isActive());
    QCOMPARE(browser->windowTitle(), QString());
  }

  void homeAndSearchAddressesAreSettings_data() {
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("search");
    QTest::newRow("absent") << false << "http://www.zendrevo.com" << "https://duckduckgo.com/";
    QTest::newRow("configured") << true << "https://home.example/" << "https://search.example/?q=";
  }
  void homeAndSearchAddressesAreSettings() {
    QFETCH(bool, configured);
    QFETCH(QString, home);
    QFETCH(QString, search);
    if (configured) {
      SetSetting("Browser/HomeAddress", home);
      SetSetting("Browser/SearchAddress", search);
    }
    OpenBrowser();
    QCOMPARE(View()->addresses.home, home);
    QCOMPARE(View()->addresses.search, search);
  }

  void enterNavigatesAndKeepsTheList() {
    frmBrowser* browser = OpenBrowser();
    View()->calls.clear();
    browser->timTimer->stop();
    QLineEdit* box = browser->cboAddress->lineEdit();
    box->selectAll();
    QTest::keyClicks(box, "https://typed.example/page");
    QVERIFY(View()->calls.isEmpty());
    QTest::keyClick(box, Qt::Key_Return);
    // Once: the box must not also report the key as a choice from its list.
    QCOMPARE(View()->calls, QStringList{"Navigate https://typed.example/page"});
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(View()->calls.size(), 2);
    QVERIFY(browser->timTimer->isActive());
    QCOMPARE(browser->cboAddress->count(), 1);
    QCOMPARE(browser->cboAddress->itemText(0), QString("http://www.zendrevo.com"));
  }

  void choosingTheListEntryNavigates() {
    frmBrowser* browser = OpenBrowser();
    View()->calls.clear();
    browser->cboAddress->setEditText("https://elsewhere.example/");
    browser->cboAddress->setCurrentIndex(0);
    emit browser->cboAddress->activated(0);
    QCOMPARE(View()->calls, QStringList{"Navigate http://www.zendrevo.com"});
  }

  void captionGoesFromWorkingToThePageName() {
    frmBrowser* browser = OpenBrowser();
    View()->busy = true;
    View()->locationName = "half loaded";
    browser->timTimer_Timer();
    QCOMPARE(browser->windowTitle(), QString("Working..."));
    QVERIFY(browser->timTimer->isActive());
    View()->busy = false;
    View()->locationName = "Zendrevo Home";
    // The running timer itself ends the wait.
    QTRY_COMPARE(browser->windowTitle(), QString("Zendrevo Home"));
    QVERIFY(!browser->timTimer->isActive());
  }

  void titleChangeSetsTheCaption() {
    frmBrowser* browser = OpenBrowser();
    browser->timTimer->stop();
    View()->ChangeTitle("A Later Title");
    QCOMPARE(browser->windowTitle(), QString("A Later Title"));
  }

  void toolbarButtons_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("call");
    QTest::newRow("Back") << "Back" << "GoBack";
    QTest::newRow("Forward") << "Forward" << "GoForward";
    QTest::newRow("Refresh") << "Refresh" << "Refresh";
    QTest::newRow("Home") << "Home" << "GoHome";
    QTest::newRow("Search") << "Search" << "GoSearch";
  }
  void toolbarButtons() {
    QFETCH(QString, key);
    QFETCH(QString, call);
    frmBrowser* browser = OpenBrowser();
    QStringList order;
    for (QAction* action : browser->tbToolBar->actions()) order << action->objectName();
    QCOMPARE(order, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
    QAction* button = browser->tbToolBar->findChild<QAction*>(key);
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), key);
    browser->timTimer->stop();
    View()->calls.clear();
    button->trigger();
    QCOMPARE(View()->calls, QStringList{call});
    QVERIFY(browser->timTimer->isActive());
  }

  void stopEndsTheWaitAtOnce() {
    frmBrowser* browser = OpenBrowser();
    View()->busy = true;
    View()->locationName = "Reached So Far";
    browser->timTimer_Timer();
    QCOMPARE(browser->windowTitle(), QString("Working..."));
    View()->calls.clear();
    browser->tbToolBar->findChild<QAction*>("Stop")->trigger();
    QCOMPARE(View()->calls, QStringList{"Stop"});
    QVERIFY(!browser->timTimer->isActive());
    QCOMPARE(browser->windowTitle(), QString("Reached So Far"));
  }

  void closingShowsTheStartScreen_data() {
    QTest::addColumn<int>("sectionBefore");  // open before the browser; 0: none
    QTest::addColumn<int>("sectionDuring");  // chosen while the browser is open; 0: none
    QTest::newRow("from the start screen") << 0 << 0;
    QTest::newRow("a section closes first") << 14 << 0;
    QTest::newRow("a section opened meanwhile") << 0 << 11;
  }
  void closingShowsTheStartScreen() {
    QFETCH(int, sectionBefore);
    QFETCH(int, sectionDuring);
    if (sectionBefore != 0) main_->mdi->optSection(static_cast<int16_t>(sectionBefore))->click();
    RecordingSections::Calls().clear();
    frmBrowser* browser = OpenBrowser();
    if (sectionBefore != 0) QVERIFY(RecordingSections::Calls() == std::vector<std::string>{"frmNotepad.Unload"});
    QCOMPARE(main_->mdi->mdiArea->activeSubWindow()->widget(), browser);
    if (sectionDuring != 0) {
      main_->mdi->optSection(static_cast<int16_t>(sectionDuring))->click();
      QVERIFY(main_->mdi->ActiveSectionWindow() != nullptr);
    }
    CloseBrowser(browser);
    QVERIFY(frmBrowser::Loaded() == nullptr);
    QVERIFY(StartScreenShown());
  }

  void showingAgainKeepsOneBrowser() {
    frmBrowser* browser = OpenBrowser();
    FakeWebView* view = View();
    QCOMPARE(OpenBrowser(), browser);
    QCOMPARE(View(), view);
    QCOMPARE(view->calls.size(), 1);
    int browsers = 0;
    for (QMdiSubWindow* sub : main_->mdi->mdiArea->subWindowList()) browsers += qobject_cast<frmBrowser*>(sub->widget()) != nullptr;
    QCOMPARE(browsers, 1);
  }

  void layoutFollowsTheWindowAndSurvivesATinyOne() {
    frmBrowser* browser = OpenBrowser();
    browser->parentWidget()->showNormal();
    browser->parentWidget()->resize(800, 600);
    QWidget* view = View()->Widget();
    QCOMPARE(browser->cboAddress->width(), browser->width() - 7);
    QCOMPARE(view->width(), browser->width() - 7);
    QCOMPARE(view->y() + view->height(), browser->height() - 7);
    QVERIFY(view->y() >= browser->picAddress->y() + browser->picAddress->height());
    const QSize kept = view->size();
    browser->resize(4, 4);
    browser->Form_Resize();
    QCOMPARE(view->size(), kept);
  }
};

QVE_TEST_MAIN(HelpWindows_test)
#include "HelpWindows_test.moc"
