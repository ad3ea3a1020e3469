#include "shell/frmSplash.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/FormLayout.h"
#include "shell/StoreAccess.h"
#include "store/dbPaths.h"

namespace {

constexpr int kFrameWidth = 6600;   // twips
constexpr int kFrameHeight = 4200;
constexpr int kCursorLeft = -300;

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent) {
  setObjectName("frmSplash");
  setWindowTitle("Start Screen");
  setAutoFillBackground(true);

  splashFrame = new QFrame(this);
  splashFrame->setObjectName("splashFrame");
  splashFrame->setFrameShape(QFrame::StyledPanel);
  splashFrame->resize(qve::TwipsToPixels(kFrameWidth), qve::TwipsToPixels(kFrameHeight));

  // The picture: the program's name on a dark panel.
  picture = new QLabel("Quorvane", splashFrame);
  picture->setObjectName("picture");
  picture->setAlignment(Qt::AlignCenter);
  QFont big = picture->font();
  big.setPointSize(28);
  big.setBold(true);
  picture->setFont(big);
  picture->setStyleSheet("background-color: #1f3b57; color: #f0f4f8;");
  FormLayout::PlaceTwips(picture, 240, 240, 6120, 2700);

  lblVersion = new QLabel("Version 2.001", splashFrame);
  lblVersion->setObjectName("lblVersion");
  FormLayout::PlaceTwips(lblVersion, 240, 3060, 3000, 285);

  lblDbName = new QLabel("DB Name:", splashFrame);
  lblDbName->setObjectName("lblDbName");
  FormLayout::PlaceTwips(lblDbName, 240, 3540, 1000, 285);

  txtDbName = new QLineEdit(splashFrame);
  txtDbName->setObjectName("txtDbName");
  txtDbName->setFrame(false);
  txtDbName->setReadOnly(true);
  txtDbName->setFocusPolicy(Qt::NoFocus);
  const int nameLeft = lblDbName->x() + lblDbName->width() + qve::TwipsToPixels(90);
  txtDbName->setGeometry(nameLeft, lblDbName->y(), splashFrame->width() - nameLeft - qve::TwipsToPixels(240),
                         lblDbName->height());
  txtDbName->hide();  // until the first resize

  // Keeps the focus off the name box; it sits just left of the window's edge.
  txtCursor = new QLineEdit(this);
  txtCursor->setObjectName("txtCursor");
  txtCursor->setFrame(false);
  txtCursor->setGeometry(qve::TwipsToPixels(kCursorLeft), 0, qve::TwipsToPixels(150), qve::TwipsToPixels(150));

  Form_Load();
}

void frmSplash::Form_Load() {
  const std::string path = Store()->CurrentDbPath();
  txtDbName->setText(path.empty() ? QString("No database open") : qve::PathToQString(db::SplitPath(path, false)));
}

void frmSplash::Form_Resize() {
  splashFrame->move((width() - splashFrame->width()) / 2, (height() - splashFrame->height()) / 2);
  txtDbName->show();
  txtCursor->move(qve::TwipsToPixels(kCursorLeft), txtCursor->y());
}

void frmSplash::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}
