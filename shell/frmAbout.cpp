#include "shell/frmAbout.h"

#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSettings>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/frmBrowser.h"
#include "store/LanguageUS.h"

namespace {

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

// The banner across the top: the product's colours in a band, drawn rather than loaded.
QPixmap Banner(int width, int height) {
  QPixmap picture(width, height);
  QPainter painter(&picture);
  QLinearGradient band(0, 0, width, 0);
  band.setColorAt(0, QColor(0x10, 0x28, 0x60));
  band.setColorAt(1, QColor(0x40, 0x80, 0xC0));
  painter.fillRect(picture.rect(), band);
  return picture;
}

void SetUnderline(QLabel* label, bool underline) {
  QFont font = label->font();
  if (font.underline() == underline) return;
  font.setUnderline(underline);
  label->setFont(font);
}

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, colour);
  w->setPalette(palette);
}

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)),
      lblTitle(new QLabel(this)),
      lblVersion(new QLabel(this)),
      lblDescription(new QLabel(this)),
      Line1(new QFrame(this)),
      URLzendrevo(new QLabel(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(qve::TwipsToPixels(6300), qve::TwipsToPixels(4725));
  setMouseTracking(true);

  // The background in the menu-text colour, the texts in the menu colour.
  const QColor background = palette().color(QPalette::WindowText);
  const QColor text = palette().color(QPalette::Window);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background);
  colours.setColor(QPalette::WindowText, text);
  setPalette(colours);
  setAutoFillBackground(true);

  PlaceTwips(Image1, 0, 0, 6300, 900);
  Image1->setScaledContents(true);
  Image1->setPixmap(Banner(Image1->width(), Image1->height()));

  PlaceTwips(lblTitle, 240, 1020, 5800, 360);
  lblTitle->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
  PlaceTwips(lblVersion, 240, 1380, 5800, 285);
  PlaceTwips(lblDescription, 240, 1740, 5820, 1500);
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescription->setText(QStringLiteral(
      "Personal Information Manager (PIM) software storing information based on record-wise encryption (RWE) "
      "in a database (QVE-file). Every single record is encrypted separately using >65k different passwords "
      "and highest security encryption algorithms (128-256 bit AES and Blowfish). No plain (decrypted) "
      "information will ever be stored on hard disk."));

  PlaceTwips(Line1, 240, 3330, 5820, 30);
  Line1->setFrameShape(QFrame::NoFrame);
  Line1->setFixedHeight(2);
  Line1->setAutoFillBackground(true);
  QPalette white = Line1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Line1->setPalette(white);

  PlaceTwips(URLzendrevo, 240, 3540, 3300, 285);
  URLzendrevo->setText(qve::FromBytes(LanguageUS::MakerWebAddress()));
  URLzendrevo->setAttribute(Qt::WA_TranslucentBackground);
  URLzendrevo->setCursor(Qt::PointingHandCursor);
  SetTextColour(URLzendrevo, palette().color(QPalette::Inactive, QPalette::Mid).lighter(160));
  URLzendrevo->setMouseTracking(true);
  URLzendrevo->installEventFilter(this);

  PlaceTwips(cmdOK, 4560, 3480, 1500, 375);
  PlaceTwips(cmdSysInfo, 4560, 3960, 1500, 375);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

  Form_Load();
}

QColor frmAbout::VisitedLinkColour() { return QColor(0x00, 0x00, 0x80); }

void frmAbout::Form_Load() {
  setWindowTitle(QStringLiteral("About Quorvane"));
  lblTitle->setText(QStringLiteral("Quorvane"));
  lblVersion->setText(QStringLiteral("Version %1.%2").arg(kMajor).arg(kMinor, 2, 10, QLatin1Char('0')));
}

void frmAbout::Form_MouseMove() { SetUnderline(URLzendrevo, false); }

void frmAbout::URLzendrevo_MouseMove() { SetUnderline(URLzendrevo, true); }

void frmAbout::URLzendrevo_Click() {
  SetTextColour(URLzendrevo, VisitedLinkColour());
  close();
  frmBrowser::ShowInMainWindow();
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
  QString program;
  if (GetKeyValue(QStringLiteral("Tools"), QStringLiteral("SystemInformation"), program)) {
    // The configured program is started by itself, never through a shell.
    const QFileInfo file(program);
    if (file.isFile() && file.isExecutable() && QProcess::startDetached(file.absoluteFilePath(), {})) return;
  }
  qve::MsgBox(kUnavailable, qve::vbOKOnly);
}

bool frmAbout::GetKeyValue(const QString& keyName, const QString& valueName, QString& value) {
  const QSettings settings("Zendrevo", "Quorvane");
  value = settings.value(keyName + '/' + valueName).toString();
  return !value.isEmpty();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == URLzendrevo) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
      URLzendrevo_MouseMove();
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      URLzendrevo_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
  Form_MouseMove();
  QDialog::mouseMoveEvent(event);
}
