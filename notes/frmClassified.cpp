#include "notes/frmClassified.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>

#include "notes/frmEditConfidential.h"
#include "notes/frmEditNotepad.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/maskededit.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/HookListview.h"
#include "shell/Menus.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/CRY.h"
#include "store/LanguageUS.h"
#include "store/db.h"

namespace ConfidentialKinds {
int16_t CurrentConfidentialKind = 0;
}  // namespace ConfidentialKinds

using ConfidentialKinds::CurrentConfidentialKind;

namespace {

constexpr int kMsgConfirmDeletion = 79;
constexpr int kDeleteQuestion = qve::vbOKCancel + qve::vbExclamation + qve::vbDefaultButton2;
constexpr int kNotesBox = ConfidentialKinds::kFieldCount;

// The width of one of the 42 name slots of 0..2147483647: the NameBucket of an fR2.
constexpr int32_t kNameSlotWidth = 2147483647 / ConfidentialRecord::kNameBuckets;

// Geometry in twips, as designed.
constexpr int kListLeft = 105, kListTop = 1905, kListWidth = 2550, kListHeight = 5355;
constexpr int kPaneLeft = 2760, kPaneTop = 1800, kPaneWidth = 7890, kPaneHeight = 5475;
constexpr int kLabelLeft = 345;
constexpr int kBoxLeft = 2805, kBoxWidth = 4920, kBoxTop = 1173, kBoxHeight = 300, kRowPitch = 348;
constexpr int kNotesTop = 3105, kNotesHeight = 2235;
constexpr int kMinimumWidthPixels = 656;
constexpr int kMinimumHeightTwips = 470;
// The kind buttons are 1800 twips wide as designed, which cuts "Mobile Phone SIM" with
// this desktop's fonts; they take the room up to the next column.
constexpr int kButtonWidth = 1940;

const QColor kButtonFace(0xF0, 0xF0, 0xF0);
const QColor kChosen(0xFF, 0xFF, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);

int Px(int twips) { return qve::TwipsToPixels(twips); }
int Tw(int pixels) { return pixels * qve::kTwipsPerPixel; }

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(role, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The chosen kind's button stands out in yellow; the others have the face of buttons. A
// style sheet, since the desktop styles paint option buttons without their palette.
void Highlight(QRadioButton* button, bool chosen) {
  button->setStyleSheet(chosen ? QStringLiteral("QRadioButton { background-color: %1; }").arg(kChosen.name())
                               : QString());
}

QLabel* GreyLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, kGrey);
  label->setPalette(p);
  return label;
}

void ShowEngineError(const qve::dao::EngineError& e) {
  const std::string text = e.description.empty() ? "Error " + std::to_string(e.number) : e.description;
  qve::MsgBox(text, qve::vbExclamation);
}

std::string SlotText(const qve::Variant& v) { return v.isBlank() ? std::string() : v.toText(); }

}  // namespace

frmClassified::frmClassified() {
  BuildControls();
  frmMDI* mdi = frmMDI::Instance();
  if (mdi != nullptr) mdi->setEnabled(false);
  ConfidentialRecord::DefineFields(Fields);
  // The window starts with no kind chosen, so the show-private switch has no list to
  // reload until the user chooses one.
  CurrentConfidentialKind = 0;
  cat[0]->setChecked(true);
  cmdAdd->hide();
  padFrame->hide();
  listSelect->hide();
  if (mdi != nullptr) mdi->setEnabled(true);
}

frmClassified::~frmClassified() {
  ReleaseSubclassedBox();
  delete editor;
}

// ---- building ----

void frmClassified::BuildControls() {
  setWindowTitle(QStringLiteral("Confidential"));
  BuildKindStrip();

  listSelect = new QListWidget(this);
  SetColour(listSelect, QPalette::Base, QColor(255, 255, 192));
  PlaceTwips(listSelect, kListLeft, kListTop, kListWidth, kListHeight);

  BuildPane();

  recordChanged = new QCheckBox(this);
  recordChanged->setObjectName(QStringLiteral("recordChanged"));
  recordChanged->hide();

  // Key preview: the window sees its keys before its controls do.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(listSelect, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) listSelect_Click();
  });
  connect(cmdAdd, &QPushButton::clicked, this, &frmClassified::cmdAdd_Click);
  connect(cmdEdit, &QPushButton::clicked, this, &frmClassified::cmdEdit_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmClassified::cmdDelete_Click);
  connect(chkPlainPW, &QCheckBox::clicked, this, &frmClassified::chkPlainPW_Click);
}

