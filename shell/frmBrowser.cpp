#include "shell/frmBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/twips.h"
#include "shell/BrowserSettings.h"
#include "shell/Sections.h"
#include "shell/frmMDI.h"

namespace {

QPointer<frmBrowser> g_loaded;

struct ToolButton {
  const char* key;
  QStyle::StandardPixmap icon;
};
constexpr ToolButton kToolButtons[] = {
    {"Back", QStyle::SP_ArrowBack},         {"Forward", QStyle::SP_ArrowForward},
    {"Stop", QStyle::SP_BrowserStop},       {"Refresh", QStyle::SP_BrowserReload},
    {"Home", QStyle::SP_DirHomeIcon},       {"Search", QStyle::SP_FileDialogContentsView},
};

const int kMargin = qve::TwipsToPixels(100);

}  // namespace

frmBrowser::frmBrowser(QWidget* parent)
    : QWidget(parent),
      tbToolBar(new QToolBar(this)),
      picAddress(new QWidget(this)),
      cboAddress(new QComboBox(picAddress)),
      brwWebBrowser(qve::CreateWebView({BrowserSettings::HomeAddress(), BrowserSettings::SearchAddress()})),
      timTimer(new QTimer(this)) {
  setObjectName("frmBrowser");
  for (const ToolButton& button : kToolButtons) {
    const QString key = QString::fromLatin1(button.key);
    QAction* action = tbToolBar->addAction(style()->standardIcon(button.icon), key);
    action->setObjectName(key);
    action->setToolTip(key);
    connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
  }
  tbToolBar->setMovable(false);

  cboAddress->setEditable(true);
  // Navigation never extends the list: it holds the start address only.
  cboAddress->setInsertPolicy(QComboBox::NoInsert);
  connect(cboAddress, &QComboBox::activated, this, [this](int) { cboAddress_Click(); });
  // Enter is taken before the box sees it: the box would also report it as a choice.
  cboAddress->lineEdit()->installEventFilter(this);

  QWidget* view = brwWebBrowser->Widget();
  view->setParent(this);
  brwWebBrowser->TitleChanged = [this] { brwWebBrowser_TitleChange(); };

  timTimer->setInterval(kTimerInterval);
  connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
  resize(qve::TwipsToPixels(9000), qve::TwipsToPixels(6000));
}

frmBrowser::~frmBrowser() {
  // The view's notices must not reach a window that is going.
  if (brwWebBrowser) brwWebBrowser->TitleChanged = nullptr;
}

frmBrowser* frmBrowser::Loaded() { return g_loaded; }

frmBrowser* frmBrowser::ShowInMainWindow() {
  frmMDI* mdi = frmMDI::Instance();
  if (mdi == nullptr) return nullptr;
  if (g_loaded) {
    // A browser that is loaded already is only brought forward.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(g_loaded->parentWidget())) {
      sub->showMaximized();
      mdi->mdiArea->setActiveSubWindow(sub);
    }
    return g_loaded;
  }
  auto* browser = new frmBrowser;
  g_loaded = browser;
  QMdiSubWindow* sub = mdi->mdiArea->addSubWindow(browser);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->showMaximized();
  mdi->mdiArea->setActiveSubWindow(sub);
  browser->Form_Load();
  return browser;
}

void frmBrowser::Form_Load() {
  if (frmMDI* mdi = frmMDI::Instance()) {
    for (QMenu* menu : {mdi->mnuAddress, mdi->mnuCalendar, mdi->mnuMemo, mdi->mnuTodo, mdi->mnuBudget}) {
      frmMDI::SetMenuVisible(menu, false);
    }
  }
  Form_Resize();
  const QString start = BrowserSettings::StartAddress();
  if (start.isEmpty()) return;
  cboAddress->clear();
  cboAddress->addItem(start);
  cboAddress->setCurrentIndex(0);
  NavigateTo(start);
}

void frmBrowser::Form_Resize() {
  const int toolbarHeight = tbToolBar->sizeHint().height();
  tbToolBar->setGeometry(0, 0, width(), toolbarHeight);
  const int boxHeight = cboAddress->sizeHint().height();
  const int stripHeight = boxHeight + 2 * qve::TwipsToPixels(60);
  picAddress->setGeometry(0, toolbarHeight, width(), stripHeight);

  // Below the margins (a minimised window) the controls keep the sizes they have.
  const int boxWidth = width() - kMargin;
  const int viewHeight = height() - (picAddress->y() + picAddress->height()) - kMargin;
  if (boxWidth > 0) {
    cboAddress->setGeometry(qve::TwipsToPixels(50), qve::TwipsToPixels(60), boxWidth, boxHeight);
  }
  QWidget* view = brwWebBrowser->Widget();
  const int viewWidth = boxWidth;
  const int viewTop = picAddress->y() + picAddress->height();
  if (viewWidth > 0 && viewHeight > 0) {
    view->setGeometry(qve::TwipsToPixels(45), viewTop, viewWidth, viewHeight);
  } else {
    view->move(qve::TwipsToPixels(45), viewTop);
  }
}

void frmBrowser::cboAddress_Click() { NavigateTo(cboAddress->currentText()); }

void frmBrowser::cboAddress_KeyEnter() { NavigateTo(cboAddress->currentText()); }

void frmBrowser::NavigateTo(const QString& address) {
  timTimer->start();
  brwWebBrowser->Navigate(address);
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key) {
  timTimer->start();
  if (key == "Back") {
    brwWebBrowser->GoBack();
  } else if (key == "Forward") {
    brwWebBrowser->GoForward();
  } else if (key == "Refresh") {
    brwWebBrowser->Refresh();
  } else if (key == "Home") {
    brwWebBrowser->GoHome();
  } else if (key == "Search") {
    brwWebBrowser->GoSearch();
  } else if (key == "Stop") {
    timTimer->stop();
    brwWebBrowser->Stop();
    ShowLocationName();
  }
}

void frmBrowser::timTimer_Timer() {
  if (brwWebBrowser->Busy()) {
    setWindowTitle(QStringLiteral("Working..."));
    return;
  }
  timTimer->stop();
  ShowLocationName();
}

void frmBrowser::brwWebBrowser_TitleChange() { ShowLocationName(); }

void frmBrowser::ShowLocationName() { setWindowTitle(brwWebBrowser->LocationName()); }

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cboAddress->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      cboAddress_KeyEnter();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmBrowser::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  timTimer->stop();
  if (g_loaded == this) g_loaded = nullptr;
  // The main window goes back to the start screen, also when its button is selected.
  frmMDI* mdi = frmMDI::Instance();
  if (mdi == nullptr) return;
  QToolButton* startButton = mdi->optSection(Sections::kStartScreen);
  if (startButton != nullptr && startButton->isChecked()) {
    mdi->optSection_Click(Sections::kStartScreen);
  } else {
    mdi->SelectOptSection(Sections::kStartScreen);
  }
}
