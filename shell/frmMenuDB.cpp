#include "shell/frmMenuDB.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/FormLayout.h"
#include "shell/StoreAccess.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kWidth = 4500;  // twips
constexpr int kHeight = 3300;
constexpr int kButtonLeft = 900;
constexpr int kButtonWidth = 2700;
constexpr int kButtonHeight = 495;
constexpr int32_t kDialogCancelled = 32755;
constexpr int kMsgOpeningUnsuccessful = 97;

QPointer<QWidget> g_owner;
std::function<void(bool)> g_outlookBarEnabled;

void OutlookBarEnabled(bool enabled) {
  if (g_owner && g_outlookBarEnabled) g_outlookBarEnabled(enabled);
}

}  // namespace

frmMenuDB::frmMenuDB(QWidget* parent) : QDialog(parent) {
  setObjectName("frmMenuDB");
  setWindowTitle("DB menu");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(qve::TwipsToPixels(kWidth), qve::TwipsToPixels(kHeight));

  cmdNewDB = new QPushButton("Create &New DB", this);
  cmdNewDB->setObjectName("cmdNewDB");
  cmdOldDB = new QPushButton("&Open Existing DB", this);
  cmdOldDB->setObjectName("cmdOldDB");
  cmdCancel = new QPushButton("E&xit", this);
  cmdCancel->setObjectName("cmdCancel");
  int top = 600;
  for (QPushButton* button : {cmdNewDB, cmdOldDB, cmdCancel}) {
    button->setAutoDefault(false);
    FormLayout::PlaceTwips(button, kButtonLeft, top, kButtonWidth, kButtonHeight);
    top += 750;
  }
  connect(cmdNewDB, &QPushButton::clicked, this, &frmMenuDB::cmdNewDB_Click);
  connect(cmdOldDB, &QPushButton::clicked, this, &frmMenuDB::cmdOldDB_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmMenuDB::cmdCancel_Click);

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void frmMenuDB::SetOwner(QWidget* owner, std::function<void(bool)> outlookBarEnabled) {
  g_owner = owner;
  g_outlookBarEnabled = owner ? std::move(outlookBarEnabled) : nullptr;
}

void frmMenuDB::ShowChooser() {
  frmMenuDB chooser(g_owner.data());
  qve::RunModal(&chooser);
}

void frmMenuDB::cmdNewDB_Click() {
  hide();
  if (Store()->CreateNewDatabase() != 0) ShowChooser();
}

void frmMenuDB::cmdOldDB_Click() {
  StoreAccess* store = Store();
  OutlookBarEnabled(false);
  hide();
  const std::string previousPath = store->CurrentDbPath();
  const int32_t r = store->ChooseDatabaseFile();
  if (r != 0) {
    // A file that does not open while another was current: the caller goes on.
    if (!previousPath.empty() && r != kDialogCancelled) return;
    ShowChooser();
  } else if (store->OpenExistingDatabase() != 0) {
    ShowChooser();
  }
  if (!store->DatabaseOpen()) {
    qve::MsgBox(LanguageUS::GetText(kMsgOpeningUnsuccessful), qve::vbOKOnly);
    store->ExitProgram();
    return;
  }
  OutlookBarEnabled(true);
}

void frmMenuDB::cmdCancel_Click() {
  hide();
  if (!Store()->DatabaseOpen()) Store()->ExitProgram();
}

void frmMenuDB::paintEvent(QPaintEvent* event) {
  // The picture behind the buttons.
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor("#1f3b57"));
  gradient.setColorAt(1, QColor("#5b7fa3"));
  painter.fillRect(rect(), gradient);
  QDialog::paintEvent(event);
}