void frmClassified::BuildKindStrip() {
  catFrame = new QFrame(this);
  catFrame->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(catFrame, 120, 90, 10515, 1635);
  // The buttons' own area inside the strip, below the group labels.
  constexpr int kStripLeft = 90, kStripTop = 330;
  constexpr std::array<int, 5> kColumns = {0, 1950, 3960, 5925, 7920};
  QFont groupFont(QStringLiteral("Verdana"));
  groupFont.setPointSizeF(9.75);
  groupFont.setBold(true);
  for (size_t c = 0; c < lblMainCategory.size(); ++c) {
    lblMainCategory[c] = new QLabel(QString::fromLatin1(ConfidentialKinds::GroupCaptions()[c]), catFrame);
    lblMainCategory[c]->setFont(groupFont);
    PlaceTwips(lblMainCategory[c], kStripLeft + kColumns[c], 60, 1900, 255);
  }
  catGroup = new QButtonGroup(this);
  catGroup->setExclusive(true);
  for (int k = 0; k <= ConfidentialKinds::kKindCount; ++k) {
    const ConfidentialKinds::Kind& kind = ConfidentialKinds::KindOf(k);
    auto* button = new QRadioButton(QString::fromLatin1(kind.Button), catFrame);
    button->setToolTip(QString::fromLatin1(kind.ToolTip));
    const ConfidentialKinds::ButtonPlace place = ConfidentialKinds::PlaceOf(k);
    PlaceTwips(button, kStripLeft + kColumns[static_cast<size_t>(place.Column)], kStripTop + place.Row * 300, kButtonWidth, 300);
    catGroup->addButton(button, k);
    cat[static_cast<size_t>(k)] = button;
    connect(button, &QRadioButton::clicked, this, [this, k] { cat_Click(static_cast<int16_t>(k)); });
  }
  cat[0]->hide();
  cmdAdd = new QPushButton(QStringLiteral("New Record"), catFrame);
  PlaceTwips(cmdAdd, kStripLeft + 7875, kStripTop + 825, 2130, 375);
}

