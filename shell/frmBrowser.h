#pragma once
// The built-in browser: a child window of the main window with a toolbar, an address box
// and a web view. It opens on the start address (a setting); its caption reads
// "Working..." while a page loads and the page's name afterwards. Closing it returns the
// main window to the start screen.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/webview.h"

class QComboBox;
class QTimer;
class QToolBar;

class frmBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit frmBrowser(QWidget* parent = nullptr);
  ~frmBrowser() override;

  // Loads the browser into the main window (once) and shows it; null without a main
  // window.
  static frmBrowser* ShowInMainWindow();
  // The loaded browser, else null.
  static frmBrowser* Loaded();

  // The polling interval of timTimer in milliseconds.
  static constexpr int kTimerInterval = 5;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Load();
  void Form_Resize();
  void cboAddress_Click();     // an entry of the list chosen
  void cboAddress_KeyEnter();  // Enter in the box
  void tbToolBar_ButtonClick(const QString& key);
  void timTimer_Timer();
  void brwWebBrowser_TitleChange();

  QToolBar* tbToolBar;
  QWidget* picAddress;
  QComboBox* cboAddress;
  std::unique_ptr<qve::WebView> brwWebBrowser;
  QTimer* timTimer;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void NavigateTo(const QString& address);
  void ShowLocationName();
};
