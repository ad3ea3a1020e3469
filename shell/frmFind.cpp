#include "shell/frmFind.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/cp1252.h"
#include "platform/twips.h"
#include "shell/FormLayout.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgItemsFound = 111;
constexpr int kMsgFirstSection = 112;

// The captions of the section boxes PinApp(0..8), in the order of the search.
constexpr std::array<const char*, frmFind::kSectionCount> kBoxCaptions = {
    "Address Book", "Calendar", "Diary", "Memopad", "Todo ", "Confidential", "Budget 1", "Budget 2", "Budget 3"};

// The client width (twips): the hit list and the buttons with their margins. Wider than
// designed (6690), so that the section boxes' captions show whole in three columns.
constexpr int kClientWidth = 7785;
// The extra width, which the text box, the frame and the list take, and which moves the
// buttons to the right.
constexpr int kExtraWidth = kClientWidth - 6690;

// The three columns of LV: caption and width in twips ("Section" wider than designed, so
// that "Confidential" shows whole).
struct Column {
  const char* caption;
  int width;
};
constexpr std::array<Column, 3> kColumns = {{{"Section", 1300}, {"Item", 3500}, {"Spec", 2400}}};

// Places a control exactly at its twips, where its size hint must not make it grow.
void PlaceExact(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                       qve::TwipsToPixels(height));
}

}  // namespace

QString frmFind::SectionCaption(int i) { return qve::FromBytes(LanguageUS::GetText(kMsgFirstSection + i)); }

uint8_t frmFind::SectionCode(int i) { return static_cast<uint8_t>(11 + i); }

frmFind::frmFind(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmFind");
  setWindowTitle(QStringLiteral("Find"));
  BuildControls();
  // All nine boxes ticked; Find and Go To wait for a text and a search.
  for (QCheckBox* box : PinApp) box->setChecked(true);
  cmdFind->setEnabled(false);
  cmdGoto->setEnabled(false);
  // Collapsed: only the search controls show until the first search.
  setFixedSize(qve::TwipsToPixels(kClientWidth), qve::TwipsToPixels(kListTop));
  txtFind->setFocus();
}

frmFind::~frmFind() = default;