void frmClassified::BuildPane() {
  padFrame = new QFrame(this);
  padFrame->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(padFrame, kPaneLeft, kPaneTop, kPaneWidth, kPaneHeight);

  lblCategory = GreyLabel(QStringLiteral("Category: Web Login"), padFrame);
  // The two grey lines in the small font of the design, so they end before the Private box.
  QFont small = lblCategory->font();
  small.setPointSizeF(7.5);
  lblCategory->setFont(small);
  PlaceTwips(lblCategory, 135, 210, 3100, 225);
  lblLastModified = GreyLabel(QStringLiteral("Last modified: "), padFrame);
  lblLastModified->setFont(small);
  PlaceTwips(lblLastModified, 135, 435, 5400, 225);
  ctlPrivate = new QCheckBox(QStringLiteral("Private"), padFrame);
  ctlPrivate->setEnabled(false);
  PlaceTwips(ctlPrivate, 3300, 300, 1200, 255);

  buttonBox = new QWidget(padFrame);
  PlaceTwips(buttonBox, 5625, 225, 2115, 360);
  cmdDelete = new QPushButton(QStringLiteral("Delete"), buttonBox);
  PlaceTwips(cmdDelete, 0, 0, 900, 360);
  cmdEdit = new QPushButton(QStringLiteral("Edit"), buttonBox);
  PlaceTwips(cmdEdit, 1215, 0, 900, 360);

  QFont titleFont(QStringLiteral("MS Sans Serif"));
  titleFont.setPointSizeF(9.75);
  titleFont.setBold(true);
  for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i) {
    lblTxt[static_cast<size_t>(i)] = GreyLabel(QString(), padFrame);
    QWidget* box = nullptr;
    if (i == 1) {
      auto* multi = new QPlainTextEdit(padFrame);
      multi->setReadOnly(true);
      multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      multi->document()->setDocumentMargin(1);
      box = multi;
    } else {
      auto* entry = new qve::MaskedLineEdit(padFrame);
      entry->SetMaskCharacter(QChar(ConfidentialKinds::kMaskCharacter));
      entry->SetMasked(false);
      entry->SetEntryCopyable(true);
      entry->setReadOnly(true);
      // A field holds what a record text holds, more than a line edit's default.
      entry->setMaxLength(MemoRecord::kMaxTextLength);
      box = entry;
    }
    SetColour(box, QPalette::Base, kButtonFace);
    txtCtl[static_cast<size_t>(i)] = box;
    const int top = kBoxTop + (i - 1) * kRowPitch;
    if (i == 0) {
      box->setFont(titleFont);
      PlaceBox(0, QRect(1830, 795, 5895, 330));
      PlaceLabel(0, QRect(kLabelLeft, 795, 1830 - kLabelLeft - 60, 330));
    } else {
      PlaceBox(i, QRect(kBoxLeft, top, kBoxWidth, kBoxHeight));
      PlaceLabel(i, QRect(kLabelLeft, top, kBoxLeft - kLabelLeft - 60, kBoxHeight));
    }
  }
  lblNotes = GreyLabel(QStringLiteral("Notes:"), padFrame);
  PlaceTwips(lblNotes, kLabelLeft, kNotesTop, kBoxLeft - kLabelLeft - 60, kBoxHeight);
  txtNotes = new QPlainTextEdit(padFrame);
  txtNotes->setReadOnly(true);
  txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetColour(txtNotes, QPalette::Base, kButtonFace);
  PlaceTwips(txtNotes, kBoxLeft, kNotesTop, kBoxWidth, kNotesHeight);
  chkPlainPW = new QCheckBox(QStringLiteral("Show Plain Password"), padFrame);
  PlaceTwips(chkPlainPW, 360, 4845, 2400, 255);
}

void frmClassified::PlaceBox(int index, const QRect& twips) {
  boxTwips_[static_cast<size_t>(index)] = twips;
  PlaceTwips(txtCtl[static_cast<size_t>(index)], twips.x(), twips.y(), twips.width(), twips.height());
}

void frmClassified::PlaceLabel(int index, const QRect& twips) {
  labelTwips_[static_cast<size_t>(index)] = twips;
  PlaceTwips(lblTxt[static_cast<size_t>(index)], twips.x(), twips.y(), twips.width(), twips.height());
}

// ---- the pane's boxes ----

qve::MaskedLineEdit* frmClassified::MaskedBox(int index) const {
  if (index < 0 || index >= ConfidentialKinds::kFieldCount) return nullptr;
  return qobject_cast<qve::MaskedLineEdit*>(txtCtl[static_cast<size_t>(index)]);
}

std::string frmClassified::BoxText(int index) const {
  if (index == kNotesBox) return MemoText::FromControl(txtNotes->toPlainText());
  if (qve::MaskedLineEdit* entry = MaskedBox(index)) {
    const qve::SecretText bytes = entry->EntryBytes();
    return std::string(bytes.data(), bytes.size());
  }
  if (index == 1) return MemoText::FromControl(static_cast<QPlainTextEdit*>(txtCtl[1])->toPlainText());
  return std::string();
}

void frmClassified::SetBoxText(int index, const std::string& text) {
  if (index == kNotesBox) {
    txtNotes->setPlainText(MemoText::ToControl(text));
  } else if (qve::MaskedLineEdit* entry = MaskedBox(index)) {
    entry->ClearEntry();
    entry->ReplaceSelection(qve::FromBytes(text));
    entry->setCursorPosition(0);
  } else if (index == 1) {
    static_cast<QPlainTextEdit*>(txtCtl[1])->setPlainText(MemoText::ToControl(text));
  }
}

QString frmClassified::txtCtlText(int index) const { return qve::FromBytes(BoxText(index)); }

QWidget* frmClassified::BoxWidget(int index) const {
  if (index == kNotesBox) return txtNotes;
  if (index >= 0 && index < ConfidentialKinds::kFieldCount) return txtCtl[static_cast<size_t>(index)];
  return nullptr;
}

