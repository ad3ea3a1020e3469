#include "shell/frmEnterDate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/twips.h"
#include "platform/variant.h"
#include "store/GlobalShared.h"

namespace {

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

// The regional short date with a four-digit year, as the date pickers show it.
QString PickerFormat() {
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  format.replace(QRegularExpression("(?<!y)yy(?!y)"), "yyyy");
  return format;
}

}  // namespace

frmEnterDate::frmEnterDate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblDate(new QLabel(this)),
      ctlDate(new QDateEdit(this)),
      chkArchive(new QCheckBox(QStringLiteral("Archive deleted records"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdOk(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setFixedSize(qve::TwipsToPixels(3690), qve::TwipsToPixels(1995));
  move(qve::TwipsToPixels(2760), qve::TwipsToPixels(3750));

  // Wider than its design width of 2595 twips, so that the calendar's prompt shows whole.
  PlaceTwips(lblDate, 300, 210, 3300, 285);
  PlaceTwips(ctlDate, 915, 495, 1635, 330);
  ctlDate->setCalendarPopup(true);
  ctlDate->setDisplayFormat(PickerFormat());
  ctlDate->setDateRange(FirstDate(), LastDate());
  PlaceTwips(chkArchive, 885, 990, 2595, 285);
  chkArchive->setChecked(true);
  PlaceTwips(cmdCancel, 285, 1395, 1215, 375);
  PlaceTwips(cmdOk, 2040, 1380, 1215, 375);
  cmdOk->setDefault(true);
  cmdOk->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  setTabOrder(ctlDate, chkArchive);
  setTabOrder(chkArchive, cmdOk);
  setTabOrder(cmdOk, cmdCancel);
  ctlDate->setFocus();

  connect(cmdOk, &QPushButton::clicked, this, &frmEnterDate::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmEnterDate::cmdCancel_Click);

  // Until OK is chosen, every way out hands over a Cancel.
  Global::DialogResult = qve::Variant(int16_t{0});
}

void frmEnterDate::cmdOk_Click() {
  Global::DialogResult = qve::Variant::Date(qve::DateToSerial(ctlDate->date()));
  Global::ArchiveDeleted = chkArchive->isChecked();
  done(QDialog::Accepted);
}

void frmEnterDate::cmdCancel_Click() {
  Global::DialogResult = qve::Variant(int16_t{0});
  done(QDialog::Rejected);
}

void frmEnterDate::reject() { cmdCancel_Click(); }