void frmFind::BuildControls() {
  using FormLayout::PlaceTwips;
  Label1 = new QLabel(QStringLiteral("Find what:"), this);
  PlaceTwips(Label1, 105, 195, 900, 255);
  txtFind = new QLineEdit(this);
  txtFind->setObjectName("txtFind");
  PlaceTwips(txtFind, 1140, 195, 4140 + kExtraWidth, 300);

  // The frame, its buttons and its boxes are larger than designed: the buttons' and the
  // boxes' captions need that room with this machine's fonts.
  Frame1 = new QGroupBox(QStringLiteral("where:"), this);
  PlaceExact(Frame1, 120, 540, 5160 + kExtraWidth, 1290);
  picButtons = new QFrame(Frame1);
  picButtons->setFrameShape(QFrame::NoFrame);
  PlaceExact(picButtons, 120, 255, 1260, 795);
  cmdSelectAll = new QPushButton(QStringLiteral("Select All"), picButtons);
  PlaceExact(cmdSelectAll, 0, 0, 1260, 375);
  cmdDeselect = new QPushButton(QStringLiteral("Deselect"), picButtons);
  PlaceExact(cmdDeselect, 0, 420, 1260, 375);
  for (int i = 0; i < kSectionCount; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(kBoxCaptions[static_cast<size_t>(i)]), Frame1);
    box->setObjectName(QStringLiteral("PinApp%1").arg(i));
    // The Tag: the SectionCode of the box as text.
    box->setProperty("Tag", QString::number(SectionCode(i)));
    PlaceTwips(box, 1500 + (i / 3) * 1560, 255 + (i % 3) * 300, 1560, 285);
    PinApp[static_cast<size_t>(i)] = box;
    connect(box, &QCheckBox::toggled, this, [this, i] { PinApp_Click(i); });
  }
  chkCaseSensitive = new QCheckBox(QStringLiteral("Case Sensitive"), this);
  PlaceTwips(chkCaseSensitive, 150, 1875, 1800, 285);

  cmdFind = new QPushButton(QStringLiteral("Find"), this);
  PlaceTwips(cmdFind, 5445 + kExtraWidth, 180, 1140, 390);
  cmdFind->setDefault(true);
  cmdGoto = new QPushButton(QStringLiteral("Go To"), this);
  PlaceTwips(cmdGoto, 5445 + kExtraWidth, 645, 1140, 390);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  PlaceTwips(cmdCancel, 5445 + kExtraWidth, 1125, 1140, 390);
  for (QPushButton* b : {cmdSelectAll, cmdDeselect, cmdGoto, cmdCancel}) b->setAutoDefault(false);

  LV = new QTreeWidget(this);
  LV->setObjectName("LV");
  LV->setRootIsDecorated(false);
  LV->setUniformRowHeights(true);
  LV->setAllColumnsShowFocus(true);
  LV->setColumnCount(static_cast<int>(kColumns.size()));
  QStringList captions;
  for (const Column& c : kColumns) captions << QString::fromLatin1(c.caption);
  LV->setHeaderLabels(captions);
  for (size_t c = 0; c < kColumns.size(); ++c) {
    LV->setColumnWidth(static_cast<int>(c), qve::TwipsToPixels(kColumns[c].width));
    LV->headerItem()->setTextAlignment(static_cast<int>(c), Qt::AlignLeft | Qt::AlignVCenter);
  }
  // The list keeps its designed height: the window grows by exactly that much.
  PlaceExact(LV, 105, kListTop, 6465 + kExtraWidth, 2310);
  lblSummary = new QLabel(this);
  lblSummary->setObjectName("lblSummary");
  lblSummary->setFrameShape(QFrame::Panel);
  lblSummary->setFrameShadow(QFrame::Sunken);
  lblSummary->setAutoFillBackground(true);
  lblSummary->setBackgroundRole(QPalette::Midlight);
  PlaceExact(lblSummary, 105, 4515, 6465 + kExtraWidth, 300);

  connect(txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
  connect(cmdSelectAll, &QPushButton::clicked, this, &frmFind::cmdSelectAll_Click);
  connect(cmdDeselect, &QPushButton::clicked, this, &frmFind::cmdDeselect_Click);
  connect(cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
  connect(cmdGoto, &QPushButton::clicked, this, &frmFind::cmdGoto_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFind::cmdCancel_Click);
  connect(LV, &QTreeWidget::itemDoubleClicked, this, [this] { LV_DblClick(); });
}

// ---------------------------------------------------------------------------------------
// When Find is available

bool frmFind::AnyTicked() const {
  for (const QCheckBox* box : PinApp) {
    if (box->isChecked()) return true;
  }
  return false;
}

void frmFind::txtFind_Change() {
  if (searching_) return;  // while a search runs only Cancel acts
  cmdFind->setEnabled(!txtFind->text().isEmpty() && AnyTicked());
}

void frmFind::PinApp_Click(int i) {
  (void)i;
  if (searching_ || txtFind->text().isEmpty()) return;
  cmdFind->setEnabled(AnyTicked());
}

void frmFind::cmdSelectAll_Click() {
  for (QCheckBox* box : PinApp) box->setChecked(true);
}

void frmFind::cmdDeselect_Click() {
  for (QCheckBox* box : PinApp) box->setChecked(false);
}

// ---------------------------------------------------------------------------------------
// Find and Cancel

void frmFind::cmdFind_Click() {
  if (searching_) return;
  cmdFind->setEnabled(false);
  LV->clear();
  lblSummary->clear();
  Global::SearchAborted = 0;
  if (!expanded_) {
    // At the first search the window grows by the list and the summary; later ones keep it.
    expanded_ = true;
    setFixedSize(width(), height() + LV->height() + lblSummary->height() + qve::TwipsToPixels(kExpandMargin));
  }
  LV->setEnabled(false);
  cmdGoto->setEnabled(false);
  Global::SkipEvents = true;
  searching_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);

  SearchSections(qve::ToBytes(txtFind->text()));

  QApplication::restoreOverrideCursor();
  searching_ = false;
  const int rows = LV->topLevelItemCount();
  lblSummary->setText(QString::number(rows) + qve::FromBytes(LanguageUS::GetText(kMsgItemsFound)));
  LV->setEnabled(true);
  cmdGoto->setEnabled(rows > 0);
  Global::SkipEvents = false;
  if (closeAfterSearch_) done(QDialog::Rejected);
}

void frmFind::cmdCancel_Click() {
  if (searching_) {
    // The search stops after its current row; its hits stay and are counted.
    Global::SearchAborted = -1;
    Global::SkipEvents = false;
    return;
  }
  done(QDialog::Rejected);
}

void frmFind::reject() {
  if (searching_ && closing_) closeAfterSearch_ = true;
  cmdCancel_Click();
}

void frmFind::closeEvent(QCloseEvent* event) {
  if (!searching_) {
    QDialog::closeEvent(event);
    return;
  }
  // The close box first stops the search; the window closes when it has ended.
  closing_ = true;
  reject();
  closing_ = false;
  event->ignore();
}