int frmClassified::BoxIndexOf(QObject* watched) const {
  for (int i = 0; i <= kNotesBox; ++i) {
    QWidget* box = BoxWidget(i);
    if (watched == box) return i;
    if (auto* text = qobject_cast<QPlainTextEdit*>(box); text != nullptr && watched == text->viewport()) return i;
  }
  return -1;
}

void frmClassified::txtCtl_Click(int index) {
  if (QWidget* box = BoxWidget(index)) CONTROLS::ClassifySelection(box);
}

void frmClassified::txtCtl_MouseDown(int index, Qt::MouseButton button) {
  QWidget* box = BoxWidget(index);
  if (box == nullptr) return;
  if (box != subclassedBox_) {
    ReleaseSubclassedBox();
    HookListview::Hook(box);
    subclassedBox_ = box;
  }
  if (button == Qt::RightButton && !BoxText(index).empty()) {
    box->setFocus(Qt::MouseFocusReason);
    Menus::AddressBoxPopup(box);
  }
}

void frmClassified::ReleaseSubclassedBox() {
  if (subclassedBox_ != nullptr) HookListview::Unhook(subclassedBox_);
  subclassedBox_ = nullptr;
}

// ---- kinds and masking ----

void frmClassified::cat_Click(int16_t index) {
  if (index <= 0 || index > ConfidentialKinds::kKindCount) return;
  CurrentConfidentialKind = index;
  cmdAdd->show();
  const int h = BoxTwips(3).height();
  const int p = BoxTwips(3).y() - BoxTwips(2).y();

  for (QRadioButton* button : cat) Highlight(button, false);
  Highlight(cat[static_cast<size_t>(index)], true);

  const ConfidentialKinds::Kind& kind = ConfidentialKinds::KindOf(index);
  const int used = ConfidentialKinds::FieldsUsed(index);
  for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i) {
    const bool shown = i < used;
    lblTxt[static_cast<size_t>(i)]->setText(shown ? QString::fromLatin1(kind.Labels[static_cast<size_t>(i)]) : QString());
    lblTxt[static_cast<size_t>(i)]->setVisible(shown);
    txtCtl[static_cast<size_t>(i)]->setVisible(shown);
  }
  ApplyMasking();

  QRect field1 = BoxTwips(1);
  field1.setHeight(h * kind.Field1Rows);
  PlaceBox(1, field1);
  for (int j = 2; j < ConfidentialKinds::kFieldCount; ++j) {
    const int top = field1.height() + field1.y() + (p - h) + (j - 2) * p;
    QRect label = LabelTwips(j);
    label.moveTop(top);
    PlaceLabel(j, label);
    QRect box = BoxTwips(j);
    box.moveTop(top);
    PlaceBox(j, box);
  }

  listSelect_Initialize();
  QRadioButton* chosen = cat[static_cast<size_t>(index)];
  {
    const QSignalBlocker quiet(chosen);
    chosen->setChecked(true);
  }
  chosen->setFocus();
}

void frmClassified::ApplyMasking() {
  const bool plain = chkPlainPW->isChecked();
  for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i) {
    qve::MaskedLineEdit* entry = MaskedBox(i);
    // Box 1 is multi-line and no kind's label of it names a password.
    if (entry == nullptr) continue;
    if (plain) {
      entry->SetMasked(false);
    } else if (entry->isVisibleTo(padFrame)) {
      entry->SetMasked(ConfidentialKinds::IsMaskedLabel(lblTxt[static_cast<size_t>(i)]->text(), false));
    }
  }
}

void frmClassified::chkPlainPW_Click() { ApplyMasking(); }

// ---- the list and the pane ----

void frmClassified::listSelect_Initialize() {
  if (CurrentConfidentialKind == 0) return;
  const std::string bucket = "Int(fR2 / " + std::to_string(kNameSlotWidth) + ")";
  const std::string sql = "SELECT fPK, fEtx, fT1, fR1, " + bucket + " AS X, fG1 FROM tt WHERE fSec=" +
                          std::to_string(ConfidentialRecord::kSection) +
                          " And fG1=" + std::to_string(CurrentConfidentialKind) + " ORDER BY " + bucket +
                          ", fR1 WITH OWNERACCESS OPTION;";
  {
    const QSignalBlocker quiet(listSelect);
    listSelect->clear();
    try {
      qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(sql, qve::dao::dbOpenDynaset);
      for (; !rs.Eof(); rs.MoveNext()) {
        if (!Sections::ShowPrivate && ConfidentialRecord::IsPrivateRow(rs.Fields("fEtx").Value())) continue;
        std::string title = CRY::CryptField(2, rs.Fields("fT1").Value());
        auto* item = new QListWidgetItem(qve::FromBytes(title));
        CRY::WipeString(title);
        item->setData(Qt::UserRole, static_cast<int32_t>(rs.Fields("fPK").Value().toDouble()));
        listSelect->addItem(item);
      }
      rs.Close();
    } catch (const qve::dao::EngineError& e) {
      ShowEngineError(e);
    }
  }
  // The first entry's reading shows the pane.
  if (listSelect->count() > 0) {
    listSelect->show();
    SelectEntry(0);
  } else {
    listSelect->hide();
    padFrame->hide();
  }
}

void frmClassified::SelectEntry(int index) { CATEGORIES::ListControl(listSelect).SetListIndex(index); }

void frmClassified::listSelect_Click() {
  const int32_t pk = CATEGORIES::GetListItemData(listSelect);
  bool found = false;
  try {
    found = ConfidentialRecord::LoadEntry(Fields, pk);
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
  }
  if (!found) {
    // The entry is gone: no pane, so neither Edit nor Delete can reach a stale entry.
    padFrame->hide();
    return;
  }
  ctlPrivate->setChecked(SlotText(Fields[ConfidentialRecord::fldPrivate].Value) == "True");
  for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i) SetBoxText(i, SlotText(Fields[static_cast<size_t>(i)].Value));
  SetBoxText(kNotesBox, SlotText(Fields[ConfidentialRecord::fldNotes].Value));
  txtNotesTag_ = QString::number(pk);
  lblLastModified->setText(
      qve::FromBytes("Last modified: " + SlotText(Fields[ConfidentialRecord::fldDateLastModified].Value)));
  padFrame->show();
}

// ---- new, edit, delete ----

void frmClassified::cmdAdd_Click() {
  if (CurrentConfidentialKind == 0) return;
  for (int i = 0; i <= kNotesBox; ++i) SetBoxText(i, std::string());
  txtNotesTag_ = QString::number(ConfidentialRecord::kNewEntry);
  padFrame->show();
  lblCategory->setText(QStringLiteral("Category:  ") +
                       QString::fromLatin1(ConfidentialKinds::KindOf(CurrentConfidentialKind).Button).toUpper());
  ShowEditor(2);
}

void frmClassified::cmdEdit_Click() {
  if (listSelect->count() > 0) ShowEditor(1);
}

void frmClassified::cmdDelete_Click() {
  if (listSelect->count() == 0) return;
  const std::string prompt = LanguageUS::GetText(kMsgConfirmDeletion) + "\r\n\r\n   " + BoxText(0);
  if (qve::MsgBox(prompt, kDeleteQuestion) == qve::vbCancel) return;
  bool ok = false;
  const int32_t pk = txtNotesTag_.toInt(&ok);
  if (ok) {
    try {
      db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(pk) + " WITH OWNERACCESS OPTION;");
    } catch (const qve::dao::EngineError& e) {
      ShowEngineError(e);
    }
  }
  padFrame->hide();
  listSelect_Initialize();
  if (listSelect->count() > 0) listSelect_Click();
}

void frmClassified::ShowEditor(int mode) {
  ReleaseSubclassedBox();
  if (editor != nullptr && editor->isVisible()) return;
  delete editor;
  editor = new frmEditConfidential(this, recordChanged);
  // Laid exactly over the record pane.
  editor->setGeometry(QRect(padFrame->mapToGlobal(QPoint(0, 0)), padFrame->size()));
  qve::RunModal(editor);

  if (recordChanged->isChecked()) {
    SaveRecord();
    const std::string title = SlotText(Fields[0].Value);
    const QListWidgetItem* selected = listSelect->currentItem();
    const bool titleMoved = selected == nullptr || qve::ToBytes(selected->text()) != title;
    // A new entry always reloads the list, so it is listed whatever its title.
    if (titleMoved || mode == 2) {
      listSelect_Initialize();
    } else {
      listSelect_Click();
    }
    recordChanged->setChecked(false);
    const int index = CONTROLS::ListIndexFromItemData(listSelect, qve::Variant(rowToSelect_));
    if (index >= 0) SelectEntry(index);
    return;
  }
  delete editor;
  editor = nullptr;
  if (mode == 2) {
    padFrame->hide();
    if (listSelect->count() > 0) {
      const QSignalBlocker quiet(listSelect);
      listSelect->setCurrentRow(-1);
    } else {
      listSelect->hide();
    }
  }
}

void frmClassified::SaveRecord() {
  ConfidentialRecord::Entry entry;
  for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i)
    entry.Fields[static_cast<size_t>(i)] = editor->FieldText(i);
  entry.Notes = MemoText::FromControl(editor->txtNotes->toPlainText());
  entry.Private = editor->ctlPrivate->isChecked();
  delete editor;
  editor = nullptr;
  bool ok = false;
  const int32_t shown = txtNotesTag_.toInt(&ok);
  try {
    ConfidentialRecord::SaveEntry(Fields, entry, ok ? shown : ConfidentialRecord::kNewEntry, CurrentConfidentialKind,
                                  rowToSelect_);
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
  }
  for (std::string& field : entry.Fields) CRY::WipeString(field);
  CRY::WipeString(entry.Notes);
}

// ---- keys, layout, unload ----

bool frmClassified::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  if (cat[0]->isChecked()) {
    const bool chooses = key == Qt::Key_Down || key == Qt::Key_Right || key == Qt::Key_Tab ||
                         key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown;
    if (!chooses) return false;
    cat_Click(1);
    return true;
  }
  if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  switch (key) {
    case Qt::Key_N:
      if (!cmdAdd->isVisibleTo(this)) return false;
      cmdAdd_Click();
      return true;
    case Qt::Key_E:
      if (!padFrame->isVisibleTo(this)) return false;
      cmdEdit_Click();
      return true;
    case Qt::Key_D:
      if (!padFrame->isVisibleTo(this)) return false;
      cmdDelete_Click();
      return true;
    default:
      return false;
  }
}

bool frmClassified::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (HandleKey(key->key(), key->modifiers())) return true;
  } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
    const int index = BoxIndexOf(watched);
    if (index >= 0) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (event->type() == QEvent::MouseButtonPress) {
        txtCtl_MouseDown(index, mouse->button());
        // The box's own handling would move the caret off the selection the menu acts on.
        if (mouse->button() == Qt::RightButton) return true;
      } else if (mouse->button() == Qt::LeftButton) {
        // The click follows the box's own handling of the release, which places the caret.
        QTimer::singleShot(0, this, [this, index] { txtCtl_Click(index); });
      }
    }
  }
  return ClassifiedWindow::eventFilter(watched, event);
}

void frmClassified::resizeEvent(QResizeEvent* event) {
  ClassifiedWindow::resizeEvent(event);
  Form_Resize();
}

void frmClassified::Form_Resize() {
  const QWidget* main = frmMDI::Instance();
  const QSize outer = main != nullptr ? main->size() : size();
  if (outer.width() < kMinimumWidthPixels || Tw(outer.height()) < kMinimumHeightTwips) return;
  const int innerHeight = Tw(height());
  if (kNotesTop + kPaneTop + 300 > innerHeight) return;
  const int paneHeight = innerHeight - kPaneTop - 60;
  PlaceTwips(padFrame, kPaneLeft, kPaneTop, kPaneWidth, paneHeight);
  PlaceTwips(txtNotes, kBoxLeft, kNotesTop, kBoxWidth, paneHeight - kNotesTop - 90);
  PlaceTwips(listSelect, kListLeft, kListTop, kListWidth, innerHeight - kListTop - 60);
}

void frmClassified::closeEvent(QCloseEvent* event) {
  ReleaseSubclassedBox();
  ClassifiedWindow::closeEvent(event);
}
